/*
 * Animates a piece through a merge, its birth, a power-up's launch and a portal trip. Two kinds of
 * control work together: coroutines pose the body and the look step by step, while the
 * "AfterMerge" clip reports through AfterMergeAnimationHandler when to explode, stop spinning and
 * finish. The link between them is the `_rotating` flag, which a Rotate coroutine sets and a clip
 * callback clears. Position and scale advance with physics steps, spins with frames.
 */
#include "pieces/rendering/piece_animation_effects.h"

#include "core/components/rotation_helper.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/camera_impulse_message.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// Seconds of frame time after which a creation spin ends even if the clip has not reported its
// finish.
constexpr float kLongestCreationSpin = 2;
constexpr float kBirthScale = 0.8f;
constexpr float kBirthScaleSeconds = 0.1f;

// Reports how far along it is, from above 0 to exactly 1, after each physics step of that time.
Task<> OverPhysicsSteps(float time, std::function<void(float)> apply) {
  // With a step of 0.02 s, a time of 0.05 would report 0.4, 0.8 and 1. A time of 0 still waits one
  // step and reports 1, without dividing by zero.
  float timer = 0;
  do {
    co_await NextPhysicsStep();
    timer += frame::kPhysicsStep;
    apply(timer < time ? timer / time : 1);
  } while (timer < time);
}

// Holds the body upright and turns the look alone, as far as the clip has got.
void ShowSpin(Piece& piece, Quat from, Vec3 axis) {
  constexpr Quat upright(1, 0, 0, 0);
  PieceRenderer& renderer = piece.GetPieceRenderer();
  if (piece.GetPiecePhysics().Rotation() != upright) piece.GetPiecePhysics().SetRotation(upright);
  // The clip's angle is applied first and `from` after it, so the axis is given in the space
  // before `from` turns it.
  renderer.RotateTo(from * math::AngleAxis(renderer.GetRotationHelper().RotationAngle(), axis));
}

}  // namespace

void AfterMergeAnimationHandler::Play(Action explosionEvent, Action rotationFinish,
                                      Action animationEndCallback) {
  // Stored before the clip starts, so that its first event already finds the new callbacks.
  _explosionEvent = std::move(explosionEvent);
  _rotationFinish = std::move(rotationFinish);
  _animationEndCallback = std::move(animationEndCallback);
  _animatorWrapper.PlayAnimation(AnimationMergeAfter, this);
}

void AfterMergeAnimationHandler::HandleAnimationEvent(std::string_view, std::string_view eventName) {
  if (eventName == EventLaunchExplosion) CallIfSet(_explosionEvent);
  if (eventName == EventRotationFinish) CallIfSet(_rotationFinish);
}

// The rotation callback can run twice, at its event and again here, so it must bear repeating;
// both users merely clear a flag. It comes before the end callback, which therefore finds the spin
// already stopped.
void AfterMergeAnimationHandler::HandleAnimationEnd(std::string_view state) {
  if (state != AnimationMergeAfter) return;
  // A state that is cut short skips its remaining events.
  CallIfSet(_rotationFinish);
  CallIfSet(_animationEndCallback);
}

Task<> MoveAndRotateEffect::Move(Vec3 targetPosition, Quat targetRotation, float time, Curve curve) {
  _animatorWrapper.PlayAnimation(AnimationMergeBefore);
  PiecePhysics& physics = _piece.GetPiecePhysics();
  // The start pose is read once. Reading it at each step would blend from a moving start and
  // distort the curve.
  const Vec3 startPosition = physics.Position();
  const Quat startRotation = physics.Rotation();
  co_await OverPhysicsSteps(time, [&](float progress) {
    const float blend = curve.Evaluate(progress);
    physics.MoveTo(math::Lerp(startPosition, targetPosition, blend));
    physics.RotateTo(math::Lerp(startRotation, targetRotation, blend));
  });
  // A held body only travels during the next step, and the merged piece is born where this one is now.
  physics.SetPosition(math::Lerp(startPosition, targetPosition, curve.Evaluate(1)));
}

Task<> CreationAnimationEffect::Rotate(Vec3 axis) {
  // An axis shorter than about 0.00001 gives no direction to turn about, so the pose and the flag
  // stay untouched.
  if (math::SqrLength(axis) < 1e-10f) co_return;
  _rotating = true;
  for (float left = kLongestCreationSpin; _rotating && left > 0; left -= frame::Delta()) {
    ShowSpin(_piece, Quat(1, 0, 0, 0), axis);
    co_await NextFrame();
  }
  // Needed when the time limit ended the loop. The look then returns to the body's rotation,
  // dropping what is left of the clip's angle.
  _rotating = false;
  _piece.GetPieceRenderer().RotateTo(_piece.GetPiecePhysics().Rotation());
}

Task<> CreationAnimationEffect::ScaleUp(Vec3 targetScale) {
  PiecePhysics& physics = _piece.GetPiecePhysics();
  // A target of 1.5 starts at 1.2, holds that for 0.1 s, and is at 1.35 halfway through the
  // growth.
  const Vec3 startScale = targetScale * kBirthScale;
  physics.SetWorldScale(startScale);
  co_await Seconds(kBirthScaleSeconds);
  co_await OverPhysicsSteps(GameData::Get().MergeData().afterMergeScaleUpTime, [&](float progress) {
    physics.SetWorldScale(glm::mix(startScale, targetScale, progress));
  });
}

void CreationAnimationEffect::Play(int chainReactionStep) {
  // Kept because the explosion reads it later, when the clip's event arrives.
  _currentChainReactionStep = chainReactionStep;
  _afterMergeHandler.Play([this] { CreationExplosion(); }, [this] { _rotating = false; },
                          [this] { Settle(); });
}

void CreationAnimationEffect::CreationExplosion() {
  const ChainReactionData& step = GameData::Get().MergeData().GetChainReactionData(_currentChainReactionStep);
  _piece.GetPieceRenderer().PlayMergeParticle(step.mergeFxStep, true);
  if (step.HasCameraImpulse()) {
    broker::Publish(CameraImpulseMessage{step.CameraImpulse(), step.DurationCameraImpulse()});
  }
  // Interface pieces and eaten ones get the particles and the impulse, but their bodies stay held.
  if (_piece.IsUI() || _piece.GetPieceLogic().IsEaten()) return;
  // Collisions come back before physics takes over, so the body is not simulated while it could
  // pass through others.
  _piece.GetPiecePhysics().EnableCollisions(true);
  _piece.GetPiecePhysics().SetIsKinematic(false);
}

// In a chain the piece is already on its way to the next merge, and must stay held.
void CreationAnimationEffect::Settle() {
  if (_piece.GetPieceLogic().IsIdle()) _piece.GetPiecePhysics().Idle();
}

// There is no time limit here: the spin lasts until the callback given in Play clears the flag. A
// finish that came before this coroutine began would be overwritten by the line that sets the
// flag.
Task<> PowerupActivationEffect::Rotate(Quat fromRotation, Vec3 axis) {
  _rotating = true;
  GenerateSmokeFx();
  while (_rotating) {
    ShowSpin(_piece, fromRotation, axis);
    co_await NextFrame();
  }
}

void PowerupActivationEffect::Play(Action onEnded) {
  _afterMergeHandler.Play(nullptr, [this] { _rotating = false; }, std::move(onEnded));
}

void PowerupActivationEffect::GenerateSmokeFx() {
  _piece.GetPieceRenderer().PlayMergeParticle(EMergeType::MERGE_1, false);
}

Task<> SuckNSpitEffect::SuckOrSpit(Vec3 targetPos, Vec3 targetScale, float timeToAnim,
                                   float waitTimeBeforeSpit, Curve curve) {
  PiecePhysics& physics = _piece.GetPiecePhysics();
  // Position and scale share one curve from this snapshot, so the piece shrinks or grows in step
  // with its travel.
  const Vec3 sourcePos = physics.Position();
  const Vec3 sourceScale = physics.Scale();
  co_await OverPhysicsSteps(timeToAnim, [&](float progress) {
    const float blend = curve.Evaluate(progress);
    physics.MoveTo(math::Lerp(sourcePos, targetPos, blend));
    physics.SetWorldScale(math::Lerp(sourceScale, targetScale, blend));
  });
  co_await NextPhysicsStep();  // In which the body makes its last move.
  if (waitTimeBeforeSpit > 0) co_await Seconds(waitTimeBeforeSpit);
}
