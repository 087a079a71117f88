/*
 * Merges two pieces into one of the next value, or raises a single piece by one. A merge starts in
 * the constructor: both pieces travel to a common point, each arrival is counted, and the second
 * one triggers the merge. Two power-ups skip the journey and merge where they stand. Meanwhile
 * Update ends the action if either piece is lost. PieceIncValueAction does all its work in its
 * constructor.
 */
#include "board/merge/merge_actions.h"

#include "board/merge/piece_chain_reactions_asset.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/pieces_manager.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"
#include "pieces/layers/powerups/piece_layer_powerup.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

// The null test comes first, so this can be asked of a piece that is already gone.
bool IsWhole(const Ref<Piece>& piece) { return piece && !piece->IsDisabled() && !piece->IsUI(); }
float SpeedOf(const Piece& piece) { return glm::length(piece.GetPiecePhysics().Velocity()); }

bool CreatesAtOnce(const Piece& piece) {
  return piece.ActiveLayer()->PiecePropertyMerge().NewPieceInstantCreation();
}

}  // namespace

PieceSystemActionMerge::PieceSystemActionMerge(Piece& piece0, Piece& piece1, PiecesManager& piecesManager,
                                               Ref<OrbSystem> orbSystem, Ref<HapticManager> hapticManager)
    : _piece0(piece0),
      _piece1(piece1),
      _piecesManager(piecesManager),
      _orbSystem(orbSystem),
      _hapticManager(hapticManager) {
  // With two power-ups the action is already finished when the constructor returns.
  InitMerge();
}

// A piece that is destroyed on its way never arrives, and its partner must not wait for it.
void PieceSystemActionMerge::Update() {
  if (Finished() || ArePiecesWhole()) return;
  // The surviving piece may have arrived and been reserved, and would stay so without this. No
  // merge follows.
  ReleasePieces();
  FinishAction();
}

void PieceSystemActionMerge::InitMerge() {
  const Vec3 direction = math::Normalized(_piece1->Position() - _piece0->Position());
  // The direction between the pieces turned a quarter in the board's plane: (1, 0, 0) gives (0, 1,
  // 0).
  _rotationAxis = {-direction.y, direction.x, direction.z};
  SetPowerupsForMerge();
  if (_piece0->IsPowerUp() && _piece1->IsPowerUp()) {
    DoMerge();
    FinishAction();
  } else {
    MovePiecesTogether();
  }
  SoundsSystem::Play(SoundIds::BallMatch);
}

void PieceSystemActionMerge::SetPowerupsForMerge() {
  const auto powerup0 = _piece0->GetPieceLayers().GetActiveLayer<IPieceLayerPowerup>();
  const auto powerup1 = _piece1->GetPieceLayers().GetActiveLayer<IPieceLayerPowerup>();
  if (powerup0) {
    powerup0->SetRotationAxis(_rotationAxis);
    // Just the first power-up learns whether its partner is one too; both get the axis.
    powerup0->SetMergedWithPowerUp(bool(powerup1));
  }
  if (powerup1) powerup1->SetRotationAxis(_rotationAxis);
}

void PieceSystemActionMerge::MovePiecesTogether() {
  const MergePieceData& tuning = GameData::Get().MergeData();
  _mergePos = math::Lerp(_piece0->Position(), _piece1->Position(), tuning.mergePositionPoint);
  const Quat rotation =
      math::Lerp(_piece0->GetNode().Rotation(), _piece1->GetNode().Rotation(), tuning.mergeRotationPoint);
  // The faster piece sets the pace, with the tuned speed as a floor so that resting pieces still
  // close in. At speeds 1 and 3, a floor of 4 and a distance of 2, the move takes half a second.
  const float speed = std::max({SpeedOf(*_piece0), SpeedOf(*_piece1), tuning.beforeMergeSpeed});
  const float time = glm::distance(_piece0->Position(), _piece1->Position()) / speed;
  // Both are counted first: a short move ends inside the call that starts it.
  _piecesToArrive = 2;
  MoveLayer(*_piece0->ActiveLayer(), rotation, time, tuning.mergeAnimCurve);
  MoveLayer(*_piece1->ActiveLayer(), rotation, time, tuning.mergeAnimCurve);
}

void PieceSystemActionMerge::MoveLayer(PieceLayer& layer, Quat rotation, float timeToMove,
                                       const Curve& curve) {
  // The callback may come after the action has ended or gone. It is then ignored, so a late
  // arrival can't reserve its piece again.
  layer.PiecePropertyMerge().MoveToMergePosition(_mergePos, rotation, timeToMove, curve,
                                                 [self = Ref(this)](PieceLogic& logic) {
                                                   if (self && !self->Finished())
                                                     self->CheckPiecesMoved(logic);
                                                 });
}

void PieceSystemActionMerge::CheckPiecesMoved(PieceLogic& logic) {
  // Holds the piece that arrives first until its partner is there.
  logic.Reserve(ReservedReason);
  if (--_piecesToArrive > 0) return;
  // Reservations are dropped and the action finished before the merge, which may destroy the
  // pieces; from then on Update leaves them alone.
  ReleasePieces();
  FinishAction();
  DoMerge();
}

bool PieceSystemActionMerge::ArePiecesWhole() const { return IsWhole(_piece0) && IsWhole(_piece1); }

void PieceSystemActionMerge::ReleasePieces() {
  if (_piece0) _piece0->GetPieceLogic().UnReserve(ReservedReason);
  if (_piece1) _piece1->GetPieceLogic().UnReserve(ReservedReason);
}

void PieceSystemActionMerge::DoMerge() {
  if (!ArePiecesWhole()) return;
  // Asked before the trigger, which may change the active layers or destroy the pieces. Both
  // layers must agree for a new piece to be created here.
  const bool instant = CreatesAtOnce(*_piece0) && CreatesAtOnce(*_piece1);
  TriggerMerge();
  if (instant && _piece0) return CreatePiece();
  // Without a piece created here the chain reaction gains no step, and the haptics get a plain 1.
  if (_hapticManager) _hapticManager->AddMerge(1);
}

void PieceSystemActionMerge::TriggerMerge() {
  // Two passes, so listeners hear about both pieces before either reacts to the trigger. Each
  // piece is tested again, since what ran before may have destroyed it.
  for (const Ref<Piece>& piece : {_piece0, _piece1}) {
    if (piece) broker::Publish(PieceMergedMessage{piece});
  }
  for (const Ref<Piece>& piece : {_piece0, _piece1}) {
    if (piece) piece->ReceiveTrigger(TriggerTypes::Merge);
  }
}

void PieceSystemActionMerge::CreatePiece() {
  // Worked out first, while the old piece still has its value; the orbs need it after the upgrade.
  const PieceValue newValue = _piece0->Value() + 1;
  const int step = _piecesManager.ChainReactions().AddStepToChainReaction();
  if (_hapticManager) _hapticManager->AddMerge(step);
  _piecesManager.CreateUpgradedAnimatedBallWithDamage(*_piece0, _rotationAxis);
  if (_orbSystem) _orbSystem->OnMerge(_mergePos, newValue);
}

PieceIncValueAction::PieceIncValueAction(Piece& piece, PiecesManager& piecesManager) {
  DoIncValue(piece, piecesManager);
  FinishAction();
}

// Holds a Ref rather than a plain reference, because a listener to the message may destroy the
// piece, and the test after it must notice.
void PieceIncValueAction::DoIncValue(Ref<Piece> piece, PiecesManager& piecesManager) {
  broker::Publish(PieceIncValueMessage{piece});
  if (!IsWhole(piece)) return;
  piece->ActiveLayer()->DisableLayer();
  // There is no partner to take a direction from, so the axis is fixed.
  piecesManager.CreateUpgradedAnimatedBallWithDamage(*piece, axis::Left);
}
