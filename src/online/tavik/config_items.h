#pragma once

#include <string>

// The SDK's remote configuration items; see HalvexTavik::GetItemOrDefault.

namespace RemoteConfig {

struct HomeScreeNativeAdsConfig {
  bool IsEnabled = false;
};

struct MRECInactivityAdsConfig {
  bool IsEnabled = false;
  float InactityScreenMrecDuration = 6;
};

}  // namespace RemoteConfig

namespace _Game::Src::Config {

struct GetLifeRVSettings {
  int LivesCount = 3;
  int InfiniteLivesDuration = 3600;
};

}  // namespace _Game::Src::Config

namespace Halvex::Tavik::Ads {

// The SDK's app-open ads. The game reads only minimumBackgroundTime; the rest is the SDK's own.
struct MaxAdsAppOpenAds {
  std::string adUnit;
  int sessionsBeforeFirstAd = 0;
  float aoLoadingTime = 0;
  float minimumBackgroundTime = 0;
  // Seconds from one app-open ad to the next, from an interstitial to an app-open ad, and the other way.
  float AoToAoCooldown = 0;
  float FsToAoCooldown = 0;
  float AoToFsCooldown = 0;
};

}  // namespace Halvex::Tavik::Ads
