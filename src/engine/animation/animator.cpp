/*
 * Drives a state machine of clips in two steps: setters and `Play` record what is wanted and wake
 * the animator, and `Update` acts on it by taking due changes of state, advancing the current clip
 * and taking the changes this brings about. A shared list updates the awake animators and drops
 * those with nothing left to do. Callbacks run in the middle of an update and may reset the
 * animator, so `_visit` counts entries and resets, and `Enter` and `Advance` compare it after
 * calling out.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/node.h"

namespace {

// Bounds a frame's changes of state, in case states lead round in a circle that takes no time.
constexpr int kMostTransitionsAtOnce = 8;

// Room for the states, ways and parameters of a typical animator at once, such as a ball's seven states,
// rather than a grow at a time.
constexpr size_t kFewStates = 8;

class CallbackBehaviour : public StateBehaviour {
 public:
  CallbackBehaviour(std::function<void()> enter, std::function<void()> exit)
      : _enter(std::move(enter)), _exit(std::move(exit)) {}

  void OnStateEnter(Animator&, const AnimatorStateInfo&) override {
    if (_enter) _enter();
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override {
    if (_exit) _exit();
  }

 private:
  std::function<void()> _enter;
  std::function<void()> _exit;
};

void Tell(const std::vector<std::unique_ptr<StateBehaviour>>& behaviours,
          void (StateBehaviour::*hook)(Animator&, const AnimatorStateInfo&), Animator& animator) {
  if (behaviours.empty()) return;
  const AnimatorStateInfo info = animator.CurrentState();
  for (const auto& behaviour : behaviours) Guarded([&] { ((*behaviour).*hook)(animator, info); });
}

}  // namespace

// The animators that have something to do. The others are not visited at all.
class AwakeAnimators {
 public:
  void Add(Animator& animator) { _animators.emplace_back(animator); }

 private:
  void Advance() {
    // By index: callbacks wake more animators.
    for (size_t i = 0; i < _animators.size(); ++i) {
      Animator* animator = _animators[i].Get();
      if (!animator || !animator->IsLive()) continue;
      Guarded([&] { animator->Update(animator->_ignoresTimeScale ? frame::RealDelta() : frame::Delta()); });
    }
    // Clearing `_awake` along with the removal lets a later `Wake` add the animator again. One
    // that was switched off counts as not busy and goes too, until its activation wakes it.
    std::erase_if(_animators, [](const Ref<Animator>& animator) {
      if (animator) animator->_awake = animator->IsBusy();
      return !animator || !animator->_awake;
    });
  }

  // What was asked for after the animators' turn must not be drawn in the old pose.
  void CatchUp() {
    for (size_t i = 0; i < _animators.size(); ++i) {
      Animator* animator = _animators[i].Get();
      // An update of 0 seconds takes the change without moving the clip on a second time in the
      // frame.
      if (animator && animator->IsLive() && animator->IsInTransition()) Guarded([&] { animator->Update(0); });
    }
  }

  std::vector<Ref<Animator>> _animators;
  Subscription _advance = frame::On(Phase::Animation, [this] { Advance(); });
  Subscription _catchUp = frame::On(Phase::Layout, [this] { CatchUp(); });
};

AnimatorState::AnimatorState(Animator& animator, std::string_view name, Clip clip)
    : _animator(animator), _name(name), _clip(std::move(clip)) {}

// The empty test marks a trigger: `IsDue` then looks for a value other than 0, and `TakeNextState`
// puts it back to 0.
AnimatorState& AnimatorState::OnTrigger(std::string_view trigger) { return When(trigger, nullptr); }

AnimatorState& AnimatorState::OnBool(std::string_view parameter, bool value) {
  // Every value but 0 counts as true, so 0.5 passes for true.
  return When(parameter, [value](float now) { return (now != 0) == value; });
}

AnimatorState& AnimatorState::OnInteger(std::string_view parameter, int value) {
  return When(parameter, [value](float now) { return static_cast<int>(now) == value; });
}

AnimatorState& AnimatorState::When(std::string_view parameter, std::function<bool(float)> test) {
  if (_animator._transitions.empty()) _animator._transitions.reserve(kFewStates);
  // The parameter is kept by index, which stays good when the vector grows. `changed` starts out
  // false, so a default that already passes the test does not enter the state from anywhere by
  // itself.
  _animator._transitions.push_back({this, _animator.Declare(parameter), std::move(test)});
  return *this;
}

AnimatorState& AnimatorState::From(std::initializer_list<std::string_view> states) {
  _animator.LastWayInto(*this).from.assign(states.begin(), states.end());
  return *this;
}

AnimatorState& AnimatorState::AfterClip() {
  _animator.LastWayInto(*this).afterClip = true;
  return *this;
}

AnimatorState& AnimatorState::Then(std::string_view next) {
  _next = next;
  return *this;
}

AnimatorState& AnimatorState::SpeedParameter(std::string_view parameter) {
  // A new parameter would read 0 and stop the clip, hence the default of 1. One that is already
  // declared keeps its default; one that was merely set before has its value replaced by 1.
  if (!_animator.HasParameter(parameter)) _animator.SetDefault(parameter, 1);
  _speedParameter = _animator.Declare(parameter);
  return *this;
}

AnimatorState& AnimatorState::OffsetParameter(std::string_view parameter) {
  _offsetParameter = _animator.Declare(parameter);
  return *this;
}

AnimatorState& AnimatorState::OnEnter(std::function<void()> callback) {
  return Behaviour<CallbackBehaviour>(std::move(callback), nullptr);
}

AnimatorState& AnimatorState::OnExit(std::function<void()> callback) {
  return Behaviour<CallbackBehaviour>(nullptr, std::move(callback));
}

// States are held by pointer, so the returned reference and the pointers in transitions stay good
// while the vector grows. Of two states with one name, lookups find the first.
AnimatorState& Animator::State(std::string_view name, Clip clip) {
  if (_states.empty()) _states.reserve(kFewStates);
  _states.push_back(std::make_unique<AnimatorState>(*this, name, std::move(clip)));
  Wake();
  return *_states.back();
}

void Animator::SetDefault(std::string_view name, float value) {
  Parameter& parameter = _parameters[Declare(name)];
  parameter.value = value;
  parameter.defaultValue = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = ParameterIndex(name);
  const float before = std::exchange(_parameters[index].value, value);
  _parameters[index].setAt = ++_requests;
  // What counts for a test is the step from failing to passing: going from 0 to 1 marks an
  // `OnBool` way, another 1 leaves the mark alone, and 0 takes it back if nothing has acted on it.
  // A step made while its state is already current does not count.
  for (Transition& transition : _transitions) {
    if (transition.parameter != index || !transition.test) continue;
    const bool cameToPass = !transition.test(before) && transition.to != _current;
    transition.changed = transition.test(value) && (transition.changed || cameToPass);
  }
  Wake();
}

float Animator::GetFloat(std::string_view name) const {
  const int index = FindParameter(name);
  return index < 0 ? 0 : _parameters[index].value;
}

bool Animator::HasParameter(std::string_view name) const {
  const int index = FindParameter(name);
  return index >= 0 && _parameters[index].declared;
}

std::vector<std::string> Animator::ParameterNames() const {
  std::vector<std::string> names;
  for (const Parameter& parameter : _parameters) {
    if (parameter.declared) names.push_back(parameter.name);
  }
  return names;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  AnimatorState* found = FindState(state);
  if (!found) return logging::Warning("The animator of {} has no state \"{}\"", GetNode().Path(), state);
  // A later request before the update replaces this one, and `TakeNextState` puts it before due
  // transitions, which are then judged from the new state.
  _requested = found;
  _requestedTime = normalizedTime;
  Wake();
}

void Animator::Rebind() {
  ++_visit;
  _current = nullptr;
  _requested = nullptr;
  _time = 0;
  for (Parameter& parameter : _parameters) parameter.value = parameter.defaultValue;
  for (Transition& transition : _transitions) transition.changed = false;
  // The list is emptied before the clips are restored, since a setter may deactivate the node and
  // so lead back into this method.
  for (AnimatorState* state : std::exchange(_played, {})) state->_clip.Restore(GetNode());
  Wake();
}

void Animator::Update(float seconds) {
  if (_states.empty() || _updating) return;
  _updating = true;
  const bool wasLive = IsLive();
  // A callback that switches a live animator off stops the steps that would follow. An animator
  // that was not live to begin with can still be driven by hand.
  const auto running = [&] { return IsLive() || !wasLive; };
  int transitions = 0;
  while (running() && transitions++ < kMostTransitionsAtOnce && TakeNextState()) {
  }
  // Changes already due come first, so that the time goes to the new state. Those that arise from
  // advancing follow with 0 seconds, which applies the new state's opening pose within the same
  // update.
  if (running()) Advance(seconds);
  while (running() && transitions++ < kMostTransitionsAtOnce && TakeNextState()) Advance(0);
  _updating = false;
}

AnimatorStateInfo Animator::CurrentState() const {
  if (_states.empty()) return {};
  if (!_current) return {_states.front()->_name, _states.front()->Length(), 0};
  const float length = _current->Length();
  return {_current->_name, length, length > 0 ? static_cast<float>(_time / length) : 1};
}

bool Animator::IsInTransition() const {
  if (_states.empty()) return false;
  // Asks what `TakeNextState` asks, without acting on it. The check for no current state has to
  // come first, as the later ones read that state.
  return !_current || _requested || DueTransition() >= 0 || (!_current->_next.empty() && HasPlayedThrough());
}

float Animator::ClipLength(std::string_view name) const {
  const AnimatorState* state = FindState(name);
  return state ? state->Length() : 0;
}

void Animator::OnActivated() { Wake(); }

void Animator::OnDeactivated() {
  // Disabling only the component leaves the node active and so keeps the state. A node that is
  // being destroyed is not reset, so no clip is restored on its behalf.
  if (!GetNode().IsActive() && !GetNode().IsBeingDestroyed()) Rebind();
}

AnimatorState* Animator::FindState(std::string_view name) const {
  const auto found = std::ranges::find_if(_states, [&](const auto& state) { return state->_name == name; });
  return found == _states.end() ? nullptr : found->get();
}

int Animator::FindParameter(std::string_view name) const {
  const auto found = std::ranges::find(_parameters, name, &Parameter::name);
  return found == _parameters.end() ? -1 : static_cast<int>(found - _parameters.begin());
}

int Animator::ParameterIndex(std::string_view name) {
  if (const int index = FindParameter(name); index >= 0) return index;
  if (_parameters.empty()) _parameters.reserve(kFewStates);
  _parameters.push_back({std::string(name)});
  return static_cast<int>(_parameters.size()) - 1;
}

int Animator::Declare(std::string_view parameter) {
  const int index = ParameterIndex(parameter);
  _parameters[index].declared = true;
  return index;
}

Animator::Transition& Animator::LastWayInto(const AnimatorState& state) {
  if (_transitions.empty() || _transitions.back().to != &state) {
    throw std::logic_error("Name a way into the state \"" + state._name + "\" before narrowing it");
  }
  return _transitions.back();
}

bool Animator::IsDue(const Transition& transition) const {
  const float value = _parameters[transition.parameter].value;
  // Without `From`, the value must have newly come to pass the test, or the state would be entered
  // again and again while the value stays. With `From`, passing now is enough.
  const bool fromAnywhere = transition.from.empty();
  if (!transition.test) {
    if (value == 0) return false;
  } else if (fromAnywhere ? !transition.changed : !transition.test(value)) {
    return false;
  }
  if (transition.afterClip && !HasPlayedThrough()) return false;
  return fromAnywhere || std::ranges::count(transition.from, _current->_name) > 0;
}

int Animator::DueTransition() const {
  const auto askedAt = [&](int index) { return _parameters[_transitions[index].parameter].setAt; };
  int first = -1;
  for (int index = 0; index < std::ssize(_transitions); ++index) {
    // The strict comparison leaves a tie, as between two ways on one parameter, to the one
    // declared first.
    if (IsDue(_transitions[index]) && (first < 0 || askedAt(index) < askedAt(first))) first = index;
  }
  return first;
}

// False until the first `Advance` after an entry, so that even a clip of length 0 has its pose
// applied. For a loop it turns true after one round, which is when `Then` and `AfterClip` take
// effect.
bool Animator::HasPlayedThrough() const { return !_justEntered && _time >= _current->Length(); }

bool Animator::IsBusy() const {
  if (!IsLive() || _states.empty()) return false;
  return IsInTransition() || _current->_clip.Loops() || !HasPlayedThrough();
}

void Animator::Wake() {
  if (_awake || !IsLive()) return;
  _awake = true;
  Global<AwakeAnimators>().Add(*this);
}

bool Animator::TakeNextState() {
  if (!_current) {
    Enter(*_states.front(), 0);
  } else if (_requested) {
    Enter(*std::exchange(_requested, nullptr), _requestedTime);
  } else if (const int due = DueTransition(); due >= 0) {
    Transition& transition = _transitions[due];
    transition.changed = false;
    // The trigger is used up before the entry, so that a callback which sets it again is not
    // undone.
    if (!transition.test) _parameters[transition.parameter].value = 0;
    Enter(*transition.to, 0);
  } else if (!_current->_next.empty() && HasPlayedThrough()) {
    AnimatorState* next = FindState(_current->_next);
    if (!next) {
      // Taking the name out while reporting it keeps the fault from coming back in every update.
      logging::Fault(
          std::make_exception_ptr(std::logic_error("No state " + std::exchange(_current->_next, {}))));
      return false;
    }
    Enter(*next, 0);
  } else {
    return false;
  }
  return true;
}

void Animator::Enter(AnimatorState& state, float normalizedTime) {
  const uint64_t visit = ++_visit;
  if (AnimatorState* left = _current; left && left != &state) {
    // `_current` is still the state being left, so the exit hook is told about that one. A clip
    // without a loop that has played through already stands in its last pose.
    if (left->_clip.Loops() || !HasPlayedThrough()) Guarded([&] { left->_clip.Finish(GetNode()); });
    Tell(left->_behaviours, &StateBehaviour::OnStateExit, *this);
    // The exit hook has reset the animator, and going on would undo that.
    if (visit != _visit) return;
  }
  _current = &state;
  _time = double{normalizedTime} * state.Length();
  _justEntered = true;
  if (std::ranges::count(_played, &state) == 0) _played.push_back(&state);
  Tell(state._behaviours, &StateBehaviour::OnStateEnter, *this);
}

void Animator::Advance(float seconds) {
  if (!_current || (HasPlayedThrough() && !_current->_clip.Loops())) return;
  const AnimatorState& state = *_current;
  const Clip& clip = state._clip;
  if (!clip.Loops() && seconds > 0) frame::MarkLively();
  const auto valueOr = [&](int parameter, float none) {
    return parameter < 0 ? none : _parameters[parameter].value;
  };

  // `EventsBetween` leaves out its lower end, so a fresh start at 0 counts from -1 to take in
  // events at 0. A start further in, say at 1 second, skips events at exactly that moment.
  const double from = std::exchange(_justEntered, false) && _time == 0 ? -1 : _time;
  _time = std::max(0.0, _time + seconds * _speed * valueOr(state._speedParameter, 1));
  if (!clip.Loops()) _time = std::min<double>(_time, clip.Length());
  // The offset moves the pose of a loop but not its events: with 0.25 on a 2 second clip, 1.8
  // becomes 2.3 and shows the pose at 0.3.
  const double shifted = _time + valueOr(state._offsetParameter, 0) * clip.Length();
  const double poseTime = clip.Loops() ? std::fmod(shifted, clip.Length()) : _time;

  // Gathered first: a track or an event may deactivate the node, which resets everything here.
  const auto events = clip.EventsBetween(from, _time);
  const uint64_t visit = _visit;
  Guarded([&] { clip.Apply(static_cast<float>(poseTime)); });
  for (const auto& event : events) Guarded(event);
  // After a reset by a setter or an event, `state` is no longer current and hears of no update,
  // though the gathered events have all had their turn.
  if (visit == _visit) Tell(state._behaviours, &StateBehaviour::OnStateUpdate, *this);
}
