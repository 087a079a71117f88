/*
 * Connects the home screen to the season pass: it stores a level's stars, flies them into the bar
 * and pays out when the bar is full. The saved progress lives in the season pass system, while the
 * SeasonPassBar on the same slot only shows it. The predicates read the saved side, so they can be
 * true before the drawn bar has caught up. PayIfFull moves the saved side on first and refreshes
 * the drawn bar afterwards.
 */
#include "features/season_pass/bar/season_pass_home_bar.h"

#include <algorithm>
#include <optional>

#include "core/services/service_locator.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "engine/engine.h"
#include "features/season_pass/bar/season_pass_bar.h"
#include "features/season_pass/season_pass_system.h"
#include "level/rules/score/game_score_system.h"

namespace {

SeasonPassSystem& Pass() { return *Orvalis::ServiceLocator::GetService<SeasonPassSystem>(); }

// Answers whether the reward was a special building, which the town announces and places.
Task<bool> HandOutPreSeasonRewards(Ref<CityMainScreenController> home) {
  // Read before the first wait, because PayIfFull moves on to the next milestone while this task
  // is still waiting.
  const std::vector<RewardDefinition> rewards = Pass().GetCurrentMilestoneRewards(true);
  const Completion<> arrived;
  const auto special = std::ranges::find(rewards, ERewardType::SpecialBuilding, &RewardDefinition::Type);
  if (special != rewards.end()) {
    home->AddSpecialRewardsToPlayerState(*special, [arrived] { arrived.Complete(); });
    co_await arrived;
    co_return true;
  }
  home->GetMainScreen()->AnimateRewards(rewards, [arrived] { arrived.Complete(); });
  Pass().AddRewards(rewards,
                    {TransactionLocation::PreSeasonPass, Tracking::TransactionPlacement::preglimmerfold_pass,
                     Tracking::TransactionSubPlacement::from_events});
  co_await arrived;
  co_return false;
}

}  // namespace

void SeasonPassHomeBar::RegisterWithTheHomeScreen() {
  RegisterHomeScreenPart("SeasonPass", {.buildStarBar = Build});
}

HomeStarBar& SeasonPassHomeBar::Build(Node& slot) {
  SeasonPassBar& bar = slot.Add<SeasonPassBar>();
  bar.Build(slot);
  SeasonPassHomeBar& home = slot.Add<SeasonPassHomeBar>();
  home._bar = bar;
  return home;
}

bool SeasonPassHomeBar::IsShown() const { return SeasonPassSystem::IsShown(); }

void SeasonPassHomeBar::OnTownLoaded(CityMainScreenController& home) {
  Pass().SetCityMainScreenController(home);
  // A bar that is not shown is left without Init, and its update calls then do nothing.
  if (SeasonPassSystem::IsShown()) _bar->Init();
}

int SeasonPassHomeBar::StarsWaiting() const {
  return Pass().Data()->StarsEarned() - Pass().SpecialProgressBar();
}

bool SeasonPassHomeBar::HasReachedNextReward() const {
  return Pass().SpecialProgressBar() >= Pass().Data()->StarsToNextReward();
}

bool SeasonPassHomeBar::IsFull() const {
  return Pass().SpecialProgressBar() >= Pass().StarsToFinishCurrentBar();
}

void SeasonPassHomeBar::UpdateProgressBar() { _bar->UpdateProgressBar(); }

void SeasonPassHomeBar::UpdateStats(bool barCompleted) { _bar->UpdateStats(barCompleted); }

void SeasonPassHomeBar::StoreStars(int starsEarned) {
  if (!SeasonPassSystem::IsShown()) return;
  SeasonPassSystem& pass = Pass();
  const int progress = pass.SpecialProgressBar() + starsEarned;
  const int limit = pass.StarsToFinishCurrentBar() + SeasonPassData::kCarriedStars;
  // Before the bank is unlocked, stars past the bar's end are kept only up to kCarriedStars; the
  // bank has no limit.
  pass.SetSpecialProgressBar(pass.IsBankUnlocked() ? progress : std::min(progress, limit));
}

Task<> SeasonPassHomeBar::FlyStars(Ref<GameScoreSystem> score) {
  if (Pass().IsPreSeason()) _bar->ShowTooltips();
  // Resumed by the callback itself, in the frame where the last star lands.
  const Completion<> arrived;
  // The callback also comes when the level earned no stars, so the wait below ends in that case
  // too.
  _bar->CheckEarnedStars(*score, [arrived] { arrived.Complete(); });
  co_await arrived;
}

Task<bool> SeasonPassHomeBar::PayIfFull(Ref<CityMainScreenController> home) {
  // The component may be destroyed during the waits, so self is tested before the bar is touched
  // again.
  const Ref<SeasonPassHomeBar> self = this;
  SeasonPassSystem& pass = Pass();
  const bool needsToReward = IsFull() && !pass.IsBankUnlocked();
  bool wasSpecial = false;
  if (needsToReward && pass.IsSeasonPassAvailable()) {
    AdvanceBar();
    UpdateStats(true);
    const Completion<> closed;
    pass.ShowMainScreen([closed] { closed.Complete(); });
    co_await closed;
  } else if (needsToReward) {
    // The reward is granted before it first waits, and the bar moves on in the same frame: a quit while the
    // reward is still shown must neither pay the bar again nor lose it.
    std::optional<Task<bool>> handOut;
    // Has to precede StartSeasonPassIfPossible, which can end the pre-season and with it the
    // reward to hand out.
    if (pass.IsPreSeason()) handOut.emplace(HandOutPreSeasonRewards(home));
    // The start stands first in the condition so that it is tried in each case. Only a bar still
    // in pre-season afterwards advances to the next one.
    if (pass.StartSeasonPassIfPossible() || !pass.IsPreSeason()) {
      pass.UpdateMetaLoop();
    } else {
      AdvanceBar();
    }
    if (handOut) wasSpecial = co_await *handOut;
    if (self) self->UpdateStats(true);
  }
  co_return wasSpecial;
}

void SeasonPassHomeBar::AdvanceBar() {
  SeasonPassSystem& pass = Pass();
  // The surplus carries over: 23 stars on a bar of 20 leave 3. The length is read before the
  // milestone is added, as the next bar may be longer or shorter.
  pass.SetSpecialProgressBar(pass.SpecialProgressBar() - pass.StarsToFinishCurrentBar());
  if (!pass.IsBankUnlocked()) pass.AddRewardMilestone();
  pass.UpdateMetaLoop();
}
