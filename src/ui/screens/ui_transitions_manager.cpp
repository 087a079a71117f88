/*
 * Queues requests to bring screens in or out and plays them one after another. A new request is
 * first matched against one waiting for the same screen; failing that it joins the queue, and
 * begins at once if nothing is playing. Playing runs the start action and sets one transition
 * going per screen and definition; updates then wear these down until none is left, and the end
 * action runs. Settling a request starts the next, so several without transitions can pass within
 * a single call.
 */
#include "ui/screens/ui_transitions_manager.h"

#include "engine/engine.h"

namespace UiPackage {

using Emode = UITransition::Emode;

// The clock starts in the following frame, so the delta of the frame that made the transition is
// not taken off its time.
UITransition::UITransition(UiScreen& screen, std::shared_ptr<UiTransitionDef> def, Emode mode)
    : _screen(screen), _def(std::move(def)), _firstFrame(frame::Count() + 1) {
  mode == Emode::In ? _def->PerformTransitionIn(screen) : _def->PerformTransitionOut(screen);
  _remainingTime = _def->Duration();
}

void UITransition::Update(float deltaTime) {
  if (_finished || frame::Count() < _firstFrame) return;
  _remainingTime -= deltaTime;
  // A screen that is gone finishes its transition too, or the queue would wait out the rest of its
  // time.
  _finished = _remainingTime <= 0 || !_screen;
  if (_screen) _def->ApplyTransition(_remainingTime, *_screen);
}

void UITransitionsManager::TransitionIn(const UiScreenEntry& entry, UiScreenBackground& background,
                                        Action start, Action end) {
  Transition(entry, background, Emode::In, std::move(start), std::move(end));
}

void UITransitionsManager::TransitionOut(const UiScreenEntry& entry, UiScreenBackground& background,
                                         Action start, Action end) {
  Transition(entry, background, Emode::Out, std::move(start), std::move(end));
}

void UITransitionsManager::Transition(const UiScreenEntry& entry, UiScreenBackground& background, Emode mode,
                                      Action start, Action end) {
  TransitionEntry request{entry.Screen.Id(), {}, mode, std::move(start), std::move(end)};
  // Without transitions the screen list stays empty: the request still takes its turn, but ends
  // right after its start action.
  if (!entry.IgnoreTransitions) {
    request.Screens.push_back(entry.Screen);
    if (entry.Screen->UsesBlackAlphaBackground() && !background.IsUsedByAnyScreen()) {
      request.Screens.emplace_back(background);
    }
  }
  if (MergeWithWaiting(request)) return;
  _transitionsToProcess.push_back(std::move(request));
  PlayWaiting();
}

// A screen has one waiting request at most. Whatever becomes of the two, the screen must end up as the later
// one wants it, or a closed screen would never be released and its caller never told.
bool UITransitionsManager::MergeWithWaiting(const TransitionEntry& request) {
  // The playing request has already left this queue, so closing a screen that is still coming in
  // waits behind it instead of merging.
  const auto waiting = std::ranges::find(_transitionsToProcess, request.ScreenId, &TransitionEntry::ScreenId);
  if (waiting == _transitionsToProcess.end()) return false;
  if (waiting->Mode != request.Mode) {
    // Erased before the actions run, since they may make requests that change the queue and
    // invalidate the iterator.
    _transitionsToProcess.erase(waiting);
    CallIfSet(request.StartCallback);
    CallIfSet(request.EndCallback);
  } else if (request.Mode == Emode::Out) {
    waiting->EndCallback = request.EndCallback;
  }
  return true;
}

void UITransitionsManager::PlayWaiting() {
  if (_playing || _transitionsToProcess.empty()) return;
  TransitionEntry request = std::move(_transitionsToProcess.front());
  _transitionsToProcess.pop_front();
  ProcessTransitionEntry(std::move(request));
}

void UITransitionsManager::ProcessTransitionEntry(TransitionEntry request) {
  // Set before the start action, so that requests made in it wait their turn.
  _playing = request;
  _beginning = true;
  Guarded([&] { CallIfSet(request.StartCallback); });
  for (const Ref<UiScreen>& screen : request.Screens) {
    if (!screen) continue;
    screen->DisableInput();
    for (const auto& def : screen->Transitions()) {
      Guarded([&] { _activeTransitions.emplace_back(*screen, def, request.Mode); });
    }
  }
  _beginning = false;
  SettleFinishedScreens();
}

void UITransitionsManager::SettleFinishedScreens() {
  if (!_playing || _beginning) return;
  std::erase_if(_activeTransitions, [](const UITransition& transition) { return transition.IsFinished(); });
  // A screen with definitions of 0.3 and 0.5 seconds stays listed until the longer one is over.
  std::erase_if(_playing->Screens, [this](const Ref<UiScreen>& screen) {
    const auto movesIt = [&](const UITransition& transition) { return transition.IsOwner(screen); };
    if (std::ranges::any_of(_activeTransitions, movesIt)) return false;
    if (screen && _playing->Mode == Emode::In) screen->EnableInput();
    return true;
  });
  if (!_playing->Screens.empty()) return;

  // Cleared before the end action runs, so a request made there can begin at once; PlayWaiting
  // then finds it playing and does nothing.
  const Action end = std::exchange(_playing, std::nullopt)->EndCallback;
  Guarded([&] { CallIfSet(end); });
  PlayWaiting();
}

void UITransitionsManager::ForceEndTransitions(UiScreen& screen) {
  std::erase_if(_transitionsToProcess,
                [&](const TransitionEntry& request) { return request.ScreenId == screen.GetObjectId(); });
  for (UITransition& transition : _activeTransitions) {
    if (transition.IsOwner(screen)) transition.ForceEnd();
  }
  SettleFinishedScreens();
}

void UITransitionsManager::Update(float deltaTime) {
  for (UITransition& transition : _activeTransitions) transition.Update(deltaTime);
  SettleFinishedScreens();
}

}  // namespace UiPackage
