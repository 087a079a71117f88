#pragma once

#include <functional>
#include <memory>

#include "core/services/service_locator.h"
#include "engine/async/reactive.h"
#include "online/ads/ad_types.h"

class NoAdsScreenController;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_AdsSettings;
}

namespace Orvalis {

// Decides from the ad settings sheet which ads are allowed, and offers the no-ads product. The ads that
// the player sees are the publisher's (see AD): the interstitial step here only keeps the books.
class AdsSystem : public System, public IUpdatableService, public IDisposableService {
 public:
  enum class ERVResult { NoShown = 0, Completed = 1, Cancelled = 2 };

  void OnAllSystemsReady() override;
  void UpdateService() override;
  void Dispose() override;

  // Bought outright, or part of the season pass's premium.
  bool NoAdsBought() const;
  bool CanShowInterstitial() const;
  bool CanShowFs(FSType fsType) const;
  bool IsInterstitialAvailable() const;
  bool IsEndOfLevelFS() const;

  bool IsRewardedVideoAvailable() const;
  bool CanShowGameplayRVs() const;
  bool CanShowRv(RvType rvType) const;
  int SwapBallUnlockLevel() const;
  int SwapBallsRvCooldown() const;
  float ShowNoAdsInBundleAboveXPrice() const;

  // `onComplete` always runs, whether or not an interstitial is allowed.
  void ShowInterstitialForType(FSType fsType, std::function<void()> onComplete);
  void ShowInterstitial(std::function<void()> onComplete);
  void InterstitialCompleted();
  void TrackInterstitial(FSType fsType);
  void ShowRewardedVideo(RvType rvType, std::function<void(bool)> onRvFinished);
  void HandleRvNotShown(RvType rvType, const std::function<void(bool)>& onRvFinished);
  void ShowNoAds();

  bool DebugForceDisableIntersticials() const { return _debugForceDisableInterstitials; }
  void SetDebugForceDisableIntersticials(bool disabled) { _debugForceDisableInterstitials = disabled; }

  Property<bool> CanShowInterstitialFlag;
  Property<bool> AdsShown;  // True while an ad step is in progress.

 private:
  void SetupConfig();
  void QueueMainScreenCommands();
  void HandleRvFinish(RvType rvType, ERVResult result, const std::function<void(bool)>& onRvFinished);

  const Halvex::Data::Remote::Config::Model::RCM_AdsSettings* _adsSettings = nullptr;
  std::shared_ptr<NoAdsScreenController> _noAdsScreenController;
  bool _debugForceDisableInterstitials = false;

  FSType _fsType{};
  bool _fsHasBeenShown = false;
  int _levelEndFSShownCount = 0;
  float _currentTimeBetweenAds = 0;
  std::function<void()> _onInterstitialComplete;

  Subscription _settingsUpdated;
  Subscription _abInitFinished;
};

}  // namespace Orvalis
