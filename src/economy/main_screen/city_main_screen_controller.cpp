/*
 * Joins the home screen to the loaded city and to the way into a level. ShowMainScreen must come
 * first, since OnCityLoaded ignores a city that arrives without a screen; the city's level check
 * then decides whether the command queue runs at once or after the level-up. Play goes through the
 * lives check and the booster popup to StartLevel, where _leaving blocks a second start until the
 * next ShowMainScreen. The reward routines are separate steps that share the screen's dark
 * curtain: the stars draw it, and the star bar's payment lifts it.
 */
#include "economy/main_screen/city_main_screen_controller.h"

#include "city/controller/city_controller.h"
#include "core/app_version.h"
#include "core/loading/game_loading_system.h"
#include "core/messages/app_messages.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/coin_transactions.h"
#include "core/tuning/game_data.h"
#include "core/utils/while_alive.h"
#include "economy/lives/no_more_lives_screen.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/home_screen_parts.h"
#include "economy/rewards/reward_definition.h"
#include "engine/engine.h"
#include "engine/render/render.h"
#include "level/rules/lives/lives_system.h"
#include "level/rules/score/game_score_system.h"
#include "live/features_system.h"
#include "online/tavik/app_rater.h"
#include "online/tavik/halvex_tavik.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

// Where frames are drawn, the cover stays until the level has been made and drawn under it, and the level
// lifts it then; without drawing there is nothing to wait for.
void LeaveForLevel() {
  // The screens go before the city is unloaded beneath them.
  UiSystem::RemoveAllScreens();
  broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
  ServiceLocator::GetService<GameLoadingSystem>()->UnloadCity();
  if (!render::Draws()) ReloadingView::Hide();
}

}  // namespace

// Subscribes before any city has loaded, so that the load is not missed. Taking the current level
// here makes the first showing count as a return without a win.
CityMainScreenController::CityMainScreenController()
    : _citySubscription(CityBuilder::CityController::OnLoaded().Subscribe(
          [this](CityBuilder::CityController& city) { OnCityLoaded(city); })),
      _lastLevel(CurrentLevel()) {}

void CityMainScreenController::ShowMainScreen() {
  _leaving = false;
  // A screen still in the stack is reused. Init runs in both cases, and so replaces the actions of
  // an earlier visit.
  _mainScreen = UiSystem::GetStackedUiScreen<CityMainScreen>();
  if (!_mainScreen) _mainScreen = UiSystem::ShowScreen<CityMainScreen>();
  _mainScreen->Init(WhileAlive(this, &CityMainScreenController::OnPlay),
                    WhileAlive(this, &CityMainScreenController::OnSettings));
  // On the way into a level a popup of the home queue would open over the town, only to be taken away with
  // it unseen: the queue waits for the next visit instead.
  _mainScreen->HoldPopupsWhile([controller = Ref<CityMainScreenController>(this)] {
    // The screen keeps this test and may outlive the controller, hence the check of the reference
    // first.
    return controller && (controller->_leaving || controller->_preLevelBoostersController.HoldsTheTown());
  });
  // Back from a level that was not won: nothing new to build, so the build panel's buttons stay away.
  if (std::exchange(_lastLevel, CurrentLevel()) == CurrentLevel()) {
    // The exchange yields the level of the last visit and stores the present one: back from a lost
    // level 7 it compares 7 with 7 and comes here, after a win 7 with 8 and does not.
    _mainScreen->PlayBuildButtonAnimation(false, false);
    // Jumps to the hidden end without playing, so the panels are not seen sliding out.
    _mainScreen->ShowHideAll().RewindToEnd();
  }
}

void CityMainScreenController::DeInit() {
  _citySubscription.Dispose();
  _preLevelBoostersController.DeInit();
}

void CityMainScreenController::OnCityLoaded(CityBuilder::CityController& cityController) {
  if (!_mainScreen) return;
  _cityController = cityController;
  const Ref<HomeStarBar> starBar = _mainScreen->GetStarBar();
  // The star bar shows nothing until it knows that the town is loaded, so this precedes the level
  // check, which may start the rewards.
  if (starBar) starBar->OnTownLoaded(*this);
  _mainScreen->Setup(cityController);
  cityController.CheckLevel(*this, WhileAlive(this, &CityMainScreenController::CityLoadedCommands),
                            WhileAlive(this, &CityMainScreenController::ExecuteCommandQueue));
  PlayerData::Current().GetSettingsData().UpdateLoadingScreenTime();
  ReloadingView::Hide(nullptr, false, 0.1f);
  ServiceLocator::GetService<GameTrackingSystem>()->TrackInitialLoadTime();
  // Makes the scene that holds the city the active one, whichever root that is.
  for (const Ref<Node>& scene : scenes::Roots()) {
    if (cityController.GetNode().IsWithin(*scene)) scenes::SetActive(scene->Name());
  }
}

void CityMainScreenController::ExecuteCommands(float delay) { _mainScreen->ExecuteCommandQueue(delay); }

void CityMainScreenController::PlayLevel(bool showAllButtons) {
  // A life is needed to go on. Lives gained in the popup lead through OnPlay back to this check,
  // this time with showAllButtons set.
  if (ServiceLocator::GetService<LivesSystem>()->HasLives()) return OpenPreLevelBoosters(showAllButtons);
  UiSystem::ShowScreen<NoMoreLivesScreen>([this](NoMoreLivesScreen& screen) {
    screen.SetOnPurchaseAction(WhileAlive(this, &CityMainScreenController::OnPlay));
  });
}

void CityMainScreenController::OpenPreLevelBoosters(bool showAllButtons) {
  // Forward hides the panels. If the popup is then dismissed, they return only when showAllButtons
  // is set; otherwise no action is passed for it.
  _mainScreen->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  const Action showMenu = WhileAlive(this, &CityMainScreenController::ShowMainMenu);
  _preLevelBoostersController.Show(false, WhileAlive(this, &CityMainScreenController::GoToGamePlay),
                                   showAllButtons ? showMenu : nullptr);
}

void CityMainScreenController::StartLevel(bool fadeIn) {
  // A second call while leaving does nothing, so a double tap cannot unload the city twice. The
  // teardown is handed to the cover instead of being run here, where it would be seen.
  if (!std::exchange(_leaving, true)) ReloadingView::Show(LeaveForLevel, fadeIn);
}

void CityMainScreenController::OnSettings() {
  HideMainMenu();
  _journeySettingsController.Open(WhileAlive(this, &CityMainScreenController::ShowMainMenu));
}

void CityMainScreenController::ShowMainMenu() { _mainScreen->ShowAllButtons(); }

void CityMainScreenController::HideMainMenu() { _mainScreen->HideAllButtons(); }

// The false also takes away the plus button and the settings button, whether the bar is shown or
// not.
void CityMainScreenController::ShowCoins(bool active) { _mainScreen->ShowTopBar(active, false); }

Task<> CityMainScreenController::GiveRewardsFromLevelRoutine() {
  std::vector<RewardDefinition> rewards;
  for (const auto& transaction : CoinTransactions::Instance().PendingTransactions()) {
    // Only gains fly to the counter; spendings among the pending transactions are skipped.
    if (transaction.coinsAmount > 0) rewards.emplace_back(ERewardType::Coins, transaction.coinsAmount);
  }
  // With nothing to show, the half-second pause below is skipped too.
  if (rewards.empty()) co_return;
  // Turns the animator's callback into something to await; the callback's copy completes the same
  // object.
  const Completion<> arrived;
  _mainScreen->AnimateRewards(rewards, [arrived] { arrived.Complete(); });
  co_await arrived;
  co_await Seconds(0.5);
}

Task<> CityMainScreenController::GiveFeatureRewardsRoutine(Ref<FeaturesSystem> featuresSystem,
                                                           int starsEarned) {
  bool rewarded = false;
  // By index, since a reward may enable or disable features.
  for (size_t i = 0; i < featuresSystem->EnabledFeatures().size(); ++i) {
    // Held by reference across the wait, as the list may change while the reward plays.
    const Ref<Feature> feature = featuresSystem->EnabledFeatures()[i];
    if (!feature->CanGiveRewardWhenLevelUp()) continue;
    rewarded = true;
    co_await feature->GiveRewardWhenLevelUp();
  }
  // With stars earned, the curtain is left to GiveStarBarRewardRoutine, which lifts it after the
  // bar has paid.
  if (rewarded && starsEarned == 0) _mainScreen->ShowFade(false);
  co_await NextFrame();
}

Task<> CityMainScreenController::GiveChestStartsRoutine(int starsEarned, Action callback) {
  const Ref<HomeStarBar> starBar = _mainScreen->GetStarBar();
  // Draws the bar as it stood before this level; only then are the new stars stored, so that the
  // flight has something to fill.
  _mainScreen->UpdateProgressBar();
  if (starBar) starBar->StoreStars(starsEarned);
  const Ref<GameScoreSystem> score = ServiceLocator::GetService<GameScoreSystem>();
  score->SetStarsEarnedForLevel(starsEarned);
  if (starsEarned <= 0) {
    // No stars means no flight and no curtain: the panels are put away at once. With stars but no
    // bar shown, neither branch runs and the callback follows directly.
    _mainScreen->ShowHideAll().RewindToEnd();
  } else if (starBar && starBar->IsShown()) {
    _mainScreen->ShowFade(true);
    // Brings the star bar and city panel back into place without a slide, so that the stars have a
    // target.
    _mainScreen->RewindTopPanel();
    _processingStars = true;
    co_await starBar->FlyStars(score);
    StarsAnimationFinished();
    co_await Seconds(0.5);
  }
  CallIfSet(callback);
}

Task<bool> CityMainScreenController::GiveStarBarRewardRoutine() {
  const Ref<HomeStarBar> starBar = _mainScreen->GetStarBar();
  // Leaves without touching the curtain, which GiveChestStartsRoutine draws only for a bar that is
  // shown.
  if (!starBar || !starBar->IsShown()) co_return false;
  const bool wasSpecial = co_await starBar->PayIfFull(this);
  _mainScreen->ShowFade(false);
  co_return wasSpecial;
}

void CityMainScreenController::StarsAnimationFinished() {
  _processingStars = false;
  // Level 3 is the first at which the rater is considered.
  if (CurrentLevel() > 2) TryToShowAppRater();
}

// The city announces the building and places it; it calls back when its part is done.
void CityMainScreenController::AddSpecialRewardsToPlayerState(const RewardDefinition& reward,
                                                              Action finishCallback) {
  // Without a city nobody would call back, so the action runs here and whoever waits for it can go
  // on.
  if (!_cityController) return CallIfSet(finishCallback);
  _cityController->StartSpecialBuilding(reward, true, std::move(finishCallback));
}

void CityMainScreenController::AddSpecialBuilding(const RewardDefinition& reward) {
  if (_cityController) _cityController->AddSpecialBuilding(reward, true);
}

void CityMainScreenController::AddSpecialBuildingLeftoverToPlayerState(const RewardDefinition& reward,
                                                                       Action finishCallback) {
  if (!_cityController) return CallIfSet(finishCallback);
  _cityController->StartSpecialBuilding(reward, false, std::move(finishCallback));
}

void CityMainScreenController::TryToShowAppRater() const {
  const AppRaterData& rater = GameData::Get().GetAppRaterData();
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  // The comparison is strict: with a setting of 5, level 6 is the first that is due. Zero or less
  // turns the rater off.
  const bool isDue = rater.ShowAppRaterAfterLevel() > 0 && rater.ShowAppRaterAfterLevel() < CurrentLevel();
  if (!rater.enabled || !isDue || settings.VersionAppRater() == kAppVersion) return;
  if (!AppRaterConditions::Met()) return;
  // Stored only after every test has passed, so a refusal leaves this version's one chance open,
  // and before the request, so that it counts whatever comes of it.
  settings.SetVersionAppRater(kAppVersion);
  HalvexTavik::TryToShowAppRater();
}
