/*
 * Keeps the layers of a piece in order and picks the one that hears triggers and contacts. Init
 * enables them all before choosing the active one, and a removal makes the choice again. Adding a
 * layer does not, so it hears nothing until Init or UpdateActiveLayer runs.
 */
#include "pieces/layers/piece_layers.h"

#include "pieces/rendering/piece_layer_renderer.h"

void PieceLayers::OnCreated() { _layers = GetNode().GetAllInChildren<PieceLayer>(); }

void PieceLayers::Init(Piece& piece) {
  for (const Ref<PieceLayer>& layer : _layers) layer->Init(piece);
  UpdateActiveLayer();
}

void PieceLayers::DeInit() {
  for (const Ref<PieceLayer>& layer : _layers) {
    // A layer may have no renderer; those that exist return to their own placement before the
    // layers are forgotten.
    if (const auto renderer = layer->GetPieceLayerRenderer()) renderer->ResetLocalPlacement();
  }
  _layers.clear();
  _activeLayer = nullptr;
}

void PieceLayers::AddLayer(PieceLayer& layer) {
  // A duplicate type is left untouched: neither stored nor moved under this node.
  if (HasLayerByType(layer.LayerType())) return;
  _layers.emplace_back(layer);
  layer.GetNode().SetParent(GetNode(), Keep::Local);
}

void PieceLayers::RemoveLayer(PieceLayer& layer) {
  // Runs while the layer is still listed, and takes its properties off the piece before the next
  // layer is activated.
  layer.Reset();
  std::erase(_layers, Ref<PieceLayer>(layer));
  UpdateActiveLayer();
}

void PieceLayers::UpdateActiveLayer() {
  _activeLayer = nullptr;
  const auto top =
      std::find_if(_layers.rbegin(), _layers.rend(), [](const auto& layer) { return layer->IsEnabled(); });
  if (top != _layers.rend()) SetActiveLayer(**top);
}

void PieceLayers::SetActiveLayer(PieceLayer& layer) {
  _activeLayer = layer;
  layer.Activate();
}

Ref<PieceLayer> PieceLayers::GetLayerByType(PieceLayerTypes type) const {
  for (const Ref<PieceLayer>& layer : _layers) {
    if (layer->LayerType() == type) return layer;
  }
  return nullptr;
}

bool PieceLayers::ReceiveTrigger(TriggerTypes type, TriggerArgs args) {
  // IsDisabled also covers a null active layer, so the call behind it is not reached without one.
  return !IsDisabled() && _activeLayer->ReceiveTrigger(type, args);
}

void PieceLayers::OnCollision(const Contact& contact) {
  if (_activeLayer) _activeLayer->Collision(contact);
}

void PieceLayers::CollisionStay(const Contact& contact) {
  if (_activeLayer) _activeLayer->CollisionStay(contact);
}

void PieceLayers::CollisionExit(const Contact& contact) {
  if (_activeLayer) _activeLayer->CollisionExit(contact);
}

void PieceLayers::InitForUi(UIType uiType) {
  for (const Ref<PieceLayer>& layer : _layers) layer->InitForUi(uiType);
}

void PieceLayers::ResetFromUi() {
  for (const Ref<PieceLayer>& layer : _layers) layer->ResetFromUi();
}
