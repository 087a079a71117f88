#pragma once

// The effects that PieceRenderAnimatorHandler drives. Their routines are its tasks, and so end with it.

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "look/animation/animator_wrapper.h"

class Piece;

// Plays "AfterMerge" and passes on its two events and its end.
class AfterMergeAnimationHandler : public IAnimationEventListener {
 public:
  static constexpr char AnimationMergeAfter[] = "AfterMerge";
  static constexpr char EventLaunchExplosion[] = "launch_explosion";
  static constexpr char EventRotationFinish[] = "rotation_finish";

  explicit AfterMergeAnimationHandler(AnimatorWrapper& animatorWrapper) : _animatorWrapper(animatorWrapper) {}

  // Any of them may be empty.
  void Play(Action explosionEvent, Action rotationFinish, Action animationEndCallback);
  void HandleAnimationEvent(std::string_view state, std::string_view eventName) override;
  void HandleAnimationEnd(std::string_view state) override;

 private:
  AnimatorWrapper& _animatorWrapper;
  Action _explosionEvent;
  Action _rotationFinish;
  Action _animationEndCallback;
};

// Carries a piece to where it merges.
class MoveAndRotateEffect {
 public:
  static constexpr char AnimationMergeBefore[] = "BeforeMerge";

  MoveAndRotateEffect(Piece& piece, AnimatorWrapper& animatorWrapper)
      : _piece(piece), _animatorWrapper(animatorWrapper) {}

  Task<> Move(Vec3 targetPosition, Quat targetRotation, float time, Curve curve);

 private:
  Piece& _piece;
  AnimatorWrapper& _animatorWrapper;
};

// The birth of a merged piece.
class CreationAnimationEffect {
 public:
  CreationAnimationEffect(Piece& piece, AnimatorWrapper& animatorWrapper)
      : _piece(piece), _afterMergeHandler(animatorWrapper) {}

  Task<> Rotate(Vec3 axis);
  Task<> ScaleUp(Vec3 targetScale);
  void Play(int chainReactionStep);

 private:
  void CreationExplosion();
  void Settle();

  Piece& _piece;
  AfterMergeAnimationHandler _afterMergeHandler;
  int _currentChainReactionStep = 0;
  bool _rotating = false;
};

// The spin of a power-up that is about to go off.
class PowerupActivationEffect {
 public:
  PowerupActivationEffect(Piece& piece, AnimatorWrapper& animatorWrapper)
      : _piece(piece), _afterMergeHandler(animatorWrapper) {}

  Task<> Rotate(Quat fromRotation, Vec3 axis);
  void Play(Action onEnded);
  void GenerateSmokeFx();

 private:
  Piece& _piece;
  AfterMergeAnimationHandler _afterMergeHandler;
  bool _rotating = false;
};

// Shrinks a piece into a portal, or grows it out of one.
class SuckNSpitEffect {
 public:
  explicit SuckNSpitEffect(Piece& piece) : _piece(piece) {}

  Task<> SuckOrSpit(Vec3 targetPos, Vec3 targetScale, float timeToAnim, float waitTimeBeforeSpit,
                    Curve curve);

 private:
  Piece& _piece;
};
