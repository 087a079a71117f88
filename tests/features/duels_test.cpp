#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "features/duels/duels_data.h"
#include "features/duels/duels_feature.h"
#include "features/duels/duels_screens.h"
#include "features/sheets/feature_records.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

namespace rcm = Halvex::Data::Remote::Config::Model;
constexpr int64_t kHour = 3600;

class Duels : public RecordedGameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.settings["record"] = "on";
    BootAtLevel(20);
    PassTownGreetings();
    ForgetEvents();
  }

  static DuelsFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<DuelsFeature>(); }
  static DuelsData& Data() { return Feature().Data(); }
  static DuelsOpponentData& Opponent() { return Feature().GetOpponentData(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }
  int Coins() { return State()["coins"].AsInt(); }

  // Starts a duel as the home screen would once the pause is over, and lets its search play out.
  void StartDuel() {
    Data().SetTimeBetweenEventsTimeStampSecs(0);
    Feature().StartNewEvent();
    Play("until screen DuelsScreen");
    Play("wait 4");
    Play("tap Continue");
    Play("until gone DuelsScreen");
  }
};

TEST_F(Duels, TheEndOfADuelNamesTheWinnerAndOnlyAWinRaisesTheStreak) {
  for (const auto& [playerHeldTurn, streak, playerWon] :
       {std::tuple{false, 1, true}, std::tuple{true, 0, false}}) {
    SCOPED_TRACE(playerHeldTurn);
    DuelsData data;
    data._turnTime = 100;
    data.StartEvent();
    data.SetEventTurn(playerHeldTurn);
    data.EndEvent(500);
    EXPECT_EQ(data.DuelWinStreak(), streak);
    EXPECT_EQ(data.IsPlayerTurn(), playerWon);
    EXPECT_EQ(data.DuelEventIndex(), 1);
    EXPECT_FALSE(data.IsEventHasStarted());
    EXPECT_EQ(data.DuelChallengeId(), -1);
    EXPECT_NEAR(double(data.TimeBetweenEventsTimeStampSecs()), double(Now() + 500), 2);
  }
  EXPECT_TRUE(DuelsData().IsTimeBetweenEventsExpired());
}

// A start while a duel runs, as from the first duel's button and its command both, changes nothing: the
// opponent that the screen revealed is the one of the record, and the duels button opens the same.
TEST_F(Duels, ASecondStartKeepsTheOpponentThatTheScreenShows) {
  StartDuel();
  const std::string name = Opponent().OpponentName();
  const std::string avatar = Opponent().OpponentAvatar();
  ASSERT_FALSE(name.empty());
  for (int start = 0; start < 5; ++start) Feature().StartNewEvent();
  EXPECT_EQ(Opponent().OpponentName(), name);
  EXPECT_EQ(Opponent().OpponentAvatar(), avatar);
  Play("wait 1");
  EXPECT_FALSE(UiPackage::UiSystem::GetStackedUiScreen<DuelsScreen>());
  Play("tap Duels");
  Play("until screen DuelsScreen");
  Play("wait 1");
  EXPECT_NE(State()["texts"].ToText().find(fmt::format("\"text\":\"{}\"", name)), std::string::npos);
}

TEST_F(Duels, TheOpponentGrowsWithTheStreakAndItsThresholdsAreInclusive) {
  rcm::RCM_DuelsDifficulty easy, medium, hard;
  easy.winStreak = 1;
  medium.winStreak = 3;
  const DuelsDifficultyController difficulty(&easy, &medium, &hard);
  for (const auto& [streak, expected] : {std::pair{0, &easy}, std::pair{1, &easy}, std::pair{2, &medium},
                                         std::pair{3, &medium}, std::pair{4, &hard}}) {
    EXPECT_EQ(difficulty.GetDifficultySettings(streak), expected) << streak;
  }
}

TEST_F(Duels, TheOpponentsAnswerTimeExcludesItsMaximum) {
  DuelsOpponentData opponent(86400);
  for (const int maximum : {3600, 3601}) {
    opponent.SetOpponent("Ana", "avatarFace2", 1, 3600, maximum);
    for (int draw = 0; draw < 20; ++draw) {
      opponent.SetEventTurn(false);
      ASSERT_EQ(opponent.OpponentTurnResponseTime(), 3600) << maximum;
    }
  }
}

// The bar climbs with the drawn answer time after half an hour; an opponent out of wins follows the turn's
// clock instead and never reaches the goal.
TEST_F(Duels, TheOpponentsBarFollowsItsClocks) {
  auto opponent = std::make_shared<DuelsOpponentData>(86400);
  const DuelsOpponentChallengeData bar("ID_DUELS_GOAL_BEAT_LEVELS", {}, 10, opponent, 86400);
  opponent->SetOpponent("Ana", "avatarFace2", 1, 7200, 7200);
  for (const auto& [elapsed, progress] : {std::pair{1799, 0}, std::pair{3600, 5}, std::pair{7200, 10}}) {
    opponent->SetEventTurn(false);
    opponent->ShiftTimes(-elapsed);
    EXPECT_EQ(bar.GetProgress(), progress) << elapsed;
  }
  opponent->SetOpponent("Ana", "avatarFace2", 0, 7200, 7200);
  opponent->SetEventTurn(false);
  opponent->ShiftTimes(-86400);
  EXPECT_EQ(bar.GetProgress(), 9);
}

TEST_F(Duels, TheOpponentNeverWearsThePlayersFace) {
  FakeDuelsOpponent opponent;
  opponent.Init(86400);
  for (int draw = 0; draw < 60; ++draw) {
    opponent.FindOpponent(0, "avatarFace3", 1, 2, 3600, 7200);
    ASSERT_NE(opponent.GetData().OpponentAvatar(), "avatarFace3");
    ASSERT_FALSE(opponent.GetData().OpponentAvatar().empty());
    ASSERT_FALSE(opponent.GetData().OpponentName().empty());
  }
}

TEST_F(Duels, RemindersFollowTheClockOfTheTurn) {
  StartDuel();
  const auto remind = [&](bool playerTurn, bool debug) {
    Data().SetIsPlayerTurn(playerTurn);
    Data().SetTurnExpirationTimeStampSecs(Now() + 2 * kHour);
    Data()._isDebugLocalNotificationsEnabled = debug;
    ForgetEvents();
    GetEngine().SetFocus(false);
    GetEngine().Step(1);
    GetEngine().SetFocus(true);
  };
  const auto delays = [&](std::string_view id) {
    std::vector<int64_t> found;
    for (const Json& event : Events(id)) found.push_back((event["delay"].AsInt64() + 30) / 60 * 60);
    return found;
  };
  remind(true, false);
  EXPECT_TRUE(delays("3hoursBeforeEnd").empty());
  EXPECT_EQ(delays("1hourBeforeEnd"), std::vector<int64_t>{kHour});
  EXPECT_EQ(delays("duelEnded"), std::vector<int64_t>{2 * kHour});
  EXPECT_EQ(delays("duelStarted"), std::vector<int64_t>{2 * kHour});
  remind(false, false);
  EXPECT_TRUE(delays("1hourBeforeEnd").empty());
  EXPECT_EQ(delays("duelEnded"), std::vector<int64_t>{2 * kHour});
  remind(true, true);
  for (const char* id : {"1hourBeforeEnd", "duelEnded", "duelStarted"})
    EXPECT_EQ(delays(id), std::vector<int64_t>{60});
}

// A won player turn passes to the opponent, which answers once its drawn time has passed; the end of the
// duel reports the counts of the finished duel.
TEST_F(Duels, TurnsPassByTheChecksAndTheEndReportsTheFinishedDuel) {
  StartDuel();
  ASSERT_TRUE(Data().IsEventHasStarted());
  ASSERT_TRUE(Data().IsPlayerTurn());
  Feature().DEBUG_CompleteChallenge();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 3");
  EXPECT_FALSE(Data().IsPlayerTurn());
  EXPECT_EQ(Data().PlayerChallengeIndex(), 1);
  Play("tap Continue");
  Play("until gone DuelsScreen");

  // The opponent answered, then let its next turn run out.
  Opponent().SetOpponentTurnResponseTimeStampSecs(0);
  Opponent().SetOpponentCurrentWinTurns(Opponent().OpponentWinTurnsCap() - 1);
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 5");
  EXPECT_TRUE(Data().IsPlayerTurn());
  Play("tap Continue");
  Play("until gone DuelsScreen");
  Feature().DEBUG_CompleteChallenge();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 3");
  Play("tap Continue");
  Play("until gone DuelsScreen");
  ASSERT_FALSE(Data().IsPlayerTurn());

  const int coins = Coins();
  Feature().DEBUG_LoseTurn();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 1.6");
  // Closed as the prize flies: it was granted when the clip gave it, once.
  Play("tap Close");
  Play("until gone DuelsScreen");
  Play("wait 2");
  EXPECT_FALSE(Data().IsEventHasStarted());
  EXPECT_TRUE(Data().IsPlayerTurn());
  EXPECT_EQ(Data().DuelWinStreak(), 1);
  EXPECT_EQ(Coins(), coins + 100 + 50 * 3);

  const std::vector<Json> starts = Events("DuelStart");
  const std::vector<Json> ends = Events("DuelEnd");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["DuelPlayerTurns"].AsString(), "2");
  EXPECT_EQ(ends[0]["DuelTotalTurns"].AsString(), "3");
  EXPECT_TRUE(ends[0]["DuelIsWinner"].AsBool());
  EXPECT_EQ(ends[0]["DuelId"].AsInt(), 0);
  EXPECT_EQ(Events("DuelTurnEnd").size(), 3u);

  // The next check finds the pause and opens nothing.
  GameTest::Boot(60);
  PassTownGreetings();
  Play("wait 3");
  EXPECT_EQ(Coins(), coins + 250);
  EXPECT_FALSE(UiPackage::UiSystem::GetStackedUiScreen<DuelsScreen>());
}

// The screen follows the duel: once the opponent has answered, the player's countdown is the new turn's (the
// sheets give four hours), not what was left of the last one; once the player's time has run out, the call
// to challenge gives way to the winner's name.
TEST_F(Duels, TheScreenShowsTheNewTurnsClockAndTheWinnerAlone) {
  StartDuel();
  Feature().DEBUG_CompleteChallenge();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 3");
  Play("tap Continue");
  Play("until gone DuelsScreen");
  ASSERT_FALSE(Data().IsPlayerTurn());

  Play("clock 7300");
  Opponent().SetOpponentTurnResponseTimeStampSecs(0);
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 5");
  ASSERT_TRUE(Data().IsPlayerTurn());
  Play("until text 3h 59m");
  Play("tap Continue");
  Play("until gone DuelsScreen");

  Feature().DEBUG_LoseTurn();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  Play("wait 3");
  const Json state = State();
  bool named = false;
  for (const Json& text : state["texts"].Items()) {
    EXPECT_NE(text["text"].AsString(), "Challenge your opponent!");
    named |= text["text"].AsString() == Opponent().OpponentName() + " wins!";
  }
  EXPECT_TRUE(named);
}

// The check of the home screen's queue ends at once when it can show nothing, so that the popups after it
// still come.
TEST_F(Duels, ACheckThatCanShowNothingEndsAtOnce) {
  StartDuel();
  Feature().DEBUG_LoseTurn();
  Feature().OnDuelsClicked();
  Play("until screen DuelsScreen");
  DuelsCheckTurnsCommand check(Feature());
  ASSERT_TRUE(check.CanExecute());
  check.Execute();
  EXPECT_TRUE(check.HasFinished());
  EXPECT_TRUE(Data().IsEventHasStarted());
}

}  // namespace

namespace {

// The first duel comes to a player who waits on the home screen: its welcome opens by itself, and closing
// that finds the opponent.
class FirstDuel : public RecordedGameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    playtestOptions.noTutorials = false;
    BootAtLevel(20);
  }
};

TEST_F(FirstDuel, OpensItsWelcomeByItselfAndStartsWhenItCloses) {
  auto& duels = *Service<FeaturesSystem>().GetFeature<DuelsFeature>();
  Play("until screen DuelsWelcomeScreen");
  EXPECT_FALSE(duels.Data().IsEventHasStarted());
  EXPECT_FALSE(duels.FirsFlowCompleted());
  PassFirstDuel();
  EXPECT_TRUE(duels.Data().IsEventHasStarted());
  EXPECT_TRUE(duels.FirsFlowCompleted());
  PassTownGreetings();
  // Once through, the home screen's checks take over: a restart shows no welcome again.
  GameTest::Boot(1);
  Play("until button Duels");
  Play("wait 3");
  EXPECT_FALSE(UiPackage::UiSystem::GetStackedUiScreen<DuelsWelcomeScreen>());
}

}  // namespace
