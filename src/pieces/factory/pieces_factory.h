#pragma once

#include <memory>
#include <span>

#include "pieces/factory/piece_layer_pools.h"
#include "pieces/live/piece.h"

namespace pool {
template <class T>
class ComponentPool;
}

// Turns definitions into live pieces, and takes them back, through pools of pieces and of layers.
class PiecesFactory {
 public:
  // Makes `poolItems` pieces in advance, under `poolParent`.
  PiecesFactory(int poolItems, Node& poolParent, const PiecesSkinData& skin,
                std::unique_ptr<IPieceLayerCreator> layerCreator, Piece::ReadyCallback onReadyToAct);
  ~PiecesFactory();

  void Init() { _layerCreator->Init(); }
  void DeInit() { _layerCreator->DeInit(); }

  // At the definition's place and with its id. A layer that cannot be made is logged and left out.
  Piece& CreatePiece(PieceDefinition def, Node& parent);
  void CreateLayers(Piece& piece, const PieceDefinition& def);
  // Adds it on top without initialising it. Null if the type has no template or the piece has it already.
  Ref<PieceLayer> CreateLayer(Piece& piece, std::shared_ptr<PieceLayerDef> layerDef);

  // Makes one of the pieces or layers that `defs` will take ahead, if the pools lack any; false once they
  // have them all. Taking them from a pool costs far less than making them.
  bool MakeOneAhead(std::span<const PieceDefinition> defs);

  // Every Ref to the piece turns null.
  void DestroyPiece(Piece& piece);
  void ReleaseLayers(Piece& piece);
  void ReleaseLayer(Piece& piece, PieceLayer& layer);

  // Null unless it is the current collider of a piece whose id is 0 or more.
  Ref<Piece> GetPieceByCollider(const Collider& collider) const;
  // For the size of pieces made from now on.
  void SetScaleFactor(float scaleFactor) { _scaleFactor = scaleFactor; }

 private:
  const PiecesSkinData& _pieceSkinsData;
  std::unique_ptr<pool::ComponentPool<Piece>> _piecesPool;
  std::shared_ptr<ColliderCache> _colliderCache = std::make_shared<ColliderCache>();
  float _scaleFactor = 1;
  Piece::ReadyCallback _onReadyToAct;
  std::unique_ptr<IPieceLayerCreator> _layerCreator;
};
