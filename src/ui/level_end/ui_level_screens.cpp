/*
 * Passes the level's requests for screens on to the interface and keeps no state of its own.
 * Short-lived screens are opened and closed by their type, with the arguments handed to the
 * screen's Init. The won panel is opened through ScreenFactorySystem, the lose screen gets a
 * controller that the caller owns, and the cover is the shared ReloadingView.
 */
#include "ui/level_end/ui_level_screens.h"

#include "core/services/service_locator.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/lives/lives_system.h"
#include "live/screen_factory_system.h"
#include "ui/level_end/banner_screens.h"
#include "ui/level_end/level_won_screen.h"
#include "ui/level_end/lose_level_screen.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

void UiLevelScreens::ShowLastMoves(int moves, Action onEnded) {
  UiSystem::ShowScreen<LastMovesScreen>(
      [moves, onEnded](LastMovesScreen& screen) { screen.Init(moves, onEnded); });
}

void UiLevelScreens::CloseLastMoves() { UiSystem::CloseScreen<LastMovesScreen>(); }

void UiLevelScreens::ShowLastGoal(Action onEnded) {
  UiSystem::ShowScreen<LastGoalScreen>([onEnded](LastGoalScreen& screen) { screen.Init(onEnded); });
}

void UiLevelScreens::CloseLastGoal() { UiSystem::CloseScreen<LastGoalScreen>(); }

void UiLevelScreens::ShowTapToSkip() { UiSystem::ShowScreen<TapToSkipEndSequencePopup>(); }

void UiLevelScreens::CloseTapToSkip() { UiSystem::CloseScreen<TapToSkipEndSequencePopup>(); }

Vec3 UiLevelScreens::ScreenToInterface(Vec3 screen) { return UiSystem::ScreenToUi(screen); }

// The celebration is closed before `onEnded` runs, so the caller has no closing call to make,
// unlike with the last moves or the last goal.
void UiLevelScreens::Celebrate(Action onEnded) {
  UiSystem::CloseScreen("ShopScreen");
  UiSystem::ShowScreen<CelebrationScreen>([onEnded](CelebrationScreen& screen) {
    screen.Init([onEnded] {
      UiSystem::CloseScreen<CelebrationScreen>();
      CallIfSet(onEnded);
    });
  });
}

void UiLevelScreens::ShowWonPanel(const GoalList& goals, int level, int stars, Action onContinue) {
  ServiceLocator::GetService<ScreenFactorySystem>()->LevelWonScreen(goals, level, stars, onContinue);
}

void UiLevelScreens::HideWonPanel(Action onGone) { UiSystem::CloseScreen<LevelWonScreen>(std::move(onGone)); }

// The caller has to keep the controller until the player has retried or left, since the screen's
// callbacks are bound to it.
std::unique_ptr<LoseScreen> UiLevelScreens::MakeLoseScreen(LevelsBasedGameplay& gameplay) {
  return std::make_unique<LoseLevelScreenController>(gameplay, ServiceLocator::GetService<LivesSystem>());
}

// With the default arguments this is the animated spinner without the bar; the task completes when
// the spinner is fully in, or at once if there is no view.
Task<> UiLevelScreens::ShowCover() { return ReloadingView::ShowAsync(); }

void UiLevelScreens::HideCover() { ReloadingView::Hide(); }

void UiLevelScreens::RemoveAllScreens() { UiSystem::RemoveAllScreens(); }
