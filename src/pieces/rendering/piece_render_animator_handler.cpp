/*
 * Runs the scripted moves of a piece and decides when it returns to ordinary physics. Moves,
 * suction and ejection share one path: the piece is reserved under a reason, the effect starts as
 * a task, and `ReleaseAfter` gives the piece back under the same reason before the caller's
 * callback runs. Creation is released by a fixed delay instead, and a power-up by the callback of
 * its own effect.
 */
#include "pieces/rendering/piece_render_animator_handler.h"

#include "core/sound/sounds_system.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_animation_effects.h"

PieceRenderAnimatorHandler::PieceRenderAnimatorHandler(Piece& piece, AnimatorWrapper& animatorWrapper)
    : _piece(piece),
      _animatorWrapper(animatorWrapper),
      _creationAnimationEffect(std::make_unique<CreationAnimationEffect>(piece, animatorWrapper)),
      _powerUpActivationEffect(std::make_unique<PowerupActivationEffect>(piece, animatorWrapper)),
      _moveEffect(std::make_unique<MoveAndRotateEffect>(piece, animatorWrapper)),
      _suckNSpitEffect(std::make_unique<SuckNSpitEffect>(piece)) {}

PieceRenderAnimatorHandler::~PieceRenderAnimatorHandler() = default;

void PieceRenderAnimatorHandler::DeInit() { StopTasks(); }
void PieceRenderAnimatorHandler::PlaySpawn() { _animatorWrapper.PlayAnimation(AnimationSpawn); }
void PieceRenderAnimatorHandler::PlayDisappearAnimation() {
  _animatorWrapper.PlayAnimation(AnimationDisappear);
}
void PieceRenderAnimatorHandler::GeneratePowerUpSmokeFx() { _powerUpActivationEffect->GenerateSmokeFx(); }

// `reason` and `then` are taken by value because the coroutine keeps them until the effect ends,
// long after the caller has returned. The release comes before `then`, so the callback finds the
// piece without this reservation and may start the next effect on it.
Task<> PieceRenderAnimatorHandler::ReleaseAfter(AnyTask effect, std::string reason, Action then) {
  co_await effect;
  _piece.UnReserveAndUnlockPhysics(reason);
  then();
}

void PieceRenderAnimatorHandler::MoveAndRotate(Vec3 targetPosition, Quat targetRotation, float time,
                                               const Curve& curve, Action onFinished) {
  _piece.ReserveAndLockPhysics(Moving);
  Start(ReleaseAfter(_moveEffect->Move(targetPosition, targetRotation, time, curve), Moving,
                     [this, onFinished] {
                       // Runs once the body has been released, and before the caller's callback,
                       // so a velocity given in `onFinished` is not wiped.
                       _piece.GetPiecePhysics().ResetVelocity();
                       CallIfSet(onFinished);
                     }));
}

void PieceRenderAnimatorHandler::PerformCreationAnimation(Vec3 rotationDir, Vec3 targetScale,
                                                          int chainReactionStep) {
  _piece.ReserveAndLockPhysics(Creating);
  Start(_creationAnimationEffect->Rotate(rotationDir));
  Start(_creationAnimationEffect->ScaleUp(targetScale));
  _creationAnimationEffect->Play(chainReactionStep);
  // Neither the spin nor the swell is awaited: the piece is released after 0.13 s, whatever point
  // they have reached. Change this duration together with theirs.
  CallAfter(_creationAnimDurationSec, [this] { _piece.UnReserveAndUnlockPhysics(Creating); });
}

void PieceRenderAnimatorHandler::PerformPowerUpActivationAnimation(std::string reason, Quat fromRotation,
                                                                   Vec3 rotationAxis, Action callback) {
  _piece.ReserveAndLockPhysics(reason);
  // Must follow the lock, so that this call has the last word on collisions while the piece is
  // held.
  _piece.GetPiecePhysics().EnableCollisions(true);
  Start(_powerUpActivationEffect->Rotate(fromRotation, rotationAxis));
  // Holds a `Ref` to the piece rather than `this`, since the piece may be gone when the effect
  // ends. In that case neither the release nor the callback happens.
  _powerUpActivationEffect->Play([piece = Ref<Piece>(_piece), reason, callback] {
    if (!piece) return;
    piece->UnReserveAndUnlockPhysics(reason);
    CallIfSet(callback);
  });
}

void PieceRenderAnimatorHandler::Suck(float time, float waitTimeBeforeSpit, const Curve& curve,
                                      Vec3 targetPosition, Vec3 targetScale, PieceCallback onFinished) {
  _piece.ReserveAndLockPhysics(Sucking);
  SoundsSystem::Play(SoundIds::Portal(true));
  Start(
      ReleaseAfter(_suckNSpitEffect->SuckOrSpit(targetPosition, targetScale, time, waitTimeBeforeSpit, curve),
                   Sucking, [this, onFinished] { CallIfSet(onFinished, _piece); }));
}

void PieceRenderAnimatorHandler::Spit(float time, Vec3 originPosition, Vec3 targetPosition, Vec3 targetScale,
                                      const Curve& curve, PieceCallback onFinished) {
  _piece.ReserveAndLockPhysics(Spitting);
  // Placed at the origin before the effect starts, so that the movement begins there and not where
  // the piece was last.
  _piece.GetPiecePhysics().SetPosition(originPosition);
  SoundsSystem::Play(SoundIds::Portal(false));
  Start(ReleaseAfter(_suckNSpitEffect->SuckOrSpit(targetPosition, targetScale, time, 0, curve), Spitting,
                     [this, onFinished] { CallIfSet(onFinished, _piece); }));
}
