/*
 * Tracks a layer's part in a merge or in a raise of its value. Init sizes the magnet from the
 * piece's current collider, so that collider must be set first. IncValue leaves a request and a
 * hold on the piece, while MoveToMergePosition starts an animation that ends in the stored
 * callback.
 */
#include "pieces/live/piece_merge_property.h"

#include "core/tuning/game_data.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

void PieceMergeProperty::Init(Piece& piece) {
  _piece = piece;
  if (_ableToMerge) SetMagnetSize(GameData::Get().MergeData().magnetSize);
}

void PieceMergeProperty::SetMagnetSize(float magnetSize) {
  _magnetRadius = _piece->GetPiecePhysics().GetPieceCollider().BoundingSphereRadius() + magnetSize;
}

void PieceMergeProperty::IncValue() {
  PieceLogic& logic = _piece->GetPieceLogic();
  // Checked before Reserve, because a reserved piece cannot act; a second request is therefore
  // ignored.
  if (!logic.CanAct() || _mergeState != MergeStates::Idle) return;
  _mergeState = MergeStates::IncValue;
  _needsToIncreaseValue = true;
  logic.Reserve("INC_VALUE");
}

void PieceMergeProperty::MoveToMergePosition(Vec3 position, Quat rotation, float timeToMerge,
                                             const Curve& curve, MovedCallback callback) {
  _movedCallback = std::move(callback);
  _mergeState = MergeStates::Merging;
  _piece->GetPieceRenderer().AnimatorHandler().MoveAndRotate(position, rotation, timeToMerge, curve,
                                                             [this, mover = _piece] {
                                                               // The layer may have broken on the way, and be
                                                               // another piece's by now.
                                                               if (_piece == mover) ResetStateAndCallback();
                                                             });
}

void PieceMergeProperty::ResetStateAndCallback() {
  _mergeState = MergeStates::Idle;
  // The state is already idle and the stored callback emptied before the call, so the callback can
  // start another move without having it wiped.
  CallIfSet(std::exchange(_movedCallback, nullptr), _piece->GetPieceLogic());
}

void PieceMergeProperty::Disable() {
  _mergeState = MergeStates::Idle;
  _needsToIncreaseValue = false;
}
