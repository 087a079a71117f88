#pragma once

#include <memory>
#include <vector>

#include "level/states/app_state.h"
#include "level/states/level_presentation.h"

// Runs the presentation, at the start of every attempt.
class ShowGoalsState : public GameplayStateBase {
 public:
  static constexpr char OnStartPlaying[] = "OnStartPlaying";

 private:
  void OnEnter() override;
  void OnExit() override;
  void FinishState();
  void GoToShowingPreLevelBoosters();

  std::unique_ptr<LevelPresentation> _gameplayPresentationController;
};
