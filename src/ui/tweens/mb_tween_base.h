#pragma once

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "ui/tweens/easing.h"

namespace ZUVududo {

enum class EasingMethod { None = 0, Curve = 1, EaseIn = 2, EaseOut = 3, EaseInOut = 4, DoubleCurve = 5 };
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// Drives one property between a begin and an end state. This class has the timing, easing, looping and
// events; a kind says how a factor from 0 to 1 maps onto its property. It runs while it is enabled.
// Templates make tweens with the functions of tween_setup.h.
class MBTweenBase : public Component {
 public:
  bool IsRunning() const { return IsEnabled() && _timeStepMultiplier != 0; }
  virtual bool IsInBeginState() const;
  virtual bool IsInEndState() const;

  // A tween that is running turns round where it is. Nothing is applied before the next frame.
  virtual void SetBeginState(float playDelay, float playDuration) { Play(-1, playDelay, playDuration); }
  virtual void SetEndState(float playDelay, float playDuration) { Play(1, playDelay, playDuration); }
  void SetBeginState() { SetBeginState(delay, duration); }
  void SetEndState() { SetEndState(delay, duration); }
  void SetBeginStateImmediately() { Jump(-1); }
  void SetEndStateImmediately() { Jump(1); }
  void Stop() { SetEnabled(false); }
  void Resume() { SetEnabled(true); }

  float GetTweenFactor(float time) const;
  float TweenFactor() const { return _tweenFactor; }
  float ScaledDuration() const { return duration * durationScale; }

  void OnCreated() override;
  void OnFrame() override;

  Action OnCompleteAction;  // At either end, also of a loop.
  bool playOnAwake = false;
  float duration = 0;
  float durationScale = 1;
  bool smooth = false;  // A play starts from the property's present value, in the kinds that can measure it.
  float delay = 0;
  EasingMethod easingMethod = EasingMethod::None;
  EasingType easingType = EasingType::Step;
  Curve curve = Ease::Linear;
  LoopType looping = LoopType::None;
  Curve beginStateCurve = Ease::Linear;
  Curve endStateCurve = Ease::Linear;
  bool ignoreTimeScale = false;
  Event<> OnEndStateSet;
  Event<> OnBeginStateSet;
  Event<> OnEndStateSetStarted;
  Event<> OnBeginStateSetStarted;

 protected:
  // Fills in the targets that the template left empty. Called once, on creation or at an earlier first use.
  virtual void ResolveTargets() {}
  // The factor that a play starts from, given the far end's.
  virtual float GetFactor(int startFactor) const { return static_cast<float>(startFactor); }
  virtual void UpdateTweenWithFactor(float /*factor*/) {}

  // For the shortcuts that reuse a component.
  void ClearArrivalListeners();

 private:
  void Prepare();
  void Play(int direction, float playDelay, float playDuration);
  void Jump(int direction);
  void Arrive(bool atEnd);
  void SetCurrentCurve(bool towardsBegin);
  float GetDeltaTime() const;
  float ElapsedFraction() const;

  float _tweenFactor = 0;
  float _currentTime = 0;
  float _currentDelay = 0;
  float _selectedDelay = 0;
  int _timeStepMultiplier = 0;  // +1 towards the end, -1 towards the begin, 0 before the first play.
  const Curve* _currentCurve = nullptr;
  bool _prepared = false;
};

}  // namespace ZUVududo
