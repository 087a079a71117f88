#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"

// Hears the events and the end of a state that it had an AnimatorWrapper play.
class IAnimationEventListener {
 public:
  virtual ~IAnimationEventListener() = default;
  virtual void HandleAnimationEnd(std::string_view state) = 0;
  virtual void HandleAnimationEvent(std::string_view state, std::string_view eventName) = 0;
};

// Plays the states of the animator on its node and tells a listener about them. In a template:
//   animator.State("AfterMerge", Clip().Event(0.1f, wrapper.Relay("launch_explosion")))
//       .Behaviour<AnimatorWrapperStateMachineBehavior>().Then("Idle");
class AnimatorWrapper : public Component {
 public:
  void SetTrigger(std::string_view trigger);
  // A listener replaces the state's earlier one, and must live until the state ends or this component does.
  void PlayAnimation(std::string_view state, IAnimationEventListener* listener = nullptr);

  void OnAnimationEnd(std::string_view state);
  void OnAnimationEvent(std::string_view eventName);
  // A clip's event that calls OnAnimationEvent.
  std::function<void()> Relay(std::string eventName);

  Animator& GetAnimator();

 private:
  Ref<Animator> _animator;
  std::map<std::string, IAnimationEventListener*, std::less<>> _animationEventListeners;
};

// Reports the end of its state to the wrapper.
class AnimatorWrapperStateMachineBehavior : public StateBehaviour {
 public:
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

// Also makes its state last that many seconds; the state needs `.SpeedParameter(SpeedMultiplier)`.
class SetLengthStateMachineBehavior : public AnimatorWrapperStateMachineBehavior {
 public:
  static constexpr std::string_view SpeedMultiplier = "speedMultiplier";

  explicit SetLengthStateMachineBehavior(float desiredAnimLength) : _desiredAnimLength(desiredAnimLength) {}
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;

 private:
  float _desiredAnimLength;
};

// Sets the trigger "ExitTime" once in each visit, when its state has played through.
class ExitTimeBehaviour : public StateBehaviour {
 public:
  static constexpr std::string_view ExitTime = "ExitTime";

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

 private:
  bool _exitTime = false;
};

// Disables the animator in its state, until the wrapper is next asked for something.
class AnimatorIdleBehaviour : public StateBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { _isOnIdle = false; }

 private:
  bool _isOnIdle = false;
};

// Starts the animator on its node by itself. States with `.OffsetParameter(CycleOffsetRandom)` begin
// part of the way through, so that neighbours do not move in step.
class AnimatorAutoPlay : public Component {
 public:
  static constexpr std::string_view CycleOffsetRandom = "CycleOffsetRandom";

  void PlayAutoAnim();
  void PlayAutoAnimOffset(float offset);
  void PlayAutoAnimFromBuilding(float offset);
  std::vector<std::string> ListParameters() const;

  void OnStarted() override;

  std::string trigger;
  bool randomDelay = false;
  bool onStart = true;
};
