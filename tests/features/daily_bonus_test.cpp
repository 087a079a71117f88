/*
 * Checks the daily bonus: when it opens, which reward a day gives, what its history keeps, and how
 * a server copy is merged into the local day. Most tests work on the feature and its data
 * directly, with Claim standing for a player's collection. A claim moves the day on, adds to the
 * history and sets the next opening time, so the order of claims and restarts matters. The last
 * test opens the real screen to check its layout.
 */
#include "core/utils/game_time_extension.h"
#include "engine/base/logging.h"
#include "engine/ui/ui.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/daily_bonus/daily_bonus_screen.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

using State = DailyBonusFeature::DailyBonusState;

class DailyBonus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(5);
  }

  static DailyBonusFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<DailyBonusFeature>(); }
  static DailyBonusData& Data() { return Feature().Data(); }
  // Collects the current day's reward without asking whether the bonus is ready, which lets a test
  // claim many days in a row.
  static void Claim() { Feature().OnDailyBonusCollected(Feature().GetDailyReward().Rewards()); }
};

TEST_F(DailyBonus, ReadyOnTheFirstDayThenWaitsForTheNextUtcDayAndAMissedDayLosesNothing) {
  ASSERT_TRUE(Feature().IsEnabled());
  EXPECT_EQ(Feature().DailyState(), State::ReadyToBeOpen);
  EXPECT_EQ(Data().CurrentLoginDay().Value(), 1);

  Claim();
  EXPECT_EQ(Feature().DailyState(), State::WaitingForNextDaily);
  EXPECT_EQ(Data().CurrentLoginDay().Value(), 2);
  EXPECT_EQ(Data().NextTimeAvailableTimeStamp(), GameTimeExtension::NextLocalDayGameTimeTimestamp());
  EXPECT_FALSE(Feature().IsAvailable().Value());

  // A week away: the next claim is for day 2, not day 8.
  Boot(7 * 86400);
  Play("wait 2");
  EXPECT_EQ(Feature().DailyState(), State::ReadyToBeOpen);
  EXPECT_EQ(Data().CurrentLoginDay().Value(), 2);
  Claim();
  EXPECT_EQ(Data().CurrentLoginDay().Value(), 3);
  // One record for each of the two claims; the week away left none.
  ASSERT_EQ(Data().PreviousRewards().size(), 2u);
  EXPECT_EQ(Data().PreviousRewards().back().Day(), 2);
}

// The sheets have seven days in each of their three lists.
TEST_F(DailyBonus, DaysComeFromTheFirstListThenFromTheDrawnOneAndDayZeroCountsAsDayOne) {
  const DailyBonusSettings& settings = Feature().Settings();
  ASSERT_EQ(settings.RewardsDaysCount(), 7);
  const auto rewardsOf = [&](int day, int list) { return settings.GetDailyReward(day, list).Rewards(); };
  for (const int list : {0, 1, 2}) {
    EXPECT_EQ(rewardsOf(3, list).size(), rewardsOf(3, 0).size()) << "the first pass ignores the list";
    // Days 7 and 1 belong to the first pass and so come from list 0 whatever the list. What is
    // compared is the number of rewards, not the rewards themselves.
    EXPECT_EQ(rewardsOf(14, list).size(), rewardsOf(7, list).size()) << "day 14 is the seventh of its pass";
    EXPECT_EQ(rewardsOf(8, list).size(), rewardsOf(1, list).size());
  }
  EXPECT_EQ(rewardsOf(0, 0).size(), rewardsOf(1, 0).size());
  // A negative day counts as day 1 as well, and therefore ignores list 2.
  EXPECT_EQ(rewardsOf(-3, 2).front().Type, rewardsOf(1, 0).front().Type);
}

TEST_F(DailyBonus, TheHistoryKeepsTenClaimsAndTheDayStartsAgainAfterTheLast) {
  // Claims days 1 to 11; the eleventh pushes out the record of day 1, so the oldest one left is
  // day 2.
  for (int i = 0; i < 11; ++i) Claim();
  EXPECT_EQ(Data().PreviousRewards().size(), 10u);
  EXPECT_EQ(Data().PreviousRewards().front().Day(), 2);

  // Claiming day kMaxDay - 1 leads back to day 1, and with it the list index and the history start
  // afresh. The index is set to 2 so that its reset shows.
  Data().SetDay(DailyBonusData::kMaxDay - 1);
  Data().SetRewardListIndex(2);
  Claim();
  EXPECT_EQ(Data().CurrentLoginDay().Value(), 1);
  EXPECT_EQ(Data().RewardListIndex(), 0);
  EXPECT_TRUE(Data().PreviousRewards().empty());
  // The extra card right after the wrap has no claim to join, and stands alone.
  Feature().OnDailyBonusRvCollected(RewardDefinition(ERewardType::Coins, 10));
  EXPECT_EQ(Data().PreviousRewards().size(), 1u);
}

TEST_F(DailyBonus, TheLargerDayOfTheServerCopyWins) {
  Data().SetDay(9);
  // The cases build on each other: 12 raises the local 9, and then neither a smaller day nor an
  // empty copy may lower it.
  for (const auto& [server, expected] :
       {std::pair{"{\"CurrentDay\":12}", 12}, {"{\"CurrentDay\":5}", 12}, {"null", 12}, {"{}", 12}}) {
    Feature().MergeServerState(server);
    EXPECT_EQ(Data().CurrentLoginDay().Value(), expected) << server;
  }
}

// A damaged copy is as a damaged save: the local day stands, and the log tells of it once, not at every
// login.
TEST_F(DailyBonus, ADamagedServerCopyKeepsTheLocalDayAndIsToldOnce) {
  Data().SetDay(9);
  int told = 0;
  const Subscription listening = logging::Listen([&told](logging::Level, std::string_view line) {
    if (line.find("daily bonus is unreadable") != std::string_view::npos) ++told;
  });
  // Broken syntax, an empty text and wrong types all share the one log line, and so does the
  // repeated first case.
  for (const char* server : {"not json", "", R"({"CurrentDay":"twelve"})", R"({"CurrentDay":null})",
                             R"({"CurrentDay":[12]})", "not json"}) {
    EXPECT_NO_THROW(Feature().MergeServerState(server)) << server;
    EXPECT_EQ(Data().CurrentLoginDay().Value(), 9) << server;
  }
  EXPECT_EQ(told, 1);
  // And a day past every day there is counts as the last.
  Feature().MergeServerState(R"({"CurrentDay":2147483647})");
  // The earlier damage does not stop a readable copy from being merged; its day, the largest
  // 32-bit int, is cut to kMaxDay.
  EXPECT_EQ(Data().CurrentLoginDay().Value(), DailyBonusData::kMaxDay);
}

// The days scroll beneath the title, never under it.
TEST_F(DailyBonus, TheDaysKeepBelowTheTitle) {
  Play("tap Events");
  Play("until screen EventsScreen");
  Play("tap DailyBonus");
  Play("until screen DailyBonusScreen");
  RunSeconds(1);
  const auto screen = UiPackage::UiSystem::GetStackedUiScreen<DailyBonusScreen>();
  ASSERT_TRUE(screen);
  const Ref<Node> title = screen->GetNode().FindDescendant("Ribbon");
  const std::vector<Ref<ScrollView>> lists = screen->GetNode().GetAllInChildren<ScrollView>();
  ASSERT_TRUE(title);
  // There must be just one scroll view, or the first might not be the list of days.
  ASSERT_EQ(lists.size(), 1u);
  // Both rectangles are taken in screen space, since the title and the list are different nodes.
  EXPECT_FALSE(lists.front()->GetRect().ScreenRect().Overlaps(UiRect::Of(*title).ScreenRect()));
}

}  // namespace
