/*
 * Runs what precedes play as one coroutine that awaits each step before the next and finally calls
 * the finish callback. The screens answer through callbacks, and the two Completion members turn
 * those answers into something the coroutine can wait for. The callbacks handed to the screens are
 * tied to this controller by WhileAlive, because a screen may answer at a time when the controller
 * is gone.
 */
#include "ui/goals/gameplay_presentation_controller.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "board/launcher/shooter.h"
#include "board/launcher/tube_shooter_animation_handler.h"
#include "core/flow/command_queue.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "core/utils/while_alive.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/goals/goals_system.h"
#include "ui/goals/goals_presentation_screen.h"
#include "ui/screens/ui_system.h"

using CommandQueue::GameplayCommandQueue;
using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

void GameplayPresentationController::StartPresentation(bool showGoalsUi, Action finishCallback) {
  // Stored before the start, because the coroutine's last step reads the member.
  _finishCallback = std::move(finishCallback);
  Start(Present(showGoalsUi));
}

Task<> GameplayPresentationController::Present(bool showGoalsUi) {
  if (showGoalsUi) co_await ShowGoals();
  co_await ExecuteCommands();
  co_await ShowPreLevelBoosters();
  EnableShooterAndNotify();
}

Task<> GameplayPresentationController::ShowGoals() {
  // A fresh completion for each run, set before the screen exists: one already completed by an
  // earlier run would not hold the await below.
  _goalsClosed = {};
  UiSystem::ShowScreen<GoalsPresentationScreen>(
      WhileAlive(this, &GameplayPresentationController::InitGoalScreen));
  GameplayStateVariable::Set(GameplayState::ShowingGoals);
  co_await _goalsClosed;
}

void GameplayPresentationController::InitGoalScreen(GoalsPresentationScreen& screen) {
  screen.Init(_gameplay->GetGoalsSystem().CurrentGoals(),
              WhileAlive(this, &GameplayPresentationController::CloseGoalsAndShowPreLevelShooter),
              WhileAlive(this, &GameplayPresentationController::InstantCloseGoalsAndShowPreLevelBoosters));
}

void GameplayPresentationController::CloseGoalsAndShowPreLevelShooter() {
  // The lambda keeps its own copy of the completion, which shares its state with the member, so it
  // needs no access to the controller. The coroutine goes on when the screen reports that it has
  // closed.
  UiSystem::CloseScreen<GoalsPresentationScreen>([closed = _goalsClosed] { closed.Complete(); });
}

void GameplayPresentationController::InstantCloseGoalsAndShowPreLevelBoosters() {
  // This way of closing takes no callback, so the completion follows directly. Both ways of
  // closing release the same await in ShowGoals.
  UiSystem::InstantCloseScreen<GoalsPresentationScreen>();
  _goalsClosed.Complete();
}

Task<> GameplayPresentationController::ExecuteCommands() {
  Completion<> done;
  Global<GameplayCommandQueue>().ExecuteCommandsRoutine([done] { done.Complete(); });
  co_await done;
}

Task<> GameplayPresentationController::ShowPreLevelBoosters() {
  // The state is set before the check, so the game enters it even if no booster is selected and
  // the step ends at once.
  GameplayStateVariable::Set(GameplayState::ShowingPreLevelBoosters);
  if (!ServiceLocator::GetService<PrelevelBoostersSystem>()->AreSelectedBoosters()) co_return;

  _boostersLanded = {};
  _preLevelBoosterPresentation = UiSystem::ShowScreen<PrelevelBoosterPresentation>();
  // The flights head for the moves counter, whose position is read once, here.
  _preLevelBoosterPresentation->Init(
      GetBoosterSlotInfos(), _gameplay->GetHudController().GetMovesUITransform()->Position(),
      WhileAlive(this, &GameplayPresentationController::CloseBoosterPresentationAndEnableShooter));
  co_await _boostersLanded;
}

void GameplayPresentationController::CloseBoosterPresentationAndEnableShooter() {
  UiSystem::CloseScreen<PrelevelBoosterPresentation>([landed = _boostersLanded] { landed.Complete(); });
}

std::vector<PrelevelBoosterPresentation::SlotInfo> GameplayPresentationController::GetBoosterSlotInfos() {
  const auto boosters = ServiceLocator::GetService<PrelevelBoostersSystem>();
  std::vector<PrelevelBoosterPresentation::SlotInfo> slots;
  // The order is that of the settings, not of selection. With only the second and fourth kinds
  // selected, they become landings 1 and 2.
  for (const PreLevelBoosterDef& booster : PreLevelBoosterSettings::Instance().PreLevelBoosters()) {
    if (!boosters->IsSelected(booster.Type())) continue;
    const ERewardType reward =
        PreLevelBoosterDef::GetRewardFromPreLevelBooster(booster.Type(), /*timed=*/false);
    // The size is read before the new entry is added, so the first booster gets 1.
    slots.push_back({GameData::Get().GetIconRewardsData().GetIconByType(reward),
                     GetCallbackByAmount(static_cast<int>(slots.size()) + 1)});
  }
  return slots;
}

Action GameplayPresentationController::GetCallbackByAmount(int amount) {
  // The first two landings share one tube animation, the third has another, and the fourth only
  // punches the moves counter. Any other number gives an empty action, which the presentation
  // skips.
  switch (amount) {
    case 1:
    case 2: return WhileAlive(this, &GameplayPresentationController::PreLevelBoosterPresentation1);
    case 3: return WhileAlive(this, &GameplayPresentationController::PreLevelBoosterPresentation3);
    case 4: return WhileAlive(this, &GameplayPresentationController::PreLevelBoosterPresentation4);
    default: return nullptr;
  }
}

void GameplayPresentationController::PreLevelBoosterPresentation1() {
  _gameplay->GetShooter()->TubeAnimator().PreLevelBoosterPresentation1();
  // The fourth landing's method doubles as the common part: the other landings call it too, so
  // each one punches the counter.
  PreLevelBoosterPresentation4();
}

void GameplayPresentationController::PreLevelBoosterPresentation3() {
  _gameplay->GetShooter()->TubeAnimator().PreLevelBoosterPresentation2();
  PreLevelBoosterPresentation4();
}

void GameplayPresentationController::PreLevelBoosterPresentation4() {
  _gameplay->GetHudController().PunchMoves();
}
