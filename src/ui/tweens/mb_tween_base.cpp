/*
 * Moves a clock between zero and the scaled duration and turns it into an eased factor, which the
 * derived kind applies to its property. Play sets direction, delay and starting point and enables
 * the component; OnFrame waits out the delay, steps the clock and calls Arrive at either limit.
 * Arrive stops the tween, then fires the arrival event or begins the next round of a loop. Jump
 * lands on a state at once, without the arrival events.
 */
#include "ui/tweens/mb_tween_base.h"

#include "engine/base/frame.h"

namespace ZUVududo {

bool MBTweenBase::IsInBeginState() const {
  // With a zero duration the fraction is 1 in both states, so the direction last played tells them
  // apart. A tween never played, with a positive duration, counts as being at its begin.
  return !IsRunning() && _timeStepMultiplier <= 0 && ElapsedFraction() <= 1;
}

bool MBTweenBase::IsInEndState() const {
  return !IsRunning() && _timeStepMultiplier >= 0 && ElapsedFraction() >= 1;
}

float MBTweenBase::GetTweenFactor(float time) const {
  switch (easingMethod) {
    case EasingMethod::EaseIn: return Easing::EaseIn(time, easingType);
    case EasingMethod::EaseOut: return Easing::EaseOut(time, easingType);
    case EasingMethod::EaseInOut: return Easing::EaseInOut(time, easingType);
    case EasingMethod::Curve:
    case EasingMethod::DoubleCurve: return _currentCurve ? _currentCurve->Evaluate(time) : time;
    case EasingMethod::None: break;
  }
  return time;
}

void MBTweenBase::OnCreated() {
  Prepare();
  if (playOnAwake) {
    SetBeginStateImmediately();
    SetEndState();
  } else if (!IsRunning()) {
    // One that was played before its node first became active goes on.
    Stop();
  }
}

void MBTweenBase::OnFrame() {
  if (!IsRunning()) return Stop();
  const float delta = GetDeltaTime();
  _currentDelay += delta;
  if (_currentDelay < _selectedDelay) return;
  _currentTime += delta * _timeStepMultiplier;
  if (_timeStepMultiplier > 0 ? _currentTime > ScaledDuration() : _currentTime < 0) {
    Arrive(_timeStepMultiplier > 0);
  } else {
    _tweenFactor = GetTweenFactor(ElapsedFraction());
  }
  // After a loop's Arrive this applies the start factor that the new play has just set, not the
  // one arrived at.
  UpdateTweenWithFactor(_tweenFactor);
}

void MBTweenBase::ClearArrivalListeners() {
  OnBeginStateSet.Clear();
  OnEndStateSet.Clear();
}

void MBTweenBase::Prepare() {
  if (!std::exchange(_prepared, true)) ResolveTargets();
}

void MBTweenBase::Play(int direction, float playDelay, float playDuration) {
  Prepare();
  const bool towardsBegin = direction < 0;
  _selectedDelay = playDelay;
  duration = playDuration;
  // A running tween keeps its time: turned round 0.3 s into a play of 1 s, it needs 0.3 s to get
  // back. A stopped one starts from the far state, or from where GetFactor measures it to be.
  _tweenFactor = IsRunning() ? ElapsedFraction() : GetTweenFactor(GetFactor(towardsBegin ? 1 : 0));
  _currentTime = _tweenFactor * ScaledDuration();
  _currentDelay = 0;
  _timeStepMultiplier = direction;
  Resume();
  (towardsBegin ? OnBeginStateSetStarted : OnEndStateSetStarted).Fire();
  SetCurrentCurve(towardsBegin);
}

void MBTweenBase::Jump(int direction) {
  Prepare();
  const bool towardsBegin = direction < 0;
  SetCurrentCurve(towardsBegin);
  _timeStepMultiplier = direction;
  _tweenFactor = towardsBegin ? 0 : 1;
  _currentTime = _tweenFactor * ScaledDuration();
  UpdateTweenWithFactor(GetTweenFactor(_tweenFactor));
  Stop();
  (towardsBegin ? OnBeginStateSetStarted : OnEndStateSetStarted).Fire();
}

void MBTweenBase::Arrive(bool atEnd) {
  _tweenFactor = GetTweenFactor(atEnd ? 1 : 0);
  _currentTime = atEnd ? ScaledDuration() : 0;
  // Must precede the callbacks: they may start a new play, which a later Stop would cancel.
  Stop();
  CallIfSet(OnCompleteAction);
  if (looping == LoopType::None) return (atEnd ? OnEndStateSet : OnBeginStateSet).Fire();
  // Loop repeats the direction just played and PingPong reverses it: at the end, PingPong compares
  // true with false and goes back to the begin.
  const bool towardsEnd = atEnd == (looping == LoopType::Loop);
  towardsEnd ? SetEndState() : SetBeginState();
}

void MBTweenBase::SetCurrentCurve(bool towardsBegin) {
  if (easingMethod == EasingMethod::Curve) _currentCurve = &curve;
  if (easingMethod == EasingMethod::DoubleCurve)
    _currentCurve = towardsBegin ? &beginStateCurve : &endStateCurve;
}

float MBTweenBase::GetDeltaTime() const { return ignoreTimeScale ? frame::RealDelta() : frame::Delta(); }

float MBTweenBase::ElapsedFraction() const {
  return ScaledDuration() > 0 ? _currentTime / ScaledDuration() : 1;
}

}  // namespace ZUVududo
