#pragma once

#include <memory>
#include <vector>

#include "level/states/app_state.h"
#include "ui/boosters/prelevel_booster_presentation.h"

class GoalsPresentationScreen;

// What comes before play, in order: the goals, the queued gameplay commands, and the selected boosters.
class GameplayPresentationController : public Object {
 public:
  explicit GameplayPresentationController(LevelsBasedGameplay& gameplay) : _gameplay(gameplay) {}

  void StartPresentation(bool showGoalsUi, Action finishCallback);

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

// Runs the presentation, at the start of every attempt.
class ShowGoalsState : public GameplayStateBase {
 public:
  static constexpr char OnStartPlaying[] = "OnStartPlaying";

 private:
  void OnEnter() override;
  void OnExit() override;
  void FinishState();
  void GoToShowingPreLevelBoosters();

  std::unique_ptr<GameplayPresentationController> _gameplayPresentationController;
};
