#include "core/player/player_data.h"
#include "engine/data/json.h"
#include "engine/system/http.h"
#include "features/framework/features_system.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "game_support/game_test.h"

namespace {

using _Game::Features::WeeklyRace::LeaderboardSnapshot;
using _Game::Features::WeeklyRace::WeeklyRaceData;
using Status = Nakama::ApiScheduledRaceStatus;

class WeeklyRace : public GameTest {
 protected:
  static WeeklyRaceFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<WeeklyRaceFeature>(); }
  static WeeklyRaceData& Data() { return Feature().Data(); }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static Status ServerStatus() { return Feature().LastSyncedState()->status; }

  bool Sync(bool updatePoints = false) {
    const Task<bool> sync = Feature().SyncState(updatePoints);
    EXPECT_TRUE(RunUntil([&] { return sync.IsDone(); }));
    return sync.Result();
  }
  void WaitForState() {
    ASSERT_TRUE(RunUntil([] { return Feature().LastSyncedState().has_value(); }));
  }
};

// The game's own server over loopback, below its unlock level, in a race, after its end and in the next one.
TEST_F(WeeklyRace, TheServersRaceRunsFromNoRaceThroughItsEndToTheNextRaceAndPaysOnce) {
  BootAtLevel(5);
  WaitForState();
  EXPECT_EQ(ServerStatus(), Status::NO_RACE);
  EXPECT_FALSE(Feature().IsStartScreenPendingToBePresented());
  EXPECT_FALSE(Feature().IsAvailable().Value());

  Play("level 12");
  ASSERT_TRUE(Sync());
  ASSERT_EQ(ServerStatus(), Status::RUNNING);
  EXPECT_TRUE(Feature().IsAvailable().Value());
  EXPECT_TRUE(Feature().IsStartScreenPendingToBePresented());
  const int64_t firstRace = Feature().LastSyncedState()->raceId;
  Feature().UpdateRaceStatusWithCurrent();
  EXPECT_EQ(Data().PresentedStatus(), Status::RUNNING);
  ASSERT_TRUE(Data().LastPresentedSnapshot());
  EXPECT_EQ(Data().LastPresentedSnapshot()->GetPlayerPlace(),
            Feature().LastSyncedState()->playerProgress->positionInRanking);

  // Stars are sent as the race's total, and the server's count comes back.
  Feature().TryAddPoints(3);
  ASSERT_TRUE(Sync(true));
  EXPECT_EQ(Feature().LastSyncedState()->playerProgress->points, 3);
  EXPECT_EQ(Data().Points(), 3);

  Boot(8 * 86400);
  ASSERT_TRUE(RunUntil([] { return Feature().IsEndScreenPendingToBePresented(); }));
  EXPECT_FALSE(Feature().IsAvailable().Value());
  const int place = Feature().LastSyncedState()->playerProgress->positionInRanking;
  const auto reward = Feature().RaceRewards().find(place);
  int paid = 0;
  if (reward != Feature().RaceRewards().end()) {
    for (const RewardDefinition& each : reward->second)
      paid += each.Type == ERewardType::Coins ? each.Amount : 0;
  }
  const int before = Coins();
  Feature().ClaimRewards();
  Feature().ClaimRewards();
  EXPECT_EQ(Coins(), before + paid);

  const Task<> ending = Feature().EndRace();
  ASSERT_TRUE(RunUntil([&] { return ending.IsDone(); }));
  ASSERT_TRUE(Feature().LastSyncedState());
  EXPECT_NE(Feature().LastSyncedState()->raceId, firstRace);
  EXPECT_EQ(ServerStatus(), Status::RUNNING);
  EXPECT_TRUE(Feature().IsStartScreenPendingToBePresented());
  EXPECT_EQ(Data().TotalChallengesCompleted(), 1);
}

// A sync that answers before the end call still finds the race finished: it must not make the end due again,
// only try the end call once more.
TEST_F(WeeklyRace, ASyncThatOvertakesTheEndCallPaysNothingAgainAndEndsTheRace) {
  BootAtLevel(12);
  WaitForState();
  Feature().UpdateRaceStatusWithCurrent();
  const int64_t race = Feature().LastSyncedState()->raceId;
  Boot(8 * 86400);
  ASSERT_TRUE(RunUntil([] { return Feature().IsEndScreenPendingToBePresented(); }));
  Feature().ClaimRewards();
  const int paid = Coins();
  EXPECT_EQ(Data().LastClaimedRaceID(), race);

  Sync();
  EXPECT_FALSE(Feature().IsEndScreenPendingToBePresented());
  EXPECT_EQ(Data().PresentedStatus(), Status::NO_RACE);
  ASSERT_TRUE(
      RunUntil([&] { return Feature().LastSyncedState() && Feature().LastSyncedState()->raceId != race; }));
  EXPECT_EQ(Coins(), paid);

  // Nor after a restart.
  Boot();
  WaitForState();
  EXPECT_NE(Feature().LastSyncedState()->raceId, race);
  EXPECT_EQ(Coins(), paid);
}

// Answers of another server: a finished race without progress or rewards, then one without race data.
TEST_F(WeeklyRace, AnAnswerWithoutProgressOrRewardsGrantsNothingAndOneWithoutRaceDataHidesTheRace) {
  BootAtLevel(12);
  WaitForState();
  Feature().UpdateRaceStatusWithCurrent();
  Json answer = Json::Parse(R"({"request_status":"VALID","scheduled_race_data":
      {"race_id":"77","status":"FINISHED","ordered_players":[{"user_id":"bot","points":5}]}})");
  http::Use([&answer](const HttpRequest& request) {
    if (request.url.ends_with("/v2/scheduled_race"))
      return HttpResponse{.status = 200, .body = answer.Dump()};
    return HttpResponse{.status = 503};
  });
  ASSERT_TRUE(Sync());
  ASSERT_TRUE(Feature().IsEndScreenPendingToBePresented());
  const int before = Coins();
  Feature().ClaimRewards();
  EXPECT_EQ(Coins(), before);

  answer = Json::Parse(R"({"request_status":"VALID"})");
  Feature().UpdateRaceStatusWithCurrent();
  Sync();
  EXPECT_FALSE(Feature().LastSyncedState());
  EXPECT_FALSE(Feature().IsAvailable().Value());
}

TEST(LeaderboardSnapshot, KeepsAWindowAroundThePlayerAndNothingWithoutThem) {
  std::vector<Nakama::ApiPlayerData> group(30);
  for (int i = 0; i < 30; ++i) group[size_t(i)] = {.points = 100 - i, .userId = "p" + std::to_string(i)};
  struct Case {
    std::string player;
    int first, last;
  };
  for (const Case& c : {Case{"p2", 1, 8}, Case{"p29", 25, 30}, Case{"p14", 10, 20}, Case{"nobody", 0, 0}}) {
    const LeaderboardSnapshot snapshot(c.player, 1, group, 5);
    if (c.first == 0) {
      EXPECT_TRUE(snapshot.Snapshot.empty());
      EXPECT_EQ(snapshot.GetPlayerPlace(), -1);
      EXPECT_EQ(snapshot.GetPlayerPoints(), -1);
      continue;
    }
    ASSERT_FALSE(snapshot.Snapshot.empty()) << c.player;
    EXPECT_EQ(snapshot.Snapshot.front().Place, c.first) << c.player;
    EXPECT_EQ(snapshot.Snapshot.back().Place, c.last) << c.player;
    EXPECT_EQ(snapshot.GetPlayerPoints(), 100 - (snapshot.GetPlayerPlace() - 1));
  }
}

}  // namespace
