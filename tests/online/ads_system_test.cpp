/*
 * Plays the recorded game and checks when the ads system lets interstitials and rewarded videos
 * through, moving the engine's time and restarting without a network.
 */
#include "online/ads/ads_system.h"

#include "core/player/player_data.h"
#include "desktop/recorded_game_test.h"

namespace {

class AdRules : public RecordedGameTest {
 protected:
  static Orvalis::AdsSystem& Ads() { return *Orvalis::ServiceLocator::GetService<Orvalis::AdsSystem>(); }
};

TEST_F(AdRules, InterstitialsWaitForTheGracePeriodAndEndWithNoAds) {
  Boot();
  int completed = 0;
  EXPECT_FALSE(Ads().CanShowInterstitial());
  Ads().ShowInterstitialForType(FSType::AfterLevelCompleted, [&] { ++completed; });

  GetEngine().Step(86400);
  EXPECT_TRUE(Ads().CanShowInterstitialFlag.Value());
  // The callback reads AdsShown while it runs, so it adds 1 only if the ad still counts as shown.
  // The earlier call, though refused, completed too: 1 + 1 = 2.
  Ads().ShowInterstitial([&] { completed += Ads().AdsShown.Value(); });
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(Ads().AdsShown.Value());

  PlayerData::Current().GetAdsData().AddNoAdsProductAsBought();
  EXPECT_FALSE(Ads().CanShowInterstitial());
}

TEST_F(AdRules, VideosNeedANetwork) {
  Boot();
  EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
  EXPECT_TRUE(Ads().CanShowRv(RvType::GetLive));
  Boot({{"network", "off"}});
  EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
}

}  // namespace
