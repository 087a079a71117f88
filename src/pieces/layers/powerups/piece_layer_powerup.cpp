/*
 * Gives power-ups their common path from a trigger to an effect. Merges, explosions and boosters
 * end in Activate, which settles whether a ball is left behind and starts the animation; the end
 * of that animation reports the piece ready to act. The two star triggers go to hooks that a
 * subclass fills in.
 */
#include "pieces/layers/powerups/piece_layer_powerup.h"

#include "pieces/live/piece.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

// Worth more than a ball, so that a piece with a choice sets the power-up off.
PieceLayerPowerupBase::PieceLayerPowerupBase() {
  _piecePropertyMerge = PieceMergeProperty({10, true}, false);
}

void PieceLayerPowerupBase::RegisterTriggers() {
  using enum TriggerTypes;
  RegisterTrigger(Merge, [this] { Activate("Merge"); });
  RegisterTrigger(Active, [this] { Activate("Active"); });
  RegisterTrigger(Explosion, [this] { Activate("Explosion"); });
  RegisterTrigger(AffectedByStar, [this] { OnAffectedByStar(); });
  RegisterTrigger(UnaffectedByStar, [this] { OnUnAffectedByStar(); });
  RegisterTrigger(BoosterHammer, [this] { Activate("Hammer"); });
  RegisterTrigger(BoosterLineBlast, [this] { Activate("Blast"); });
  RegisterTrigger(BoosterMagicWand, [this] { Activate("Wand"); });
}

void PieceLayerPowerupBase::Activate(std::string_view reason) {
  if (!Logic().CanAct()) return;
  // Read at this moment only, so SetMergedWithPowerUp has to be called before the activation. Two
  // power-ups merged together leave no ball.
  _hasToCreateBall = !_mergedWithPowerUp;
  StartActivateAnimation(reason);
}

void PieceLayerPowerupBase::StartActivateAnimation(std::string_view reason) {
  GetPieceRenderer().AnimatorHandler().PerformPowerUpActivationAnimation(
      std::string(reason), PieceNode().LocalRotation(), _rotationAxis,
      [this] { HandleAnimationEndCommon(); });
}

void PieceLayerPowerupBase::HandleAnimationEndCommon() {
  // The layer can be disabled while the animation still runs; it must not report ready after that.
  if (IsDisabled()) return;
  Physics().EnableCollisions(true);
  SetReadyToAct("ACT_PUP");
}

void PieceLayerPowerupBase::ForgetActivation() {
  _hasToCreateBall = false;
  _mergedWithPowerUp = false;
}
