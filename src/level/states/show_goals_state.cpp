#include "level/states/show_goals_state.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "board/launcher/shooter.h"
#include "board/launcher/tube_shooter_animation_handler.h"
#include "core/flow/command_queue.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/goals/goals_system.h"
#include "ui/goals/goals_presentation_screen.h"
#include "ui/screens/ui_system.h"

using CommandQueue::GameplayCommandQueue;
using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

void GameplayPresentationController::StartPresentation(bool showGoalsUi, Action finishCallback) {
  Start(Present(showGoalsUi, std::move(finishCallback)));
}

Task<> GameplayPresentationController::Present(bool showGoalsUi, Action finishCallback) {
  if (showGoalsUi) co_await ShowGoals();
  co_await ExecuteCommands();
  co_await ShowPreLevelBoosters();
  CallIfSet(finishCallback);
}

Task<> GameplayPresentationController::ShowGoals() {
  Completion<> removed;
  UiSystem::ShowScreen<GoalsPresentationScreen>([&](GoalsPresentationScreen& screen) {
    screen.Init(_gameplay->GetGoalsSystem().CurrentGoals(), [removed] {
      UiSystem::CloseScreen<GoalsPresentationScreen>([removed] { removed.Complete(); });
    });
  });
  GameplayStateVariable::Set(GameplayState::ShowingGoals);
  co_await removed;
}

Task<> GameplayPresentationController::ExecuteCommands() {
  Completion<> done;
  Global<GameplayCommandQueue>().ExecuteCommandsRoutine([done] { done.Complete(); });
  co_await done;
}

Task<> GameplayPresentationController::ShowPreLevelBoosters() {
  GameplayStateVariable::Set(GameplayState::ShowingPreLevelBoosters);
  if (!ServiceLocator::GetService<PrelevelBoostersSystem>()->AreSelectedBoosters()) co_return;

  Completion<> removed;
  UiSystem::ShowScreen<PrelevelBoosterPresentation>()->Init(
      GetBoosterSlotInfos(), _gameplay->GetHudController().GetMovesUITransform()->Position(),
      [removed] { UiSystem::CloseScreen<PrelevelBoosterPresentation>([removed] { removed.Complete(); }); });
  co_await removed;
}

std::vector<PrelevelBoosterPresentation::SlotInfo> GameplayPresentationController::GetBoosterSlotInfos()
    const {
  const auto boosters = ServiceLocator::GetService<PrelevelBoostersSystem>();
  std::vector<PrelevelBoosterPresentation::SlotInfo> slots;
  for (const PreLevelBoosterDef& booster : boosters->PreLevelBoosterDefs()) {
    if (!boosters->IsSelected(booster.Type())) continue;
    const ERewardType reward =
        PreLevelBoosterDef::GetRewardFromPreLevelBooster(booster.Type(), /*timed=*/false);
    slots.push_back({GameData::Get().GetIconRewardsData().GetIconByType(reward),
                     GetCallbackByAmount(static_cast<int>(slots.size()) + 1)});
  }
  return slots;
}

Action GameplayPresentationController::GetCallbackByAmount(int amount) const {
  if (amount < 1 || amount > 4) return nullptr;
  return [gameplay = _gameplay, amount] {
    TubeShooterAnimationHandler& tube = gameplay->GetShooter()->TubeAnimator();
    if (amount < 3) tube.PreLevelBoosterPresentation1();
    if (amount == 3) tube.PreLevelBoosterPresentation2();
    gameplay->GetHudController().GetMovesUiController().SetPunchEffect();
  };
}

void ShowGoalsState::OnEnter() {
  Global<GameplayCommandQueue>().SetDependencies(LevelSnapshot::Get(), Gameplay(), this);
  if (!ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty())
    return FinishState();

  // From the unlock level on, the pre-level booster popup has shown the goals.
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  _gameplayPresentationController = std::make_unique<GameplayPresentationController>(Gameplay());
  _gameplayPresentationController->StartPresentation(
      level < PreLevelBoosterSettings::Instance().UnlockLevel(), [this] { FinishState(); });
}

void ShowGoalsState::FinishState() {
  Global<GameplayCommandQueue>().UnsetDependencies();
  Gameplay().OnGoalPresentationRemoved();
  Leave(OnStartPlaying);
  GameplayStateVariable::Set(GameplayState::ShowingPreLevelBoosters);
}

void ShowGoalsState::OnExit() { _gameplayPresentationController.reset(); }
