#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace ComponentFSM {

class FsmState;

// A way out of a state.
struct FsmTransition {
  std::string TransitionEvent;
  Ref<FsmState> ToState;
};

// A state of an Fsm. The component is enabled exactly while it is the current state.
class FsmState : public Component {
 public:
  // Set in the scene. Of two transitions with the same event the first counts.
  void AddTransition(std::string transitionEvent, Ref<FsmState> toState);
  // Null if no transition has that event.
  const FsmTransition* GetTransitionState(const std::string& transitionEvent) const;

  void OnStateEnter();
  void OnStateExit();
  std::string OnStateUpdate() { return OnUpdate(); }

 protected:
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  // Once a frame. Returns the event of the transition to take, or an empty text to stay.
  virtual std::string OnUpdate() = 0;

 private:
  std::vector<FsmTransition> _transitions;
};

// A state machine whose states are the FsmState components on its node and below it.
class Fsm : public Component {
 public:
  // Set in the scene.
  void AddInitialState(int id, Ref<FsmState> state) { _initialStates[id] = state; }

  void StartFsm(int initialStateId);
  // The current state stays current, but is no longer asked.
  void StopFsm() { _running = false; }
  void CheckTransition(const std::string& transitionEvent);
  void Transition(const FsmTransition& transition) { ChangeState(transition.ToState); }
  void ChangeState(Ref<FsmState> nextState);
  Ref<FsmState> CurrentState() const { return _currentState; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  std::map<int, Ref<FsmState>> _initialStates;
  Ref<FsmState> _currentState;
  bool _running = false;
};

}  // namespace ComponentFSM
