#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "pieces/model/piece_definition.h"

class Collider;
class IPieceLayerCreator;
class Node;
class Piece;
class PieceLayer;
class PiecesFactory;
class PiecesSkinData;

using PieceList = std::vector<Ref<Piece>>;

// Gives pieces their ids and remembers every one it made: on the board, in the launcher or on display.
class PieceCreator {
 public:
  using PieceCallback = std::function<void(Piece&)>;

  static constexpr int kDisplayPieceId = -10;

  PieceCreator(int poolItems, Node& poolParent, Node& piecesParent, const PiecesSkinData& skin,
               std::unique_ptr<IPieceLayerCreator> layerCreator, PieceCallback onReadyToAct);
  ~PieceCreator();

  void Init();
  void DeInit();

  const PieceList& Pieces() const { return _pieces; }
  Ref<Piece> GetPieceByCollider(const Collider& collider) const;
  void SetScaleFactor(float scaleFactor);

  void CreateLayout(const std::vector<PieceDefinition>& defs, const PieceCallback& onPieceCreated);
  // One of what the layout will take from the pools, made ahead; false once nothing is missing.
  bool MakeOneAhead(const std::vector<PieceDefinition>& defs);
  // Without `consumeId` it is a display piece.
  Piece& CreatePiece(const PieceDefinition& def, bool consumeId);
  Piece& CreatePiece(PieceDefinition def, Vec3 position, Quat rotation, bool consumeId);
  Ref<PieceLayer> CreateLayer(std::shared_ptr<PieceLayerDef> layerDef, Piece& piece);

  void RemovePiece(Piece& piece);
  void RemoveUIPiece(Piece& piece);
  void ReleaseLayer(Piece& piece, PieceLayer& layer);
  void ClearAllPieces();
  // Forgets the pieces that were destroyed along with something they hung under.
  void RemoveNullPieces();

 private:
  int GetAndUpdatePieceId(const PieceDefinition& def, bool consumeId);
  bool ValidId(int id) const;

  int _pieceId = 1000;
  Ref<Node> _piecesParent;
  std::unique_ptr<PiecesFactory> _factory;
  PieceList _pieces;
};
