/*
 * Lets game code play animator states and hear how they go, and supplies behaviours that states
 * can carry. PlayAnimation files a listener under the state's name; clip events reach it through
 * Relay, and the state's exit through AnimatorWrapperStateMachineBehavior. Idle states switch the
 * animator off, so the wrapper switches it on before each request.
 */
#include "look/animation/animator_wrapper.h"

#include "engine/base/rng.h"
#include "engine/scene/node.h"

void AnimatorWrapper::SetTrigger(std::string_view trigger) {
  GetAnimator().SetEnabled(true);
  GetAnimator().SetTrigger(trigger);
}

void AnimatorWrapper::PlayAnimation(std::string_view state, IAnimationEventListener* listener) {
  // Without a listener, one registered earlier for the state stays.
  if (listener) _animationEventListeners[std::string(state)] = listener;
  GetAnimator().SetEnabled(true);
  GetAnimator().Play(state);
}

void AnimatorWrapper::OnAnimationEnd(std::string_view state) {
  const auto found = _animationEventListeners.find(state);
  if (found == _animationEventListeners.end()) return;
  // Removed first, so that the listener may register for the state again.
  IAnimationEventListener* listener = found->second;
  _animationEventListeners.erase(found);
  listener->HandleAnimationEnd(state);
}

void AnimatorWrapper::OnAnimationEvent(std::string_view eventName) {
  // An event carries no state of its own, so it goes to the listener of the animator's current
  // state.
  const std::string_view state = GetAnimator().CurrentState().name;
  const auto found = _animationEventListeners.find(state);
  if (found != _animationEventListeners.end()) found->second->HandleAnimationEvent(state, eventName);
}

std::function<void()> AnimatorWrapper::Relay(std::string eventName) {
  // The clip may call this after the component is gone, hence the check.
  return [self = Ref(this), eventName = std::move(eventName)] {
    if (self) self->OnAnimationEvent(eventName);
  };
}

Animator& AnimatorWrapper::GetAnimator() {
  if (!_animator) _animator = GetNode().Get<Animator>();
  return *_animator;
}

void AnimatorWrapperStateMachineBehavior::OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
  if (const auto wrapper = animator.GetNode().Get<AnimatorWrapper>()) wrapper->OnAnimationEnd(state.name);
}

void SetLengthStateMachineBehavior::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
  // A clip of 2 seconds that should last 0.5 gets the multiplier 4.
  animator.SetFloat(SpeedMultiplier, state.length / _desiredAnimLength);
}

void ExitTimeBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  _exitTime = false;
  // Clears a trigger left unused by an earlier visit, which could end this one at once.
  animator.ResetTrigger(ExitTime);
}

void ExitTimeBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
  if (_exitTime || state.normalizedTime < 1) return;
  _exitTime = true;
  animator.SetTrigger(ExitTime);
}

void AnimatorIdleBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
  // Switching off during a transition would freeze the blend halfway.
  if (_isOnIdle || animator.IsInTransition()) return;
  _isOnIdle = true;
  animator.SetEnabled(false);
}

void AnimatorAutoPlay::PlayAutoAnim() { PlayAutoAnimOffset(randomDelay ? rng::Cosmetic().Value() : 0); }

void AnimatorAutoPlay::PlayAutoAnimOffset(float offset) {
  const Ref<Animator> animator = GetNode().Get<Animator>();
  if (!animator) return;
  if (animator->HasParameter(CycleOffsetRandom)) animator->SetFloat(CycleOffsetRandom, offset);
  if (!trigger.empty()) animator->SetTrigger(trigger);
}

void AnimatorAutoPlay::PlayAutoAnimFromBuilding(float offset) {
  // Leaves the start to OnStarted, which picks a random offset. Otherwise onStart is cleared, so
  // that OnStarted does not play it a second time.
  if (randomDelay && onStart) return;
  onStart = false;
  PlayAutoAnimOffset(offset);
}

std::vector<std::string> AnimatorAutoPlay::ListParameters() const {
  const Ref<Animator> animator = GetNode().Get<Animator>();
  return animator ? animator->ParameterNames() : std::vector<std::string>();
}

void AnimatorAutoPlay::OnStarted() {
  if (onStart) PlayAutoAnim();
}
