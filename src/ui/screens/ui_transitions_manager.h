#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ui/screens/screen_entry_manager.h"

namespace UiPackage {

// One definition at work on one screen.
class UITransition {
 public:
  enum class Emode { In = 0, Out = 1 };

  // Begins it.
  UITransition(UiScreen& screen, std::shared_ptr<UiTransitionDef> def, Emode mode);

  void Update(float deltaTime);
  void ForceEnd() { _finished = true; }
  bool IsFinished() const { return _finished; }
  bool IsOwner(Ref<UiScreen> screen) const { return _screen == screen; }

 private:
  Ref<UiScreen> _screen;
  std::shared_ptr<UiTransitionDef> _def;
  float _remainingTime = 0;
  int64_t _firstFrame = 0;
  bool _finished = false;
};

// A request to bring a screen in or out, with the background if that must fade too.
struct TransitionEntry {
  ObjectId ScreenId;
  std::vector<Ref<UiScreen>> Screens;
  UITransition::Emode Mode = UITransition::Emode::In;
  Action StartCallback;
  Action EndCallback;
};

// Plays the requests one at a time, in the order they came. A screen takes no input while it moves.
class UITransitionsManager {
 public:
  // `start` and `end` may run inside the call, and may make requests of their own.
  void TransitionIn(const UiScreenEntry& entry, UiScreenBackground& background, Action start, Action end);
  void TransitionOut(const UiScreenEntry& entry, UiScreenBackground& background, Action start, Action end);
  // Finishes what is playing on the screen, and drops its waiting request unheard.
  void ForceEndTransitions(UiScreen& screen);
  void Update(float deltaTime);
  bool IsIdle() const { return !_playing && _transitionsToProcess.empty(); }

 private:
  void Transition(const UiScreenEntry& entry, UiScreenBackground& background, UITransition::Emode mode,
                  Action start, Action end);
  bool MergeWithWaiting(const TransitionEntry& request);
  void PlayWaiting();
  void ProcessTransitionEntry(TransitionEntry request);
  void SettleFinishedScreens();

  std::optional<TransitionEntry> _playing;
  // While the playing request's start action runs, it has no transitions yet and must not count as done.
  bool _beginning = false;
  std::vector<UITransition> _activeTransitions;
  std::deque<TransitionEntry> _transitionsToProcess;
};

}  // namespace UiPackage
