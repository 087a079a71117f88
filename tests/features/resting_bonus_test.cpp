/*
 * Sends a booted game into the background for set times and counts the moves its resting bonus
 * earns. An absence is focus off, a clock jump and focus on, and the gain is read as a difference
 * in the feature's data. Other cases set that data directly, to check the cap and the last-seen
 * stamp.
 */
#include "core/utils/game_time.h"
#include "features/resting_bonus/resting_bonus_feature.h"
#include "game_support/game_test.h"
#include "live/features_system.h"

namespace {

using RestingBonus::RestingBonusFeature;

// The sheets: the first hour away does not count, then a move every two hours, and a stock of three at most.
class RestingBonusTest : public GameTest {
 protected:
  static RestingBonusFeature& Feature() {
    return *Service<FeaturesSystem>().GetFeature<RestingBonusFeature>();
  }
  int MovesAfterAbsences(std::initializer_list<int> absences) {
    const int before = Feature().Data().MovesToGive();
    for (const int seconds : absences) {
      Play("focus off");
      Play("clock " + std::to_string(seconds));
      Play("focus on");
    }
    return Feature().Data().MovesToGive() - before;
  }
};

TEST_F(RestingBonusTest, EveryAbsenceLosesItsFirstHourAndWhatIsLeftOverAMove) {
  BootAtLevel(10);
  // The home screen's popups have had their turn, so nothing hands the moves over meanwhile.
  Play("wait 5");
  // 9.5 hours less the first leave 8.5: four moves, with half an hour lost. Two absences of 5400
  // seconds keep 1800 each and earn nothing, though 10800 in one go would earn a move.
  for (const auto& [absences, moves] : std::vector<std::pair<std::vector<int>, int>>{
           {{3 * 3600}, 1}, {{2 * 3600}, 0}, {{9 * 3600 + 1800}, 4}, {{5400, 5400}, 0}, {{3600 + 7199}, 0}}) {
    int earned = 0;
    for (const int seconds : absences) earned += MovesAfterAbsences({seconds});
    EXPECT_EQ(earned, moves) << absences.front();
  }
}

TEST_F(RestingBonusTest, TheStockIsCappedAndPlayersBelowTheLevelCapEarnNothing) {
  BootAtLevel(10);
  Feature().Data().SetExtraMoves(2);
  Feature().Data().SetMovesToGive(5);
  // 2 in stock and 5 to give stop at 3; the other four are dropped, not kept for later.
  Feature().GiveExtraMoves();
  EXPECT_EQ(Feature().ExtraMoves(), 3);
  EXPECT_EQ(Feature().Data().MovesToGive(), 0);

  BootAtLevel(3);
  const int64_t stamp = Feature().Data().LastActiveTime();
  EXPECT_EQ(MovesAfterAbsences({10 * 3600, 10 * 3600}), 0);
  EXPECT_GE(Feature().Data().LastActiveTime(), stamp + 10 * 3600);
}

TEST_F(RestingBonusTest, AClockThatGoesBackDoesNotMoveTheLastSeenStampBack) {
  BootAtLevel(10);
  const int64_t later = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp() + 5000;
  Feature().Data().SetLastActiveTime(later);
  Feature().UpdateLastActiveTime();
  EXPECT_EQ(Feature().Data().LastActiveTime(), later);
  // After 3600 seconds the clock is still behind the stamp 5000 ahead, so no time counts as away.
  EXPECT_EQ(MovesAfterAbsences({3600}), 0);
}

}  // namespace
