/*
 * Runs the thief feature in a booted game and checks its payouts, its cooldown and when the thief
 * can be tapped. The fixture plays through the presentation, so a test starts with a thief in the
 * city. The payout test then calls the feature's handlers directly, while the others go through
 * taps, restarts and clock jumps and read the feature's state back.
 */
#include "city/stash/building_stash.h"
#include "core/messages/meta_messages.h"
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/async/broker.h"
#include "features/catch_thief/catch_the_thief_data.h"
#include "features/catch_thief/catch_the_thief_feature.h"
#include "features/catch_thief/thief.h"
#include "live/features_system.h"

namespace {

// The sheets: a fine of 50 coins, twice that for an arrest, and four hours between thieves.
class CatchTheThief : public RecordedGameTest {
 protected:
  void SetUp() override {
    options.settings["record"] = "on";
    BootAtLevel(8, 1000);
    Play("until screen CatchTheThiefPresentationScreen");
    Play("wait 1");
    Play("tap Continue");
    Play("until gone CatchTheThiefPresentationScreen");
    // The bag adds 50 to the 1000 coins of the boot, so the payouts start from 1050.
    Play("tap CollectIdleReward");
    Play("wait 3");
  }

  static CatchTheThiefFeature& Feature() {
    return *Service<FeaturesSystem>().GetFeature<CatchTheThiefFeature>();
  }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }
};

TEST_F(CatchTheThief, TheFinePaysItsCoinsAndTheArrestTheirMultipleEachOnce) {
  // The town hall's bag paid 50 already.
  int caughtMessages = 0;
  // Declared after the counter that its lambda holds by reference, so it is destroyed first.
  const Subscription counting =
      broker::Subscribe<GlobalGameMessages::ThiefCaughtMessage>([&caughtMessages] { ++caughtMessages; });
  ASSERT_TRUE(Feature().CurrentThief());
  EXPECT_FALSE(Feature().Data().NeedsToShowOnBoarding());
  Feature().OnThiefFine();
  Play("wait 0.1");
  EXPECT_EQ(Coins(), 1100);
  EXPECT_EQ(Feature().Data().NextTimeAvailabilityTimeStamp(), Now() + 14400);
  // No second thief and no wait: the arrest pays 2 * 50 = 100 on top of 1100, although the fine
  // has just set the cooldown.
  Feature().OnThiefArrested();
  Play("wait 0.1");
  EXPECT_EQ(Coins(), 1200);
  EXPECT_EQ(caughtMessages, 2);
  const std::vector<Json> caught = Events("ThiefCaught");
  ASSERT_EQ(caught.size(), 2u);
  EXPECT_EQ(caught[0]["Arrested"], Json(false));
  EXPECT_EQ(caught[1]["Arrested"], Json(true));
  EXPECT_EQ(caught[1]["Amount"], Json(2));
}

TEST_F(CatchTheThief, ANewThiefComesOnlyAtAVisitAfterTheCooldownAndIsTrackedOnce) {
  EXPECT_EQ(Events("ThiefSpawned").size(), 1u);
  Play("tap Thief");
  Play("until screen ThiefCaughtScreen");
  Play("wait 1");
  Play("tap Fine");
  Play("until gone ThiefCaughtScreen");
  EXPECT_FALSE(Feature().CurrentThief());

  GameTest::Boot();
  Play("until screen CityMainScreen");
  // A restart within the four hours brings no thief; the clock then moves by exactly the cooldown
  // before the next restart.
  EXPECT_FALSE(Feature().CurrentThief());
  Play("clock 14400");
  GameTest::Boot();
  Play("until screen CityMainScreen");
  Play("wait 1");
  EXPECT_TRUE(Feature().CurrentThief());
  // A thief that was not caught outlasts a restart.
  GameTest::Boot();
  Play("until screen CityMainScreen");
  Play("wait 1");
  EXPECT_TRUE(Feature().CurrentThief());
}

// In build mode a tap on the thief is a tap on the map.
TEST_F(CatchTheThief, TheThiefCannotBeCaughtWhileBuilding) {
  ASSERT_TRUE(Feature().CurrentThief());
  EXPECT_TRUE(Feature().CurrentThief()->_canBeClickable);
  Service<FeaturesSystem>().GetFeature<BuildingStash>()->AddPendingBuilding(9);
  Play("wait 1");
  Play("tap Stash");
  Play("until button QuitBuild");
  EXPECT_FALSE(Feature().CurrentThief()->_canBeClickable);
  Play("tap QuitBuild");
  Play("until button Stash");
  EXPECT_TRUE(Feature().CurrentThief()->_canBeClickable);
}

}  // namespace
