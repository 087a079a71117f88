#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/utils/game_time.h"
#include "engine/base/platform.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "features/weekly_race/weekly_race_leaderboard.h"
#include "features/weekly_race/weekly_race_screens.h"
#include "game_support/game_test.h"
#include "level/level_messages.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

using _Game::Features::WeeklyRace::LeaderboardSnapshot;
using _Game::Features::WeeklyRace::WeeklyRaceData;
using _Game::Features::WeeklyRace::WeeklyRaceFeatureDebug;
using _Game::Features::WeeklyRace::WeeklyRaceLeaderboardScreen;
using _Game::Features::WeeklyRace::WeeklyRaceUITimer;
using UiPackage::UiSystem;
using Status = Nakama::ApiScheduledRaceStatus;
using Tracking::TransactionPlacement;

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

// The stars of the win that unlocks the race, and those of the first win after a race's end, reach the race
// that the server then names, as a video's star right after them does.
TEST_F(WeeklyRace, TheStarsThatFindANewRaceCountInIt) {
  BootAtLevel(9);
  WaitForState();
  EXPECT_EQ(ServerStatus(), Status::NO_RACE);
  Play("level 9 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/three_stars.json").string());
  Play("until button Continue");
  ASSERT_TRUE(RunUntil([] { return ServerStatus() == Status::RUNNING && Data().Points() == 3; }));
  EXPECT_EQ(Feature().LastSyncedState()->playerProgress->points, 3);
  EXPECT_EQ(Data().TotalLevelsCounted(), 1);
  const auto earn = [](int stars, TransactionPlacement placement) {
    broker::Publish(GlobalGameMessages::GameplayMessages::StarsEarnedMessage{
        stars, {TransactionLocation::SeasonPass, placement, Tracking::TransactionSubPlacement::from_level}});
  };
  earn(1, TransactionPlacement::level_end_rv);
  ASSERT_TRUE(RunUntil([] { return Feature().LastSyncedState()->playerProgress->points == 4; }));

  Boot(8 * 86400);
  ASSERT_TRUE(RunUntil([] { return Feature().IsEndScreenPendingToBePresented(); }));
  const int64_t endedRace = Feature().LastSyncedState()->raceId;
  Feature().ClaimRewards();
  const Task<> ending = Feature().EndRace();
  ASSERT_TRUE(RunUntil([&] { return ending.IsDone(); }));
  earn(2, TransactionPlacement::level_end);
  ASSERT_TRUE(RunUntil([&] {
    const auto& state = Feature().LastSyncedState();
    return state && state->raceId != endedRace && state->playerProgress && state->playerProgress->points == 2;
  }));
  EXPECT_EQ(Data().Points(), 2);
}

// The name that the game stores for a player who chose none counts as none: the first race asks for one, in
// English as in Chinese, and the name given is kept.
TEST_F(WeeklyRace, TheFirstRaceAsksAPlayerWithTheStoredDefaultNameForOne) {
  BootAtLevel(9);
  WaitForState();
  EXPECT_EQ(PlayerData::Current().GetSettingsData().PlayerName(), SettingsData::kDefaultPlayerName);
  Play("level 9 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/three_stars.json").string());
  Play("until button Continue");
  Play("tap Continue");
  Play("until screen PlayerInfoScreen");
  Play("wait 1");
  Play("tap Continue");
  Play("until screen WeeklyRaceStartScreen");
  EXPECT_TRUE(PlayerData::Current().GetSettingsData().HasChosenName());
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

// The race's countdown reads the time to the start while the start delay lasts, and from the start itself the
// time to the round's end.
TEST_F(WeeklyRace, TheCountdownGoesToTheStartThenToTheRoundsEnd) {
  BootAtLevel(12);
  WaitForState();
  Feature().UpdateRaceStatusWithCurrent();
  const auto now = [] { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); };
  const int64_t start = Feature().EventDelayedStartTime();
  ASSERT_GT(start, now());
  const auto timer = []() -> Ref<WeeklyRaceUITimer> {
    Node& node = Node::Create("Timer");
    WeeklyRaceUITimer& countdown = node.Add<WeeklyRaceUITimer>();
    countdown._timerLabel = node.Add<Label>();
    return countdown;
  };
  Ref<WeeklyRaceUITimer> counting = timer();
  RunFrames(2);
  EXPECT_EQ(counting->GetCurrentTime(), start - now());

  Boot(double(start - now()));
  counting = timer();
  RunFrames(2);
  ASSERT_GE(now(), start);
  EXPECT_EQ(counting->GetCurrentTime(), Feature().RoundFinishTimestamp() - now());
  EXPECT_GT(counting->GetCurrentTime(), 0);
}

// The leaderboard as the screen draws it: the rows that fly over the list, and the list's scroll.
class Leaderboard {
 public:
  explicit Leaderboard(const WeeklyRaceLeaderboardScreen& screen)
      : _rows(screen.GetNode().FindDescendant("AnimatedRows")), _scroll(_rows->GetInParents<ScrollView>()) {}

  // The flying row that shows that name, or null.
  Ref<Node> Row(std::string_view name) const {
    for (const Ref<Node>& row : _rows->Children()) {
      if (!row->IsActive()) continue;
      for (const Ref<Label>& label : row->GetAllInChildren<Label>(Search::All)) {
        if (label->GetText() == name) return row;
      }
    }
    return nullptr;
  }
  // The row's number of places below the list's first row, as the row stands in the view now.
  float PlacesDown(const Ref<Node>& row) const {
    return (_scroll->Offset().y - UiRect::Of(*row).AnchoredPosition().y) / 164;
  }
  static int PlaceShown(const Ref<Node>& row) {
    const Ref<Label> place = row->FindDescendant("Content")->GetInChildren<Label>(Search::All);
    return std::stoi(place->GetText());
  }
  float Scroll() const { return _scroll->Offset().y; }

 private:
  Ref<Node> _rows;
  Ref<ScrollView> _scroll;
};

// The shipped test race: the player climbs from 7th to 3rd with 52 new stars, the others of the saved window
// fly to their new places, and a player from below the window flies into the place that they took in it.
TEST_F(WeeklyRace, TheDebugLeaderboardReplaysTheClimbThenScrollsAndThenMovesThePlayersRow) {
  BootAtLevel(12);
  WaitForState();
  WeeklyRaceFeatureDebug debug(Feature());
  debug.OpenLeaderboardDebug();
  Ref<WeeklyRaceLeaderboardScreen> screen;
  ASSERT_TRUE(
      RunUntil([&] { return bool(screen = UiSystem::GetStackedUiScreen<WeeklyRaceLeaderboardScreen>()); }));
  const Leaderboard board(*screen);
  ASSERT_TRUE(RunUntil([&] { return bool(board.Row("Omar")); }, 1));

  // From outside the window, below it, into the fifth place.
  const Ref<Node> omar = board.Row("Omar");
  EXPECT_GT(board.PlacesDown(omar), 10);
  const Ref<Node> you = board.Row("You");
  ASSERT_TRUE(you);
  EXPECT_NEAR(board.PlacesDown(you), 6, 0.01);
  const Ref<Node> sanne = board.Row("Sanne");
  ASSERT_TRUE(RunUntil([&] { return !omar->IsActive(); }, 3));
  EXPECT_NEAR(board.PlacesDown(omar), 4, 0.01);
  EXPECT_NEAR(board.PlacesDown(sanne), 9, 0.01);

  // The list scrolls under the player's row, whose number counts the places it passes; then the row moves.
  struct Sample {
    float scroll, rowY;
    int place;
  };
  std::vector<Sample> samples;
  while (you && samples.size() < 600) {
    samples.push_back({board.Scroll(), UiRect::Of(*you).AnchoredPosition().y, Leaderboard::PlaceShown(you)});
    RunFrames(1);
  }
  ASSERT_FALSE(you) << "the replay did not end";
  size_t lastScroll = 0, firstMove = samples.size();
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].scroll != samples[i - 1].scroll) lastScroll = i;
    if (samples[i].rowY != samples[i - 1].rowY && firstMove == samples.size()) firstMove = i;
  }
  EXPECT_GT(lastScroll, 0u);
  EXPECT_LE(lastScroll, firstMove);
  EXPECT_LT(firstMove, samples.size());
  std::set<int> placesShown;
  for (const Sample& sample : samples) placesShown.insert(sample.place);
  EXPECT_TRUE(placesShown.contains(5)) << "the number does not follow the row";
  EXPECT_EQ(samples.front().place, 7);
  EXPECT_FALSE(screen->GetNode().FindDescendant("AnimatedRows")->IsActive());
}

// A race saved under a number opens again as it was; a number with nothing saved opens nothing.
TEST_F(WeeklyRace, TheDebugToolsSaveTheRaceAndOpenItsLeaderboardAgain) {
  BootAtLevel(12);
  WaitForState();
  Feature().UpdateRaceStatusWithCurrent();
  WeeklyRaceFeatureDebug debug(Feature());
  debug.SaveCurrentStateForDebug(4);
  const std::optional<std::string> saved =
      files::TryRead(files::DataPath("_Game/Features/WeeklyRace/DebugJsons/State4.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(Nakama::ToJson(Nakama::ReadScheduledRaceData(Json::Parse(*saved))),
            Nakama::ToJson(*Feature().LastSyncedState()));
  EXPECT_TRUE(files::Exists(files::DataPath("_Game/Features/WeeklyRace/DebugJsons/Snapshot4.json")));

  debug.OpenLeaderboardWithTestData(5);
  RunFrames(3);
  EXPECT_FALSE(UiSystem::GetStackedUiScreen<WeeklyRaceLeaderboardScreen>());

  debug.OpenLeaderboardWithTestData(4);
  ASSERT_TRUE(RunUntil([] { return bool(UiSystem::GetStackedUiScreen<WeeklyRaceLeaderboardScreen>()); }));
  Play("until text " + Feature().LastSyncedState()->orderedPlayers.at(1).displayName);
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
