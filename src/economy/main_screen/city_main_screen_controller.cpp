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
#include "economy/rewards/reward_definition.h"
#include "engine/engine.h"
#include "engine/render/render.h"
#include "features/season_pass/bar/season_pass_bar.h"
#include "features/season_pass/season_pass_system.h"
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

SeasonPassSystem& SeasonPass() { return *ServiceLocator::GetService<SeasonPassSystem>(); }

// Where frames are drawn, the cover stays until the level has been made and drawn under it, and the level
// lifts it then; without drawing there is nothing to wait for.
void LeaveForLevel() {
  UiSystem::RemoveAllScreens();
  broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
  ServiceLocator::GetService<GameLoadingSystem>()->UnloadCity();
  if (!render::Draws()) ReloadingView::Hide();
}

}  // namespace

CityMainScreenController::CityMainScreenController()
    : _citySubscription(CityBuilder::CityController::OnLoaded().Subscribe(
          [this](CityBuilder::CityController& city) { OnCityLoaded(city); })),
      _lastLevel(CurrentLevel()) {}

void CityMainScreenController::ShowMainScreen() {
  _leaving = false;
  _mainScreen = UiSystem::GetStackedUiScreen<CityMainScreen>();
  if (!_mainScreen) _mainScreen = UiSystem::ShowScreen<CityMainScreen>();
  _mainScreen->Init(WhileAlive(this, &CityMainScreenController::OnPlay),
                    WhileAlive(this, &CityMainScreenController::OnSettings));
  // On the way into a level a popup of the home queue would open over the town, only to be taken away with
  // it unseen: the queue waits for the next visit instead.
  _mainScreen->HoldPopupsWhile([controller = Ref<CityMainScreenController>(this)] {
    return controller && (controller->_leaving || controller->_preLevelBoostersController.HoldsTheTown());
  });
  // Back from a level that was not won: nothing new to build, so the build panel's buttons stay away.
  if (std::exchange(_lastLevel, CurrentLevel()) == CurrentLevel()) {
    _mainScreen->PlayBuildButtonAnimation(false, false);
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
  SeasonPass().SetCityMainScreenController(*this);
  _mainScreen->Setup(cityController);
  if (SeasonPassSystem::IsShown()) _mainScreen->GetSeasonPassBar().Init();
  cityController.CheckLevel(*this, WhileAlive(this, &CityMainScreenController::CityLoadedCommands),
                            WhileAlive(this, &CityMainScreenController::ExecuteCommandQueue));
  PlayerData::Current().GetSettingsData().UpdateLoadingScreenTime();
  ReloadingView::Hide(nullptr, false, 0.1f);
  ServiceLocator::GetService<GameTrackingSystem>()->TrackInitialLoadTime();
  for (const Ref<Node>& scene : scenes::Roots()) {
    if (cityController.GetNode().IsWithin(*scene)) scenes::SetActive(scene->Name());
  }
}

void CityMainScreenController::ExecuteCommands(float delay) { _mainScreen->ExecuteCommandQueue(delay); }

void CityMainScreenController::PlayLevel(bool showAllButtons) {
  if (ServiceLocator::GetService<LivesSystem>()->HasLives()) return OpenPreLevelBoosters(showAllButtons);
  UiSystem::ShowScreen<NoMoreLivesScreen>([this](NoMoreLivesScreen& screen) {
    screen.SetOnPurchaseAction(WhileAlive(this, &CityMainScreenController::OnPlay));
  });
}

void CityMainScreenController::OpenPreLevelBoosters(bool showAllButtons) {
  _mainScreen->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  const Action showMenu = WhileAlive(this, &CityMainScreenController::ShowMainMenu);
  _preLevelBoostersController.Show(false, WhileAlive(this, &CityMainScreenController::GoToGamePlay),
                                   showAllButtons ? showMenu : nullptr);
}

void CityMainScreenController::StartLevel(bool fadeIn) {
  if (!std::exchange(_leaving, true)) ReloadingView::Show(LeaveForLevel, fadeIn);
}

void CityMainScreenController::OnSettings() {
  HideMainMenu();
  _journeySettingsController.Open(WhileAlive(this, &CityMainScreenController::ShowMainMenu));
}

void CityMainScreenController::ShowMainMenu() { _mainScreen->ShowAllButtons(); }

void CityMainScreenController::HideMainMenu() { _mainScreen->HideAllButtons(); }

void CityMainScreenController::ShowCoins(bool active) { _mainScreen->ShowTopBar(active, false); }

Task<> CityMainScreenController::GiveRewardsFromLevelRoutine() {
  std::vector<RewardDefinition> rewards;
  for (const auto& transaction : CoinTransactions::Instance().PendingTransactions()) {
    if (transaction.coinsAmount > 0) rewards.emplace_back(ERewardType::Coins, transaction.coinsAmount);
  }
  if (rewards.empty()) co_return;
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
    const Ref<Feature> feature = featuresSystem->EnabledFeatures()[i];
    if (!feature->CanGiveRewardWhenLevelUp()) continue;
    rewarded = true;
    co_await feature->GiveRewardWhenLevelUp();
  }
  if (rewarded && starsEarned == 0) _mainScreen->ShowFade(false);
  co_await NextFrame();
}

Task<> CityMainScreenController::GiveChestStartsRoutine(int starsEarned, Action callback) {
  SeasonPassSystem& seasonPass = SeasonPass();
  _mainScreen->UpdateProgressBar();
  if (SeasonPassSystem::IsShown()) {
    const int progress = seasonPass.SpecialProgressBar() + starsEarned;
    const int limit = seasonPass.StarsToFinishCurrentBar() + SeasonPassData::kCarriedStars;
    seasonPass.SetSpecialProgressBar(seasonPass.IsBankUnlocked() ? progress : std::min(progress, limit));
  }
  const Ref<GameScoreSystem> score = ServiceLocator::GetService<GameScoreSystem>();
  score->SetStarsEarnedForLevel(starsEarned);
  if (starsEarned <= 0) {
    _mainScreen->ShowHideAll().RewindToEnd();
  } else if (SeasonPassSystem::IsShown()) {
    _mainScreen->ShowFade(true);
    _mainScreen->RewindTopPanel();
    SeasonPassBar& bar = _mainScreen->GetSeasonPassBar();
    if (seasonPass.IsPreSeason()) bar.ShowTooltips();
    // Resumed by the callback itself, in the frame where the last star lands.
    const Completion<> arrived;
    _processingStars = true;
    bar.CheckEarnedStars(*score, [controller = Ref<CityMainScreenController>(this), arrived] {
      if (controller) controller->StarsAnimationFinished();
      arrived.Complete();
    });
    co_await arrived;
    co_await Seconds(0.5);
  }
  CallIfSet(callback);
}

Task<bool> CityMainScreenController::GiveSeasonPassRewardRoutine(bool needsToReward) {
  if (!SeasonPassSystem::IsShown()) co_return false;
  bool wasSpecial = false;
  SeasonPassSystem& seasonPass = SeasonPass();
  if (needsToReward && seasonPass.IsSeasonPassAvailable()) {
    UpdateSeasonPassRewardData();
    const Completion<> closed;
    _processingRewards = true;
    seasonPass.ShowMainScreen([controller = Ref<CityMainScreenController>(this), closed] {
      if (controller) controller->MainScreenClosed(nullptr);
      closed.Complete();
    });
    co_await closed;
    // A special building chosen there is still being handed to the city.
    if (_processingRewards) co_await WaitUntil([this] { return !_processingRewards; });
  } else if (needsToReward) {
    // The reward is granted before it first waits, and the bar moves on in the same frame: a quit while the
    // reward is still shown must neither pay the bar again nor lose it.
    std::optional<Task<bool>> handOut;
    if (seasonPass.IsPreSeason()) handOut.emplace(AddPreseasonPassRewardsToPlayerState());
    if (seasonPass.StartSeasonPassIfPossible() || !seasonPass.IsPreSeason()) {
      seasonPass.UpdateMetaLoop();
    } else {
      AdvanceSeasonPassBar();
    }
    if (handOut) wasSpecial = co_await *handOut;
    _mainScreen->UpdateSeassonPassBarStats(true);
  }
  _mainScreen->ShowFade(false);
  co_return wasSpecial;
}

Task<bool> CityMainScreenController::AddPreseasonPassRewardsToPlayerState() {
  const std::vector<RewardDefinition> rewards = SeasonPass().GetCurrentMilestoneRewards(true);
  const Completion<> arrived;
  const auto special = std::ranges::find(rewards, ERewardType::SpecialBuilding, &RewardDefinition::Type);
  if (special != rewards.end()) {
    AddSpecialRewardsToPlayerState(*special, [arrived] { arrived.Complete(); });
    co_await arrived;
    co_return true;
  }
  _mainScreen->AnimateRewards(rewards, [arrived] { arrived.Complete(); });
  SeasonPass().AddRewards(
      rewards, {TransactionLocation::PreSeasonPass, Tracking::TransactionPlacement::preglimmerfold_pass,
                Tracking::TransactionSubPlacement::from_events});
  co_await arrived;
  co_return false;
}

void CityMainScreenController::StarsAnimationFinished() {
  _processingStars = false;
  if (CurrentLevel() > 2) TryToShowAppRater();
}

void CityMainScreenController::MainScreenClosed(const RewardDefinition* specialReward) {
  if (!specialReward) {
    _processingRewards = false;
    return;
  }
  AddSeasonPassRewardsToPlayerState(*specialReward, [controller = Ref<CityMainScreenController>(this)] {
    if (controller) controller->_processingRewards = false;
  });
}

void CityMainScreenController::AddSeasonPassRewardsToPlayerState(const RewardDefinition& specialReward,
                                                                 Action finishCallback) {
  AddSpecialRewardsToPlayerState(specialReward, std::move(finishCallback));
}

// The city announces the building and places it; it calls back when its part is done.
void CityMainScreenController::AddSpecialRewardsToPlayerState(const RewardDefinition& reward,
                                                              Action finishCallback) {
  _specialRewards = true;
  if (!_cityController) {
    _processingRewards = _specialRewards = false;
    return CallIfSet(finishCallback);
  }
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

void CityMainScreenController::UpdateSeasonPassRewardData() {
  AdvanceSeasonPassBar();
  _mainScreen->UpdateSeassonPassBarStats(true);
}

void CityMainScreenController::AdvanceSeasonPassBar() {
  SeasonPassSystem& seasonPass = SeasonPass();
  seasonPass.SetSpecialProgressBar(seasonPass.SpecialProgressBar() - seasonPass.StarsToFinishCurrentBar());
  if (!seasonPass.IsBankUnlocked()) seasonPass.AddRewardMilestone();
  seasonPass.UpdateMetaLoop();
}

void CityMainScreenController::TryToShowAppRater() const {
  const AppRaterData& rater = GameData::Get().GetAppRaterData();
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  const bool isDue = rater.ShowAppRaterAfterLevel() > 0 && rater.ShowAppRaterAfterLevel() < CurrentLevel();
  if (!rater.enabled || !isDue || settings.VersionAppRater() == kAppVersion) return;
  if (!AppRaterConditions::Met()) return;
  settings.SetVersionAppRater(kAppVersion);
  HalvexTavik::TryToShowAppRater();
}
