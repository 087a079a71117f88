#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

class Animator;

// The current state as an animator's callers and behaviours see it.
struct AnimatorStateInfo {
  std::string_view name;
  float length = 0;  // Of its clip, in seconds.
  // 1 is once through. It counts on in a loop and stops at 1 otherwise.
  float normalizedTime = 0;
};

// Code attached to a state. `OnStateUpdate` runs in every frame in which the state's clip advances,
// the last included. `OnStateExit` runs when another state takes over; not on a replay or a reset.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

// A named clip, the ways into it and where it leads. Every call returns the state, for chaining.
class AnimatorState {
 public:
  AnimatorState(Animator& animator, std::string_view name, Clip clip);

  // Entered, or restarted, when the trigger is set.
  AnimatorState& OnTrigger(std::string_view trigger);
  // Entered when the parameter changes so that it passes the test. (With `From`: whenever it passes.)
  AnimatorState& OnBool(std::string_view parameter, bool value = true);
  AnimatorState& OnInteger(std::string_view parameter, int value);
  AnimatorState& When(std::string_view parameter, std::function<bool(float value)> test);
  // These narrow the way in that was named last: only from those states; only once the current clip
  // has played through.
  AnimatorState& From(std::initializer_list<std::string_view> states);
  AnimatorState& AfterClip();

  // Goes on to that state when the clip has played through. Without it the last pose holds.
  AnimatorState& Then(std::string_view next);
  // Float parameters that multiply the speed, and that shift a loop by a fraction of its length.
  AnimatorState& SpeedParameter(std::string_view parameter);
  AnimatorState& OffsetParameter(std::string_view parameter);

  AnimatorState& OnEnter(std::function<void()> callback);
  AnimatorState& OnExit(std::function<void()> callback);
  template <class T, class... Arguments>
  AnimatorState& Behaviour(Arguments&&... arguments) {
    _behaviours.push_back(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    return *this;
  }

  const std::string& Name() const { return _name; }
  float Length() const { return _clip.Length(); }

 private:
  friend class Animator;

  Animator& _animator;
  std::string _name;
  Clip _clip;
  std::string _next;
  int _speedParameter = -1;
  int _offsetParameter = -1;
  std::vector<std::unique_ptr<StateBehaviour>> _behaviours;
};

// A state machine of clips. States and parameters go by their names; the first state is the default.
//
//   auto& animator = root.Add<Animator>();
//   animator.State("Hidden", Clip().Scale(panel, {{0, 0}}));
//   animator.State("Show", clips::PopIn(panel).Event(0.3f, *this,
//   &Popup::OnShown)).OnBool("visible").Then("Idle"); animator.State("Idle", clips::Pulse(button));
//   animator.State("Hide", clips::PopOut(panel)).OnBool("visible", false);
//   animator.State("Refuse", clips::Shake(panel)).OnTrigger("refuse").From({"Idle"}).Then("Idle");
//
// - Triggers, parameters and `Play` take effect before this frame is drawn, never inside the call.
// - A state that is left early jumps to its last pose, without its remaining events; what the next
//   state does not drive stays there.
// - Disabling the animator freezes it. Deactivating its node resets it, as `Rebind` does.
// - It costs nothing while its clip is over, or empty.
class Animator : public Component {
 public:
  AnimatorState& State(std::string_view name, Clip clip = {});
  // Gives a bool, integer or float parameter a default other than 0.
  void SetDefault(std::string_view parameter, float value);

  // A trigger stays set until a transition takes it. Setting a parameter that no state uses is harmless.
  void SetTrigger(std::string_view name) { SetFloat(name, 1); }
  void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  float GetFloat(std::string_view name) const;
  // Those that a state uses or that have a default.
  bool HasParameter(std::string_view name) const;
  std::vector<std::string> ParameterNames() const;

  // Starts a state, the current one too. An unknown name is logged.
  void Play(std::string_view state, float normalizedTime = 0);
  // Back to the default state and parameters, with what the clips have moved at rest again.
  void Rebind();
  // Advances by hand; `Update(0)` makes what was asked take effect now.
  void Update(float seconds);

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetIgnoresTimeScale(bool ignores) { _ignoresTimeScale = ignores; }

  AnimatorStateInfo CurrentState() const;
  bool IsInState(std::string_view name) const { return CurrentState().name == name; }
  // Whether a change of state is due that has not taken effect yet.
  bool IsInTransition() const;
  bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
  // 0 for an unknown state.
  float ClipLength(std::string_view state) const;
  // In the order they were added.
  const std::vector<std::unique_ptr<AnimatorState>>& States() const { return _states; }

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class AnimatorState;
  friend class AwakeAnimators;

  struct Parameter {
    std::string name;
    float value = 0;
    float defaultValue = 0;
    bool declared = false;
    uint64_t setAt = 0;  // Of several due transitions, the one asked for first goes first.
  };
  struct Transition {
    AnimatorState* to = nullptr;
    int parameter = 0;
    std::function<bool(float)> test;  // Empty for a trigger.
    std::vector<std::string> from;
    bool afterClip = false;
    bool changed = false;  // The parameter came to pass the test, and that has not been acted on.
  };

  AnimatorState* FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  int ParameterIndex(std::string_view name);
  int Declare(std::string_view parameter);
  Transition& LastWayInto(const AnimatorState& state);
  bool IsDue(const Transition& transition) const;
  int DueTransition() const;
  bool HasPlayedThrough() const;
  bool IsBusy() const;
  void Wake();
  bool TakeNextState();
  void Enter(AnimatorState& state, float normalizedTime);
  void Advance(float seconds);

  std::vector<std::unique_ptr<AnimatorState>> _states;
  std::vector<Parameter> _parameters;
  std::vector<Transition> _transitions;
  std::vector<AnimatorState*> _played;  // Since the last reset.
  AnimatorState* _current = nullptr;
  AnimatorState* _requested = nullptr;
  float _requestedTime = 0;
  double _time = 0;
  bool _justEntered = false;
  uint64_t _requests = 0;
  uint64_t _visit = 0;  // Changes with every entry and reset, which callbacks may cause.
  float _speed = 1;
  bool _ignoresTimeScale = false;
  bool _awake = false;
  bool _updating = false;
};
