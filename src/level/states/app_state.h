#pragma once

#include <string>

#include "core/flow/fsm.h"
#include "level/controller/levels_based_gameplay.h"

// A state of the app, which names its way out when its work is done. Its tasks, and the subscriptions given
// to OwnWhileActive, end when it is left.
class AppState : public ComponentFSM::FsmState {
 protected:
  void Leave(std::string transition) { _transition = std::move(transition); }

  void OnExit() override {}
  std::string OnUpdate() final { return std::exchange(_transition, {}); }

 private:
  void OnActivated() final { _transition.clear(); }
  void OnDeactivated() final { StopTasks(); }

  std::string _transition;
};

// A state on the way through a level.
class GameplayStateBase : public AppState {
 protected:
  // These throw while no level is loaded.
  static LevelsBasedGameplay& Gameplay() { return *LevelsBasedGameplay::Current(); }
  static int LevelNumber();
  static void PublishLevelFinished(bool isWin);
};
