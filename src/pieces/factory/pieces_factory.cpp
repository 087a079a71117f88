#include "pieces/factory/pieces_factory.h"

#include "core/pools/component_pool.h"
#include "engine/base/logging.h"
#include "engine/physics/collider.h"
#include "pieces/model/piece_skins.h"

PiecesFactory::PiecesFactory(int poolItems, Node& poolParent, const PiecesSkinData& skin,
                             std::unique_ptr<IPieceLayerCreator> layerCreator,
                             Piece::ReadyCallback onReadyToAct)
    : _pieceSkinsData(skin),
      _piecesPool(std::make_unique<pool::ComponentPool<Piece>>(skin.BaseTemplate(), poolParent, true)),
      _onReadyToAct(std::move(onReadyToAct)),
      _layerCreator(std::move(layerCreator)) {
  _piecesPool->Preload(poolItems);
}

PiecesFactory::~PiecesFactory() = default;

Piece& PiecesFactory::CreatePiece(PieceDefinition def, Node& parent) {
  Piece& piece = *_piecesPool->GetObject(def.Position(), math::Normalized(def.Rotation()), parent);
  def.FIX_MERGE_LAYER();
  piece.GetPiecePhysics().GetPieceCollider().SetColliderCache(_colliderCache);
  CreateLayers(piece, def);
  piece.Init(std::move(def), _pieceSkinsData, _onReadyToAct, _scaleFactor);
  return piece;
}

void PiecesFactory::CreateLayers(Piece& piece, const PieceDefinition& def) {
  for (const auto& layerDef : def.PieceLayerDefinitions()) CreateLayer(piece, layerDef);
}

Ref<PieceLayer> PiecesFactory::CreateLayer(Piece& piece, std::shared_ptr<PieceLayerDef> layerDef) {
  const PieceLayerTypes type = layerDef->LayerType();
  if (piece.GetPieceLayers().HasLayerByType(type)) return nullptr;
  const Ref<PieceLayer> layer = _layerCreator->GetPieceLayer(type, piece.GetNode());
  if (!layer) {
    logging::Error("There is no template for a layer of the type {}", ToString(type));
    return nullptr;
  }
  layer->SetPieceLayerDef(std::move(layerDef));
  piece.GetPieceLayers().AddLayer(*layer);
  return layer;
}

void PiecesFactory::DestroyPiece(Piece& piece) {
  if (!piece.IsValid()) return;
  ReleaseLayers(piece);
  piece.Reset();
  _piecesPool->ReleaseObject(piece);
}

void PiecesFactory::ReleaseLayers(Piece& piece) {
  const auto& layers = piece.GetPieceLayers().Layers();
  while (!layers.empty()) ReleaseLayer(piece, *layers.back());
}

void PiecesFactory::ReleaseLayer(Piece& piece, PieceLayer& layer) {
  piece.GetPieceLayers().RemoveLayer(layer);
  _layerCreator->ReleaseLayer(layer);
  layer.SetPieceLayerDef(nullptr);
}

Ref<Piece> PiecesFactory::GetPieceByCollider(const Collider& collider) const {
  const auto found = _colliderCache->find(collider.GetObjectId());
  return found == _colliderCache->end() ? nullptr : found->second;
}
