#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class AnimatorWrapper;
class CreationAnimationEffect;
class MoveAndRotateEffect;
class Piece;
class PowerupActivationEffect;
class SuckNSpitEffect;

// Animates a piece outside plain physics. The piece is reserved and its body held while an effect runs.
// When the piece goes back to its pool the effects stop, and their callbacks never come.
class PieceRenderAnimatorHandler : public Component {
 public:
  using PieceCallback = std::function<void(Piece&)>;

  // Reservation reasons.
  static constexpr char Moving[] = "Moving";
  static constexpr char Creating[] = "Creating";
  static constexpr char Sucking[] = "Sucking";
  static constexpr char Spitting[] = "Spitting";
  // Animator states.
  static constexpr char AnimationDisappear[] = "Disappear";
  static constexpr char AnimationSpawn[] = "Spawn";

  PieceRenderAnimatorHandler(Piece& piece, AnimatorWrapper& animatorWrapper);
  ~PieceRenderAnimatorHandler() override;

  void DeInit();
  void PlaySpawn();
  void PlayDisappearAnimation();

  // To where two merging pieces meet.
  void MoveAndRotate(Vec3 targetPosition, Quat targetRotation, float time, const Curve& curve,
                     Action onFinished);
  // The birth of a merged piece: a spin about `rotationDir` (zero for none), a swell and a burst.
  void PerformCreationAnimation(Vec3 rotationDir, Vec3 targetScale, int chainReactionStep);
  void PerformPowerUpActivationAnimation(std::string reason, Quat fromRotation, Vec3 rotationAxis,
                                         Action callback);
  void GeneratePowerUpSmokeFx();
  // Into a portal, and out of one.
  void Suck(float time, float waitTimeBeforeSpit, const Curve& curve, Vec3 targetPosition, Vec3 targetScale,
            PieceCallback onFinished);
  void Spit(float time, Vec3 originPosition, Vec3 targetPosition, Vec3 targetScale, const Curve& curve,
            PieceCallback onFinished);

 private:
  Task<> ReleaseAfter(AnyTask effect, std::string reason, Action then);

  Piece& _piece;
  AnimatorWrapper& _animatorWrapper;
  float _creationAnimDurationSec = 0.13f;
  std::unique_ptr<CreationAnimationEffect> _creationAnimationEffect;
  std::unique_ptr<PowerupActivationEffect> _powerUpActivationEffect;
  std::unique_ptr<MoveAndRotateEffect> _moveEffect;
  std::unique_ptr<SuckNSpitEffect> _suckNSpitEffect;
};
