#pragma once

#include <vector>

#include "engine/async/task.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/states/level_presentation.h"
#include "ui/boosters/prelevel_booster_presentation.h"

class GoalsPresentationScreen;

// What comes before play, in order: the goals, the queued gameplay commands, and the selected boosters.
class GameplayPresentationController : public Object, public LevelPresentation {
 public:
  explicit GameplayPresentationController(LevelsBasedGameplay& gameplay) : _gameplay(gameplay) {}

  void StartPresentation(bool showGoalsUi, Action finishCallback) override;

 private:
  Task<> Present(bool showGoalsUi);
  Task<> ShowGoals();
  void InitGoalScreen(GoalsPresentationScreen& screen);
  // The goals' own clip has ended: they leave as they always do.
  void CloseGoalsAndShowPreLevelShooter();
  // The player has seen enough: they go at once.
  void InstantCloseGoalsAndShowPreLevelBoosters();
  static Task<> ExecuteCommands();
  Task<> ShowPreLevelBoosters();
  std::vector<PrelevelBoosterPresentation::SlotInfo> GetBoosterSlotInfos();
  // What happens when the `amount`th booster lands.
  Action GetCallbackByAmount(int amount);
  void PreLevelBoosterPresentation1();
  void PreLevelBoosterPresentation3();
  void PreLevelBoosterPresentation4();
  void CloseBoosterPresentationAndEnableShooter();
  void EnableShooterAndNotify() { CallIfSet(_finishCallback); }

  Ref<LevelsBasedGameplay> _gameplay;
  Ref<PrelevelBoosterPresentation> _preLevelBoosterPresentation;
  Action _finishCallback;
  Completion<> _goalsClosed;
  Completion<> _boostersLanded;
};
