/*
 * Decides when interstitials and rewarded videos may be shown, runs them and reports the outcome
 * to the caller and to tracking. The rules come from the remote ad settings, which SetupConfig
 * loads again on each update. Until they arrive, interstitials are refused, while rewarded
 * placements are allowed and the other getters fall back to defaults. Showing an ad raises
 * AdsShown and pauses the music, and its completion undoes both. The time since the last
 * interstitial is counted in UpdateService, which therefore has to run every frame.
 */
#include "online/ads/ads_system.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/sound/sounds_system.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/no_ads/no_ads_screen_controller.h"
#include "economy/sheets/economy_records.h"
#include "engine/engine.h"
#include "online/game_facts.h"
#include "online/network/web_request.h"
#include "online/tavik/halvex_tavik.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"

namespace Orvalis {
namespace {

constexpr int kDefaultSwapBallUnlockLevel = 10;
constexpr int kDefaultSwapBallsRvCooldown = 30;
constexpr int kNoLimitOfGames = 999999;

GameTrackingSystem& Tracking() { return *ServiceLocator::GetService<GameTrackingSystem>(); }
// Asks for the current player data on each call and keeps no reference to it.
AdsData& PlayerAds() { return PlayerData::Current().GetAdsData(); }
bool Lists(const std::vector<int>& codes, int code) { return std::ranges::find(codes, code) != codes.end(); }

// Offers the no-ads product each time the player has sat through enough interstitials.
class NoAdsCommandPresentation : public MainScreenCommand {
 public:
  NoAdsCommandPresentation(Ref<AdsSystem> ads, std::shared_ptr<NoAdsScreenController> controller,
                           int threshold)
      : MainScreenCommand("noAds", 1), _ads(ads), _controller(std::move(controller)), _threshold(threshold) {}

  bool CanExecute() override {
    // With a threshold of 5 the offer comes once five interstitials have been counted, and again
    // after five more, since OnExecute sets the count back.
    return _ads->CanShowInterstitial() && PlayerAds().AdsShownCount() >= _threshold;
  }
  // The command stays in the queue, so the offer can come again.
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override {
    // Reset before the screen opens, so the count starts over even if the player closes the screen
    // without buying.
    PlayerAds().ResetFSShown();
    _controller->ShowScreen([self = Ref(this)] {
      // The command may be gone by the time the screen closes, hence the check.
      if (self) self->Finish();
    });
  }

  Ref<AdsSystem> _ads;
  std::shared_ptr<NoAdsScreenController> _controller;
  // Taken from the settings when the command is queued; a later update of the settings does not
  // change it.
  int _threshold;
};

// The place of the interstitial after the city's level-up. This edition shows none there.
class ShowFSAfterBuildingCommand : public MainScreenCommand {
 public:
  ShowFSAfterBuildingCommand() : MainScreenCommand("fsAfterBuilding", 1) {}

  bool CanExecute() override { return game_facts::IsCityLevelUpDone(); }
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  // Finishes at once, so the queue is not held up by a step that shows nothing.
  void OnExecute() override { Finish(); }
};

}  // namespace

void AdsSystem::OnAllSystemsReady() {
  using Halvex::Tavik::Internal::HalvexTune::HalvexTuneManager;
  const auto remoteSettings = ServiceLocator::GetService<RemoteSettingsSystem>();
  _settingsUpdated = remoteSettings->OnRemoteSettingsUpdated().Subscribe([this] { SetupConfig(); });
  // The settings may be there already, in which case no update event would announce them.
  // SetupConfig also runs on later updates and after the tuning SDK's start, so it has to bear
  // being repeated.
  SetupConfig();
  _abInitFinished = HalvexTuneManager::OnInitFinishedEvent().Subscribe([this] { SetupConfig(); });
}

void AdsSystem::SetupConfig() {
  _adsSettings = ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_AdsSettings>();
  if (!_adsSettings) return;
  // The controller doubles as the sign that the commands are queued; without this check each
  // update would add them again.
  if (!_noAdsScreenController) QueueMainScreenCommands();
  HalvexTavik::SetInterstitialAdsDisplayConditions(0, 0, kNoLimitOfGames,
                                                   _adsSettings->secondsBetweenRVAndFS);
}

void AdsSystem::QueueMainScreenCommands() {
  _noAdsScreenController = std::make_shared<NoAdsScreenController>();
  MainScreenCommandQueue& queue = MainScreenCommandQueue::Main();
  queue.AddCommand(std::make_shared<NoAdsCommandPresentation>(this, _noAdsScreenController,
                                                              _adsSettings->noAdsScreenAfterXFSShown));
  queue.AddCommand(std::make_shared<ShowFSAfterBuildingCommand>());
}

void AdsSystem::UpdateService() {
  _currentTimeBetweenAds += frame::Delta();
  // Refreshed every frame because the grace period runs out without any event. While there are no
  // settings the flag keeps its last value.
  if (_adsSettings) CanShowInterstitialFlag.SetValue(CanShowInterstitial());
}

void AdsSystem::Dispose() {
  // Both handlers hold a bare pointer to this system, so they must be gone before it is.
  _settingsUpdated.Dispose();
  _abInitFinished.Dispose();
}

// A claimed season premium counts as having bought the product, and so turns interstitials off as
// well.
bool AdsSystem::NoAdsBought() const {
  return PlayerAds().NoAdsBought() || game_facts::IsSeasonPremiumClaimed();
}

bool AdsSystem::CanShowInterstitial() const {
  // An empty placement list switches interstitials off altogether.
  if (!_adsSettings || _adsSettings->fsPlacements.empty() || NoAdsBought()) return false;
  return _adsSettings->fsGracePeriodTime <
         Tracking().GetTrackingData().GetSessionData().TimeSinceFirstSession();
}

bool AdsSystem::CanShowFs(FSType fsType) const {
  // CanShowInterstitial must stay first: it returns false without settings, and so guards the uses
  // of _adsSettings further along. With secondsBetweenFS at 60, exactly 60 seconds is still too
  // soon.
  return CanShowInterstitial() && IsInterstitialAvailable() &&
         Lists(_adsSettings->fsPlacements, int(fsType)) &&
         _currentTimeBetweenAds > _adsSettings->secondsBetweenFS;
}

bool AdsSystem::IsInterstitialAvailable() const {
  return HalvexTavik::IsInterstitialAvailable() && !_debugForceDisableInterstitials &&
         Halvex::Network::IsInternetReachable();
}

bool AdsSystem::IsRewardedVideoAvailable() const {
  // The debug switch holds back rewarded videos too, despite its name.
  return HalvexTavik::IsRewardedVideoAvailable() && !_debugForceDisableInterstitials &&
         Halvex::Network::IsInternetReachable();
}

bool AdsSystem::IsEndOfLevelFS() const {
  return _fsType == FSType::AfterLevelCompleted || _fsType == FSType::BeforeRetry;
}

bool AdsSystem::CanShowGameplayRVs() const {
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  // With a grace level of 5, videos are offered from level 6.
  return !_adsSettings || level > _adsSettings->inGameRVGracePeriodLevel;
}

bool AdsSystem::CanShowRv(RvType rvType) const {
  // Without settings each placement is allowed; with an empty list, none is.
  return !_adsSettings || Lists(_adsSettings->rvPlacements, int(rvType));
}

int AdsSystem::SwapBallUnlockLevel() const {
  return _adsSettings ? _adsSettings->swapBallUnlockLevel : kDefaultSwapBallUnlockLevel;
}

int AdsSystem::SwapBallsRvCooldown() const {
  return _adsSettings ? _adsSettings->swapBallsRvCooldown : kDefaultSwapBallsRvCooldown;
}

float AdsSystem::ShowNoAdsInBundleAboveXPrice() const {
  // The largest float stands in for a missing limit, so no price can lie above it.
  return _adsSettings ? _adsSettings->showNoAdsInBundleAboveXPrice : std::numeric_limits<float>::max();
}

// The caller's callback runs whether or not an interstitial is allowed, so the game's flow can
// simply continue from it.
void AdsSystem::ShowInterstitialForType(FSType fsType, std::function<void()> onComplete) {
  if (!CanShowFs(fsType)) return CallIfSet(onComplete);
  // Set before the call, since ShowInterstitial and its helpers read the type from the member.
  _fsType = fsType;
  ShowInterstitial(std::move(onComplete));
}

void AdsSystem::ShowInterstitial(std::function<void()> onComplete) {
  using Halvex::Tavik::Internal::Analytics::AnalyticsStorageHelper;
  _onInterstitialComplete = std::move(onComplete);
  AdsShown.SetValue(true);
  logging::Info("AdsSystem: interstitial step {}", ToString(_fsType));
  SoundsSystem::PauseMusic(true);

  // The count moves on only if the SDK shows an ad of its own, which in this edition it never does.
  const int count = AnalyticsStorageHelper::IncrementInterstitialWatchedCount();
  // If the increment returned 7 and the count still reads 7, nothing was shown; a different number
  // means that something was.
  _fsHasBeenShown = count != AnalyticsStorageHelper::GetInterstitialWatchedCount();
  if (IsEndOfLevelFS()) ++_levelEndFSShownCount;
  // Called directly, so the callback has already run when ShowInterstitial returns.
  InterstitialCompleted();
}

void AdsSystem::InterstitialCompleted() {
  // The member is emptied before the call, so the callback can start another interstitial without
  // its own callback being wiped afterwards. It runs while AdsShown is still true and the music
  // paused.
  CallIfSet(std::exchange(_onInterstitialComplete, nullptr));
  if (_fsHasBeenShown) {
    TrackInterstitial(_fsType);
    PlayerAds().AddFSShown();
    // The wait starts over only after an interstitial that was really shown.
    _currentTimeBetweenAds = 0;
  }
  SoundsSystem::PauseMusic(false);
  AdsShown.SetValue(false);
}

void AdsSystem::TrackInterstitial(FSType fsType) { Tracking().TrackInterstitialShown(fsType); }

void AdsSystem::ShowRewardedVideo(RvType rvType, std::function<void(bool)> onRvFinished) {
  // With no video ready the caller gets its answer at once, and neither the music nor AdsShown is
  // touched.
  if (!HalvexTavik::IsRewardedVideoAvailable())
    return HandleRvFinish(rvType, ERVResult::NoShown, onRvFinished);
  AdsShown.SetValue(true);
  SoundsSystem::PauseMusic(true);
  const auto onComplete = [self = Ref(this), rvType, onRvFinished](bool watched) {
    // Unlike after an interstitial, the flag and the music are restored before the caller hears of
    // the result.
    self->AdsShown.SetValue(false);
    SoundsSystem::PauseMusic(false);
    logging::Info("AdsSystem: video {} watched: {}", ToString(rvType), watched);
    self->HandleRvFinish(rvType, watched ? ERVResult::Completed : ERVResult::Cancelled, onRvFinished);
  };
  HalvexTavik::ShowRewardedVideo(onComplete, ToString(rvType));
}

void AdsSystem::HandleRvNotShown(RvType /*rvType*/, const std::function<void(bool)>& onRvFinished) {
  // Answers false so that the caller is not left waiting. Nothing is tracked, as no video was
  // seen.
  CallIfSet(onRvFinished, false);
}

void AdsSystem::HandleRvFinish(RvType rvType, ERVResult result,
                               const std::function<void(bool)>& onRvFinished) {
  if (result == ERVResult::NoShown) return HandleRvNotShown(rvType, onRvFinished);
  // A started video counts as shown however it ends, and then as either watched or cancelled.
  Tracking().TrackRvShown(rvType);
  if (result == ERVResult::Completed) {
    Tracking().TrackRvWatched(rvType);
  } else {
    Tracking().TrackRvCancelled(rvType);
  }
  // Only a completed video gives true; to the caller, a cancelled one looks the same as one that
  // was not shown.
  CallIfSet(onRvFinished, result == ERVResult::Completed);
}

void AdsSystem::ShowNoAds() {
  // The controller exists only once settings have arrived, so before that the call does nothing.
  if (_noAdsScreenController && !NoAdsBought()) _noAdsScreenController->ShowScreen();
}

}  // namespace Orvalis
