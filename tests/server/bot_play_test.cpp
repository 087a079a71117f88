#include <map>

#include "engine/data/json.h"
#include "server/races.h"
#include "support/engine_test.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kHour = 3600;

// A week's race with the shipped numbers, sampled as a player who looks in every ten minutes would see it.
// The races alone, without a store: the race tests of the server play them through its calls on each store.
class BotPlayTest : public ::testing::Test {
 protected:
  BotPlayTest() {
    settings.serverKeys = {"key"};
    settings.raceSeconds = 7 * 24 * kHour;
    settings.raceTeamSize = 10;
    settings.botMinPoints = 100;
    settings.botMaxPoints = 420;
    record = races.Sync("", Call(0), kStart, [this] { return ++lastRaceId; }).record;
  }

  game_server::RaceCall Call(int64_t raceId) const {
    return {.userId = "player", .displayName = "Me", .currentLevel = 20, .points = 0, .raceId = raceId};
  }

  // Each bot's points at `at`, by its id.
  std::map<std::string, int> Bots(int64_t at) const {
    const Json answer = Json::Parse(races.Sync(record, Call(0), at, [] { return int64_t(99); }).answer);
    std::map<std::string, int> bots;
    for (const Json& player : answer["scheduled_race_data"]["ordered_players"].Items()) {
      if (player["is_bot"].AsBool()) bots[player["user_id"].AsString()] = player["points"].AsInt();
    }
    return bots;
  }

  game_server::ServerSettings settings;
  game_server::Races races{settings};
  int64_t lastRaceId = 0;
  std::string record;
};

TEST_F(BotPlayTest, BotsEarnTheirStarsInSittingsOverTheWholeRace) {
  std::map<std::string, int> last = Bots(kStart);
  ASSERT_EQ(last.size(), 9u);
  for (const auto& [bot, points] : last) EXPECT_EQ(points, 0) << bot;

  std::map<std::string, int64_t> lastGain, longestBreak;
  int groupAtTwoHours = 0;
  for (int64_t at = kStart + 600; at <= kStart + settings.raceSeconds; at += 600) {
    const std::map<std::string, int> now = Bots(at);
    for (const auto& [bot, points] : now) {
      ASSERT_GE(points, last[bot]) << bot << " lost stars";
      // Ten minutes hold a few levels at most, of three stars each.
      EXPECT_LE(points - last[bot], 3 * (600 / settings.botLevelSeconds[0] + 1)) << bot;
      if (points > last[bot]) {
        if (lastGain.contains(bot)) longestBreak[bot] = std::max(longestBreak[bot], at - lastGain[bot]);
        lastGain[bot] = at;
      }
    }
    if (at == kStart + 2 * kHour) {
      // Every bot joined as it played, so none still stands at nothing two hours in.
      for (const auto& [bot, points] : now) EXPECT_GT(points, 0) << bot;
      for (const auto& [bot, points] : now) groupAtTwoHours += points;
    }
    last = now;
  }

  int groupAtEnd = 0;
  for (const auto& [bot, points] : last) {
    EXPECT_GE(points, settings.botMinPoints) << bot;
    EXPECT_LE(points, settings.botMaxPoints) << bot;
    groupAtEnd += points;
  }
  // Most of the stars come later in the week, between breaks as long as a night.
  EXPECT_LT(groupAtTwoHours * 3, groupAtEnd);
  int botsThatRested = 0;
  for (const auto& [bot, gap] : longestBreak) botsThatRested += gap >= 8 * kHour;
  EXPECT_GE(botsThatRested, 7);
  // After the race's end nothing moves.
  EXPECT_EQ(Bots(kStart + settings.raceSeconds + 5 * kHour), last);
}

// A player who wins twenty levels every morning, at two and a half stars each, is never far ahead of the
// group or left far behind it: the leading bot keeps within reach of the player's stars all week.
TEST_F(BotPlayTest, APlayerOfTwentyLevelsADayHasAContestAllWeek) {
  constexpr int kStarsADay = 50;
  for (const int64_t hours : {5, 15, 24, 48, 72, 96, 120, 144, 168}) {
    const int64_t at = kStart + hours * kHour;
    const int player = int((hours + 23) / 24) * kStarsADay;
    int leader = 0;
    for (const auto& [bot, points] : Bots(at)) leader = std::max(leader, points);
    EXPECT_GE(leader * 2, player) << hours << " h";
    EXPECT_LE(leader, player * 2) << hours << " h";
  }
}

}  // namespace
