#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/ui/localization.h"
#include "features/season_pass/season_pass_system.h"

namespace {

// The shipped rows: the season-started notification an hour after leaving while at tiers 0 to 2, then the
// one of tiers 3 to 6 a day after; the reminders 3 days, 1 day, 6 hours and 1 hour before the end.
class SeasonPassNotifications : public RecordedGameTest {
 protected:
  void SetUp() override {
    options.settings["record"] = "on";
    BootAtLevel(30);
    ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
    Pass().ShowWelcomeScreen(nullptr);
    Play("until screen SeasonPassWelcomeScreen");
    Play("tap Continue");
    Play("until gone SeasonPassWelcomeScreen");
  }

  static SeasonPassSystem& Pass() { return Service<SeasonPassSystem>(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

  void LeaveAndComeBack(double awaySeconds = 0) {
    ForgetEvents();
    GetEngine().SetFocus(false);
    GetEngine().Step(1);
    if (awaySeconds > 0) Play(fmt::format("clock {}", awaySeconds));
    GetEngine().SetFocus(true);
    GetEngine().Step(1);
  }

  // The quests have a reminder of the same id, with their own text.
  int DelayOf(std::string_view id) const {
    std::vector<Json> scheduled = Events(id);
    std::erase_if(scheduled, [](const Json& event) {
      return event["text"].AsString() == localization::Translate("ID_QUESTS_LN_1_DAY");
    });
    return scheduled.empty() ? -1 : scheduled.back()["delay"].AsInt();
  }
};

TEST_F(SeasonPassNotifications, RemindersCountBackFromTheEndAndTheChainMovesOnOnceItsNoticeIsDue) {
  Pass().Data()->SetExpiracyTime(Now() + 2 * 86400);
  LeaveAndComeBack();
  EXPECT_EQ(DelayOf("3daysBeforeEnd"), -1);
  EXPECT_NEAR(DelayOf("1dayBeforeEnd"), 86400, 5);
  EXPECT_NEAR(DelayOf("6hoursBeforeEnd"), 42 * 3600, 5);
  EXPECT_NEAR(DelayOf("1hourBeforeEnd"), 47 * 3600, 5);
  EXPECT_EQ(DelayOf("seasonStarted"), 3600);
  EXPECT_TRUE(Pass().Data()->FirstNotificationSent());

  // Half an hour away: the season-started notice was not due yet, so it comes again.
  LeaveAndComeBack(1800);
  EXPECT_EQ(Pass().Data()->NextLocalNotificationToBeSent(), 0);
  EXPECT_EQ(DelayOf("seasonStarted"), 3600);
  // Two hours away: it was delivered, and the chain waits for the next range of tiers.
  LeaveAndComeBack(7200);
  EXPECT_EQ(Pass().Data()->NextLocalNotificationToBeSent(), 3);
  Pass().ForceRewardMilestone(3);
  LeaveAndComeBack();
  EXPECT_EQ(DelayOf("milestone10"), 86400);
}

}  // namespace
