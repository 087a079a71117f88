#pragma once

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

struct MaxAdsAppOpenAds {
  float minimumBackgroundTime = 0;
};

}  // namespace Halvex::Tavik::Ads
