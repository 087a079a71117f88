/*
 * Sets up the star bar of a won screen and lets a tap open a season pass screen, chosen by the
 * season's state at that moment. Init must come before any stars are shown, since drawing them
 * reads the system it stores.
 */
#include "features/season_pass/bar/rewards_progress_bar.h"

#include "core/services/service_locator.h"
#include "features/season_pass/season_pass_system.h"
#include "look/widget.h"
#include "ui/widgets/ui_button.h"

namespace {

SeasonPassSystem& SeasonPass() { return *Orvalis::ServiceLocator::GetService<SeasonPassSystem>(); }

}  // namespace

void RewardsProgressBar::Init() {
  SpecialProgressBar::Init(SeasonPass());
  look::Widget(GetNode()).Clickable().As<UiPackage::UiButton>().Init(BarClicked);
}

void RewardsProgressBar::DeInit() { StopWatching(); }

void RewardsProgressBar::BarClicked() {
  if (SeasonPass().IsSeasonPassWaitingNext()) SeasonPass().ShowComingSoonScreen();
  if (SeasonPass().IsSeasonPassAvailable()) SeasonPass().ShowMainScreen(nullptr);
}
