/*
 * Carries a pooled layer through one use on a piece: Init binds it and enables it, Activate
 * follows when it becomes the top layer, and DisableLayer undoes what it stacked. LayerState pairs
 * each departure from idle with a reservation on the piece's logic. Most other methods pass
 * through to the parts of the bound piece, so they need Init to have run.
 */
#include "pieces/layers/piece_layer.h"

#include "core/utils/layers.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/rendering/piece_renderer.h"

void LayerState::Enable() {
  _enabled = true;
  _state = ELayerState::Idle;
}

// The new reason comes first, so that the piece is never free in between.
void LayerState::Enter(ELayerState state, std::string_view reason) {
  _pieceLogic->Reserve(reason);
  // Releases the old reason, so _reservedReason may only be overwritten afterwards. Going from
  // ready with "a" to acting with "b" reserves "b", releases "a", then stores "b".
  SetIdle();
  _state = state;
  _reservedReason = reason;
}

void LayerState::SetIdle() {
  // An idle layer holds no reservation, so a repeated call releases nothing.
  if (!Idle()) _pieceLogic->UnReserve(_reservedReason);
  _state = ELayerState::Idle;
}

void PieceLayer::SetPieceLayerDef(std::shared_ptr<PieceLayerDef> layerDef) {
  // Null skips the check and clears the definition. A refused one leaves the current definition in
  // place, since the throw comes before the move.
  if (layerDef && !AcceptsDef(*layerDef)) {
    throw std::invalid_argument("the layer " + GetNode().Name() + " cannot take " + layerDef->GetName());
  }
  _pieceLayerDef = std::move(layerDef);
}

PieceLayerDef& PieceLayer::RequireDef() const {
  if (!_pieceLayerDef) throw std::logic_error("the layer " + GetNode().Name() + " is back in its pool");
  return *_pieceLayerDef;
}

PieceLayerTypes PieceLayer::LayerType() const {
  return _pieceLayerDef ? _pieceLayerDef->LayerType() : PieceLayerTypes::Invalid;
}

// The definition must be set beforehand, because SetupLayerNumber throws without one. The fresh
// state counts as disabled, which lets EnableLayer run in full, and clearing the triggers drops
// handlers from an earlier use.
void PieceLayer::Init(Piece& piece) {
  _piece = piece;
  _state = LayerState(piece.GetPieceLogic());
  _triggers = {};
  RegisterTriggers();
  EnableLayer();
  SetupLayerNumber();
}

void PieceLayer::EnableLayer() {
  if (_state.Enabled()) return;
  GetNode().SetActive(true);
  _state.Enable();
  OnEnableLayer();
}

void PieceLayer::DisableLayer() {
  // Makes a second call harmless, as when a layer disables itself on a merge and is later reset on
  // removal.
  if (!_state.Enabled()) return;
  if (_pieceLayerRenderer) _pieceLayerRenderer->Disable();
  OnDisableLayer();
  // Comes after OnDisableLayer, so that hook still sees the layer's properties on the piece.
  UnApplyProperties();
  _state.Disable();
  GetNode().SetActive(false);
}

void PieceLayer::UnApplyProperties() {
  Properties().UnstackAllProperties(*this);
  _piecePropertyMerge.Disable();
}

// Called through PieceLayers::SetActiveLayer, so a layer covered by another does not set rotation
// limits or the merge property until it comes to the top.
void PieceLayer::Activate() {
  ApplyRotationLimits();
  SetMergeableProperty();
}

void PieceLayer::ApplyRotationLimits() {
  const auto behavior = _piece->GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>();
  Stack<PiecePropertyRotationLimits>(_rotationData, *behavior);
}

void PieceLayer::SetMergeableProperty() { _piecePropertyMerge.Init(*_piece); }

void PieceLayer::SetupLayerNumber() {
  if (RequireDef().IsMergeable()) GetPieceRenderer().SetPieceNumber(_pieceLayerRenderer, Logic().PieceTier());
}

void PieceLayer::InitForUi(UIType uiType) {
  PieceNode().SetLocalRotation(Quat(1, 0, 0, 0));
  if (_rotationData.InitialCustomRotation()) Physics().SetRotation(_rotationData.GetCustomRotation());
  OnInitForUi(uiType);
}

Vec3 PieceLayer::Position() const { return _piece->Position(); }

void PieceLayer::SetReadyToAct(std::string_view reason) {
  // The state changes first, so whoever reacts to ReadyToAct finds the piece reserved and the
  // layer ready.
  _state.SetReadyToAct(reason);
  _piece->ReadyToAct();
}

bool PieceLayer::HasTrigger(TriggerTypes type) const { return !IsDisabled() && _triggers.Find(type); }

// True means that a handler ran, even if it has disabled the layer. Whether the layer is enabled
// is not checked here; PieceLayers does that before it calls.
bool PieceLayer::ReceiveTrigger(TriggerTypes type, TriggerArgs args) {
  if (!_triggers.Find(type)) return false;
  CallIfSet(_triggers.Find(type), args);
  return true;
}

void PieceLayer::ActivateHighlight(const Material& material) {
  GetPieceRenderer().ActivateHighlight(material);
}
void PieceLayer::DeactivateHighlight() { GetPieceRenderer().DeactivateHighlight(); }
void PieceLayer::AddChildToPieceRenderer(Node& child) { GetPieceRenderer().AddChild(child); }
// Back under the layer's own node, the child is switched off along with it in DisableLayer.
void PieceLayer::RemoveChildFromPieceRenderer(Node& child) { child.SetParent(GetNode(), Keep::Local); }

Vec3 PieceLayer::GetCenterForChainToConnect() const { return _piece->Position(); }
Ref<RigidBody> PieceLayer::GetRigidBodyForChainConnect() { return Physics().GetRigidBody(); }

PieceLogic& PieceLayer::Logic() const { return _piece->GetPieceLogic(); }
PiecePhysics& PieceLayer::Physics() const { return _piece->GetPiecePhysics(); }
PieceRenderer& PieceLayer::GetPieceRenderer() const { return _piece->GetPieceRenderer(); }
Node& PieceLayer::PieceNode() const { return _piece->GetNode(); }
PieceProperties& PieceLayer::Properties() const { return _piece->GetPieceLayers().Properties(); }

// Needs the renderer from AddRenderer. Both properties are owned by this layer, so
// UnApplyProperties takes them off again.
void PieceLayer::StackRendererAndCollider(Collider& collider) {
  Stack<PiecePropertyRenderer>(*_pieceLayerRenderer, GetPieceRenderer());
  Stack<PiecePropertyCollider>(collider, Physics());
}

Node& PieceLayer::AddColliderNode(Node& root) {
  Node& node = root.AddChild("Collider");
  node.SetTag(Tags::PIECE);
  node.SetActive(false);
  return node;
}
