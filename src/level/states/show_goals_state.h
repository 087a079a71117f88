#pragma once

#include <memory>
#include <vector>

#include "board/boosters/prelevel_booster_presentation.h"
#include "level/states/app_state.h"

// What comes before play, in order: the goals, the queued gameplay commands, and the selected boosters.
class GameplayPresentationController : public Object {
 public:
  explicit GameplayPresentationController(LevelsBasedGameplay& gameplay) : _gameplay(gameplay) {}

  void StartPresentation(bool showGoalsUi, Action finishCallback);

 private:
  Task<> Present(bool showGoalsUi, Action finishCallback);
  Task<> ShowGoals();
  static Task<> ExecuteCommands();
  Task<> ShowPreLevelBoosters();
  std::vector<PrelevelBoosterPresentation::SlotInfo> GetBoosterSlotInfos() const;
  // What happens when the `amount`th booster lands.
  Action GetCallbackByAmount(int amount) const;

  Ref<LevelsBasedGameplay> _gameplay;
};

// Runs the presentation, at the start of every attempt.
class ShowGoalsState : public GameplayStateBase {
 public:
  static constexpr char OnStartPlaying[] = "OnStartPlaying";

 private:
  void OnEnter() override;
  void OnExit() override;
  void FinishState();

  std::unique_ptr<GameplayPresentationController> _gameplayPresentationController;
};
