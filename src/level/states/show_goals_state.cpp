/*
 * Presents the goals, then hands over to the pre-level boosters. OnEnter ties the command queue to
 * this level and starts the presentation, whose callback leads to FinishState; that unties the
 * queue, tells the gameplay and leaves.
 */
#include "level/states/show_goals_state.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "core/flow/command_queue.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"

using CommandQueue::GameplayCommandQueue;
using Orvalis::ServiceLocator;

void ShowGoalsState::OnEnter() {
  Global<GameplayCommandQueue>().SetDependencies(LevelSnapshot::Get(), Gameplay(), this);
  // A test level skips the presentation. The controller then stays null, which the reset in OnExit
  // accepts.
  if (!ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty())
    return FinishState();

  // From the unlock level on, the pre-level booster popup has shown the goals.
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  _gameplayPresentationController = MakeLevelPresentation(Gameplay());
  // With an unlock level of 8, level 7 passes true and level 8 false.
  _gameplayPresentationController->StartPresentation(
      level < ServiceLocator::GetService<PrelevelBoostersSystem>()->TunedPopUpUnlockLevel(),
      [this] { FinishState(); });
}

void ShowGoalsState::FinishState() {
  Global<GameplayCommandQueue>().UnsetDependencies();
  Gameplay().OnGoalPresentationRemoved();
  GoToShowingPreLevelBoosters();
}

void ShowGoalsState::GoToShowingPreLevelBoosters() {
  Leave(OnStartPlaying);
  // PlayingState looks for this value on entry to tell a new start from a return to play.
  GameplayStateVariable::Set(GameplayState::ShowingPreLevelBoosters);
}

void ShowGoalsState::OnExit() { _gameplayPresentationController.reset(); }
