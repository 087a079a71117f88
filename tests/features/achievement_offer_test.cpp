#include "core/player/player_data.h"
#include "engine/system/files.h"
#include "features/achievement_offer/achievement_offer_feature.h"
#include "game_support/game_test.h"
#include "live/features_system.h"

namespace {

// Level 15 is hard and level 55 super hard; the sheet gives 1, 2 and 3 tickets for the three labels.
class AchievementOffer : public GameTest {
 protected:
  static AchievementOfferFeature& Feature() {
    return *Service<FeaturesSystem>().GetFeature<AchievementOfferFeature>();
  }
  static AchievementOfferData& Data() { return Feature().Data(); }
  static void ReachLevel(int level) { PlayerData::Current().GetPlayerProgressionData().SetLevel(level); }

  // A sheet of the test's own: `tickets` to unlock, and a list of tickets by label.
  void UseSheet(int tickets, const std::string& byLabel) {
    files::Write(AssetFolder() / "RemoteConfigModel/Data/AchievementOffer.json",
                 R"([{
      "name": "AchievementOffer",
      "structure": {"id": "text", "expirationTime": "int", "tiketsToBuy": "int", "ticketsByLabel": "int[]",
                    "firstBuyPackage": "Product", "nextBuyPackage": "Product", "rvTicketsToGive": "int", "showRV": "bool"},
      "items": [{"id": "default", "expirationTime": 172800, "tiketsToBuy": )" +
                     std::to_string(tickets) + R"(, "ticketsByLabel": )" + byLabel +
                     R"(, "firstBuyPackage": "small_bundle",
                 "nextBuyPackage": "big_bundle", "rvTicketsToGive": 1, "showRV": true}]}])");
  }
};

TEST_F(AchievementOffer, EachLabelEarnsItsTicketsAndALaterLevelReplacesWhatWasNotHandedOut) {
  BootAtLevel(46);
  for (const auto& [level, tickets] : {std::pair{10, 1}, {15, 2}, {55, 3}, {11, 1}}) {
    ReachLevel(level);
    EXPECT_EQ(Data().TicketsToGive(), tickets) << level;
  }
}

TEST_F(AchievementOffer, ALabelBeyondTheSheetsListEarnsNothing) {
  UseSheet(10, "[1, 2]");
  BootAtLevel(46);
  ReachLevel(15);
  EXPECT_EQ(Data().TicketsToGive(), 2);
  ReachLevel(55);
  EXPECT_EQ(Data().TicketsToGive(), 0);
}

TEST_F(AchievementOffer, AGrantStopsAtTheTargetStartsTheClockAndAnUnlockedOfferEarnsNoMore) {
  UseSheet(10, "[1, 2, 3]");
  BootAtLevel(46);
  Data().GiveTickets(9);
  EXPECT_FALSE(Data().OfferUnlocked());
  Data().GiveTickets(3);
  EXPECT_EQ(Data().Tickets(), 10);
  EXPECT_TRUE(Data().OfferUnlocked());
  EXPECT_EQ(Data().GetRemainingTime(), 172800);
  ReachLevel(55);
  EXPECT_EQ(Data().TicketsToGive(), 0);

  // Running out resets the cycle, and the first package is sold again.
  Data().Purchase();
  EXPECT_TRUE(Data().IsPurchased());
  Data().GiveTickets(10);
  Boot(172801);
  Play("wait 2");
  EXPECT_FALSE(Data().OfferUnlocked());
  EXPECT_FALSE(Data().IsPurchased());
  EXPECT_EQ(Data().ExpirationTime(), -1);
  EXPECT_TRUE(Data().NeedsToShowOnBoarding());
}

// On the first tickets of a cycle the home screen's queue waits for the offer's step, which must end whether
// the pending tickets alone fill the bar or a video does.
class AchievementOfferFirstTickets : public AchievementOffer, public testing::WithParamInterface<int> {};

TEST_P(AchievementOfferFirstTickets, EndTheirStepWhenTheBarFills) {
  const int target = GetParam();
  UseSheet(target, "[2, 2, 2]");
  BootAtLevel(46);
  ReachLevel(47);
  Boot();
  Play("until screen AchievementOfferOnBoardingPopup");
  Play("tap Continue");
  if (target > 2) {
    Play("until button MoreTickets");
    Play("tap MoreTickets");
  }
  Play("until screen AchievementOfferBuyScreen");
  EXPECT_EQ(Data().Tickets(), target);
  Play("wait 1");
  Play("tap Close");
  Play("until gone AchievementOfferBuyScreen");
  ASSERT_TRUE(Feature().MainCommand());
  EXPECT_TRUE(Feature().MainCommand()->HasFinished());
}

// Two tickets fill the bar as it opens; three need a video.
INSTANTIATE_TEST_SUITE_P(WithOrWithoutAVideo, AchievementOfferFirstTickets, testing::Values(2, 3));

}  // namespace
