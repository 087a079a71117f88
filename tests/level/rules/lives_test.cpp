/*
 * Spends lives and moves the clock, by booting again at an offset or by the clock command, to see
 * which lives come back and when. A test starts at level 2 with five lives. After a clock command
 * the tests run frames before they read the lives.
 */
#include "core/tuning/game_data.h"
#include "core/utils/time_utils.h"
#include "game_support/game_test.h"
#include "level/rules/lives/lives_system.h"

namespace {

class LivesTest : public GameTest {
 protected:
  void SetUp() override { BootAtLevel(2); }

  static LivesSystem& Lives() { return Service<LivesSystem>(); }
  static int Interval() { return GameData::Get().GetLivesDefinition().SecondsForNewLive(); }

  static void Lose(int lives) {
    // Clearing the playing life after each spend ends its stake, so these lives are lost and not
    // waiting to be restored.
    for (int i = 0; i < lives; ++i) {
      Lives().SpendLive();
      Lives().ResetPlayingLive();
    }
  }
};

TEST_F(LivesTest, LivesComeBackWhileTheGameIsClosedAndTheRestOfTheTimeCarriesOver) {
  Lose(5);
  EXPECT_FALSE(Lives().HasLives());
  // Multiplying first keeps the half through the integer division: two whole intervals bring two
  // lives, and the other half is already waited.
  Boot(Interval() * 5 / 2);
  EXPECT_EQ(Lives().Lives(), 2);
  EXPECT_NEAR(Lives().GetTimeForNextLive(), Interval() / 2, 5);
  Play("clock 100000");
  RunFrames();
  EXPECT_EQ(Lives().Lives(), 5);
  Lose(1);
  EXPECT_EQ(Lives().GetTimeForNextLive(), Interval());
}

// A device whose clock went back behind the save would wait for the lost days as well: the next life is
// counted from now instead.
TEST_F(LivesTest, AClockSetBackBehindTheLastLifeCountsTheNextOneFromNow) {
  Lose(1);
  Boot(-6.3 * Halvex::Oskerle::Utils::TimeUtils::SecondsInADay);
  EXPECT_EQ(Lives().GetTimeForNextLive(), Interval());
  Play(fmt::format("clock {}", Interval()));
  RunFrames();
  EXPECT_EQ(Lives().Lives(), 5);
}

TEST_F(LivesTest, OnlyALifeThatWasStakedIsGivenBack) {
  Lose(2);
  Lives().SpendLive();
  Lives().RestoreLive();
  EXPECT_EQ(Lives().Lives(), 3);

  Lives().SetInfiniteLives(60);
  Lives().SpendLive();
  Lives().RestoreLive();
  EXPECT_EQ(Lives().Lives(), 3);
}

TEST_F(LivesTest, InfiniteLivesAddUpAndRunOut) {
  Lose(5);
  Lives().SetInfiniteLives(100);
  Lives().SetInfiniteLives(100);
  // The grants make 200 seconds: 150 is still inside them, 201 is past.
  Play("clock 150");
  RunFrames();
  EXPECT_TRUE(Lives().HasLives());
  Play("clock 51");
  RunFrames();
  EXPECT_FALSE(Lives().HasLives());
}

}  // namespace
