/*
 * Connects the level and input code to the interface, then registers the screens and widgets.
 * Level code reaches the interface through the callbacks and the object handed over here, so it
 * needs no knowledge of the classes behind them. Screens go through RegisterScreen, smaller
 * widgets through templates::Register, and some groups through a function of their own.
 */
#include "ui/ui_templates.h"

#include "board/input/gameplay_input.h"
#include "engine/engine.h"
#include "level/controller/level_tutorials_maker.h"
#include "ui/boosters/booster_selected_controller.h"
#include "ui/boosters/buy_booster_popup.h"
#include "ui/boosters/pre_level_boosters_popup.h"
#include "ui/boosters/prelevel_booster_presentation.h"
#include "ui/goals/gameplay_presentation_controller.h"
#include "ui/goals/goal_icon.h"
#include "ui/goals/goals_presentation_screen.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/offers/rv_offers.h"
#include "ui/hud/orb/orb_ui.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/level_end/banner_screens.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/level_end/lose_level_screen.h"
#include "ui/level_end/ui_level_screens.h"
#include "ui/popups/coming_soon.h"
#include "ui/popups/generic_warning_popup.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/level_tutorials.h"
#include "ui/tutorials/tutorial_templates.h"
#include "ui/widgets/progress_widgets.h"

void RegisterUiTemplates() {
  using UiPackage::RegisterScreen;
  // Input asks this whenever it needs to know, so the answer follows the screen on top at that
  // moment. No screen at all, or the Hud on top, counts as uncovered; any other screen counts as a
  // popup.
  GameplayInput::SetCoveredByAPopup([] {
    const Ref<UiPackage::UiScreen> top = UiPackage::UiSystem::GetTopScreen();
    return top && !top.As<Hud>();
  });
  // Each call builds a new controller for the gameplay it is given, and the caller owns the
  // result.
  SetLevelPresentationMaker([](LevelsBasedGameplay& gameplay) {
    return std::make_unique<GameplayPresentationController>(gameplay);
  });
  SetLevelHudMaker([](LevelsBasedGameplay& gameplay) { return std::make_unique<HudController>(gameplay); });
  // Unlike the controllers, the tutorials are a component, so they live on the node passed in.
  SetLevelTutorialsMaker([](Node& tutorials) { tutorials.Add<LevelTutorials>(); });
  // One object is built here and handed over, not a callback that builds one per level.
  SetLevelScreens(std::make_unique<UiLevelScreens>());
  RegisterScreen<BoosterSelectedUI>();
  RegisterScreen<BuyBoosterPopup>();
  RegisterScreen<PreLevelBoostersPopup>();
  RegisterScreen<BuyPreLevelBoosterPopup>();
  RegisterScreen<PrelevelBoosterPresentation>();
  RegisterPresentationProjectile();
  // Widgets that are not screens are registered under the name in their own kTemplate.
  templates::Register<GoalIcon>(GoalIcon::kTemplate);
  templates::Register<GoalProjectile>(GoalProjectile::kTemplate);
  RegisterScreen<GoalsPresentationScreen>();

  RegisterScreen<Hud>();
  RegisterOrbTemplates();
  RegisterScreen<RetryQuitLevelPopup>();
  RegisterScreen<SwapBallRVPopup>();

  RegisterScreen<LastMovesScreen>();
  RegisterScreen<LastGoalScreen>();
  RegisterScreen<CelebrationScreen>();
  RegisterScreen<TapToSkipEndSequencePopup>();
  RegisterScreen<ClearScoreLevelWonScreen>();
  RegisterScreen<LoseLevelScreen>();

  RegisterScreen<GenericWarningPopup>();
  RegisterScreen<ComingSoon>();
  RegisterScreen<LevelUpUi>();
  templates::Register<ResourceUi>(ResourceUi::kTemplate);
  RegisterTutorialTemplates();
}
