/*
 * Assembles live pieces from pooled parts: a piece is taken from its pool, given its layers and
 * only then initialised, and DestroyPiece undoes this in reverse. The pieces share one collider
 * cache, through which a collider leads back to its piece. MakeOneAhead fills the same pools in
 * small steps before the pieces are needed.
 */
#include "pieces/factory/pieces_factory.h"

#include <map>
#include <set>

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
  // Comes before CreateLayers and Init, so that both work from the same definition.
  def.FIX_MERGE_LAYER();
  piece.GetPiecePhysics().GetPieceCollider().SetColliderCache(_colliderCache);
  CreateLayers(piece, def);
  // The definition is moved away here, so this must stay the last use of `def`.
  piece.Init(std::move(def), _pieceSkinsData, _onReadyToAct, _scaleFactor);
  return piece;
}

void PiecesFactory::CreateLayers(Piece& piece, const PieceDefinition& def) {
  for (const auto& layerDef : def.PieceLayerDefinitions()) CreateLayer(piece, layerDef);
}

Ref<PieceLayer> PiecesFactory::CreateLayer(Piece& piece, std::shared_ptr<PieceLayerDef> layerDef) {
  const PieceLayerTypes type = layerDef->LayerType();
  // A second definition of the same type is dropped without a log line; only a missing template
  // counts as an error.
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

bool PiecesFactory::MakeOneAhead(std::span<const PieceDefinition> defs) {
  // Pieces come first: with 10 definitions and 8 pieces waiting, two calls make a piece each and
  // the third goes on to the layers.
  if (_piecesPool->AvailableCount() < std::ssize(defs)) {
    _piecesPool->Preload(1);
    return true;
  }
  // A piece takes one layer of each type, as CreateLayer does.
  std::map<PieceLayerTypes, int> layers;
  for (const PieceDefinition& def : defs) {
    std::set<PieceLayerTypes> types;
    for (const auto& layerDef : def.PieceLayerDefinitions()) {
      // The set belongs to one definition, so a type listed twice in it counts once, while two
      // definitions with that type count 2.
      if (types.insert(layerDef->LayerType()).second) ++layers[layerDef->LayerType()];
    }
  }
  // any_of stops at the first true, which keeps a call to one new layer at most.
  return std::ranges::any_of(
      layers, [&](const auto& entry) { return _layerCreator->MakeAhead(entry.first, entry.second); });
}

void PiecesFactory::DestroyPiece(Piece& piece) {
  if (!piece.IsValid()) return;
  ReleaseLayers(piece);
  piece.Reset();
  _piecesPool->ReleaseObject(piece);
}

void PiecesFactory::ReleaseLayers(Piece& piece) {
  // The loop ends only because `layers` refers to the piece's own list, which RemoveLayer
  // shortens. A copy would never become empty.
  const auto& layers = piece.GetPieceLayers().Layers();
  while (!layers.empty()) ReleaseLayer(piece, *layers.back());
}

void PiecesFactory::ReleaseLayer(Piece& piece, PieceLayer& layer) {
  piece.GetPieceLayers().RemoveLayer(layer);
  // The layer's type selects its pool, so the definition may be cleared only after this call.
  _layerCreator->ReleaseLayer(layer);
  layer.SetPieceLayerDef(nullptr);
}

Ref<Piece> PiecesFactory::GetPieceByCollider(const Collider& collider) const {
  const auto found = _colliderCache->find(collider.GetObjectId());
  return found == _colliderCache->end() ? nullptr : found->second;
}
