/*
 * Once a frame the running machine updates its current state, which answers with an event name; a
 * matching transition leaves that state and enters the next. Entering enables the state's
 * component and leaving disables it.
 */
#include "core/flow/fsm.h"

#include "core/logging/log.h"
#include "core/logging/type_name.h"
#include "engine/scene/node.h"

namespace ComponentFSM {

void FsmState::AddTransition(std::string transitionEvent, Ref<FsmState> toState) {
  _transitions.push_back({std::move(transitionEvent), toState});
}

const FsmTransition* FsmState::GetTransitionState(const std::string& transitionEvent) const {
  const auto found = std::ranges::find(_transitions, transitionEvent, &FsmTransition::TransitionEvent);
  // Points into the list, so a later AddTransition may invalidate it.
  return found == _transitions.end() ? nullptr : &*found;
}

void FsmState::OnStateEnter() {
  BreadcrumbsLogger::Log("FsmState::OnStateEnter - Entering state " + TypeName(typeid(*this)));
  // Enabled first, so that OnEnter finds the component already on.
  SetEnabled(true);
  OnEnter();
}

void FsmState::OnStateExit() {
  BreadcrumbsLogger::Log("FsmState::OnStateExit - Exiting state " + TypeName(typeid(*this)));
  SetEnabled(false);
  OnExit();
}

void Fsm::OnCreated() {
  for (const Ref<FsmState>& state : GetNode().GetAllInChildren<FsmState>()) state->SetEnabled(false);
}

void Fsm::StartFsm(int initialStateId) {
  _running = true;
  // An unknown id changes no state, yet the machine counts as running.
  const auto initial = _initialStates.find(initialStateId);
  if (initial != _initialStates.end()) ChangeState(initial->second);
}

void Fsm::OnFrame() {
  if (_running && _currentState) CheckTransition(_currentState->OnStateUpdate());
}

void Fsm::CheckTransition(const std::string& transitionEvent) {
  if (transitionEvent.empty()) return;
  if (const FsmTransition* transition = _currentState->GetTransitionState(transitionEvent))
    Transition(*transition);
}

void Fsm::ChangeState(Ref<FsmState> nextState) {
  // CurrentState still gives the old state during its exit. A transition to the same state exits
  // and enters it again.
  if (_currentState) _currentState->OnStateExit();
  _currentState = nextState;
  _currentState->OnStateEnter();
}

}  // namespace ComponentFSM
