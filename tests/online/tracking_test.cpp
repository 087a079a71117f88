/*
 * Drives the game's tracking and local notifications as a player would and checks the events that
 * come out. Each test boots the game through the fixture, triggers something by a direct tracker
 * call, a published message, a coin change or a loss of focus, and then reads the recorded events
 * back by name. Tests that count events call ForgetEvents first where earlier ones of the same
 * name could spoil the count.
 */
#include "core/player/player_data.h"
#include "desktop/recorded_game_test.h"
#include "level/level_messages.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracker_events_params.h"
#include "online/tracking/trackers.h"
#include "online/tracking/tracking_data.h"

namespace {

using Placement = Tracking::TransactionPlacement;
using SubPlacement = Tracking::TransactionSubPlacement;

class Analytics : public RecordedGameTest {
 protected:
  void SetUp() override { Boot(); }

  // Fetched anew on each call, so that a test that boots twice talks to the tracker of the current
  // run.
  static GameTrackingSystem& Tracker() { return *Orvalis::ServiceLocator::GetService<GameTrackingSystem>(); }

  // The step has to come between the two focus changes, so that the time passes while the game is
  // out of focus.
  void StayAway(double seconds) {
    GetEngine().SetFocus(false);
    GetEngine().Step(seconds);
    GetEngine().SetFocus(true);
  }
};

TEST_F(Analytics, AttemptsAreCountedAcrossRuns) {
  Tracker().TrackStartLevel(7, false);
  Tracker().TrackStartLevel(8, false);
  Boot();
  Tracker().TrackStartLevel(7, false);
  Tracker().TrackLevelWon(7);

  // Level 7 was started once in each run and level 8 does not add to it, so the event reports 2
  // attempts, while the level data of the second run holds 1.
  const Json won = Events("LevelWon").at(0);
  EXPECT_EQ(won.Size(), 26u);
  EXPECT_EQ(won["CurrentLevelAttempts_l"], Json(2));
  EXPECT_EQ(won["Level_Id"], Json("00007"));
  EXPECT_EQ(Events("game_finish").back()["eventProperties"], won);
  EXPECT_EQ(Tracker().GetTrackingData().GetLevelData().Attempts(), 1);
  EXPECT_EQ(Tracker().GetTrackingData().GetSessionData().SessionNumber(), 2);
}

TEST_F(Analytics, MoveRatiosTellDefinedMovesFromBoughtOnes) {
  const TrackerEventsParams builder(Tracker().GetTrackingData().StatusData());
  const Json sent =
      builder.GetLevelParams(1, {.definedMoves = 20, .movesAvailable = 25, .movesDone = 18}).ToJson();
  // 18 of 20 defined moves give 0.9, 18 of the 25 available give 0.72, and 25 - 18 leaves 7.
  EXPECT_FLOAT_EQ(sent["MovementsRatio_l"].AsFloat(), 0.9f);
  EXPECT_FLOAT_EQ(sent["MovementsRatioWithEgp_l"].AsFloat(), 0.72f);
  EXPECT_EQ(sent["MovesLeft_l"], Json(7));
}

TEST_F(Analytics, FiveMinutesAwayStartANewSession) {
  ForgetEvents();
  StayAway(299);
  EXPECT_TRUE(Events("SessionStart").empty());
  // The limit is inclusive: 299 seconds keep the session, 300 end it.
  StayAway(300);
  EXPECT_EQ(Events("SessionStart").size(), 1u);
}

TEST_F(Analytics, TransactionsAreFilteredAndGivenTheirLevel) {
  PlayerData::Current().GetPlayerProgressionData().SetLevel(2);
  const struct {
    Placement placement;
    SubPlacement subPlacement;
    // An empty string means that no event goes out. With the progression at level 2, egp reports 2
    // but level_end reports 1, the level before.
    const char* sent;  // The level, the placement and the sub-placement.
  } cases[] = {{Placement::sync, SubPlacement::from_meta, ""},
               {Placement::cheat, SubPlacement::Null, ""},
               {Placement::Null, SubPlacement::Null, "[null,null,null]"},
               {Placement::egp, SubPlacement::from_level_egp_1, R"(["2","egp","from_level_egp_1"])"},
               {Placement::level_end, SubPlacement::from_level, R"(["1","level_end","from_level"])"},
               {Placement::egp, SubPlacement::from_meta, R"([null,"egp","from_meta"])"}};
  for (const auto& [placement, subPlacement, expected] : cases) {
    ForgetEvents();
    PlayerData::Current().GetCoinsData().AddCoins(5, {placement, subPlacement});
    // Joins all events found, so a transaction sent twice fails as well.
    std::string sent;
    for (const Json& event : Events("item_transaction")) {
      sent += Json::Array({event["level"], event["placement"], event["subPlacement"]}).Dump();
    }
    EXPECT_EQ(sent, expected);
  }
}

TEST_F(Analytics, OnlyTheFirstLevelsMovesAreTimed) {
  const auto shoot = [this](int move) {
    broker::Publish(GlobalGameMessages::GameplayMessages::MoveSpentInGameplay{move});
    GetEngine().Step(2);
  };
  for (const int move : {1, 2, 3, 1}) shoot(move);
  PlayerData::Current().GetPlayerProgressionData().SetLevel(2);
  shoot(1);

  const std::vector<Json> moves = Events("MovesSpent");
  ASSERT_EQ(moves.size(), 4u);
  // The third move follows two steps of 2 seconds: 2000 ms since the move before, 4000 ms since
  // the first. The second move 1 starts the total again at 0, and the shot at level 2 sends
  // nothing.
  EXPECT_NEAR(moves[2]["move_time"].AsInt(), 2000, 1);
  EXPECT_NEAR(moves[2]["total_time"].AsInt(), 4000, 1);
  EXPECT_EQ(moves[3]["total_time"], Json(0));
}

TEST_F(Analytics, ALargeSetLosesItsUnimportantKeysFirst) {
  const EventParams set = {{"Reason", 1}, {"a", 2}, {"b", 3}, {"c", 4}};
  EXPECT_EQ(Orvalis::EngineAnalyticsTracker::ClearParams(set, 4).size(), 4u);
  // Reason is dropped although it stands first in the set; c goes too, which leaves two.
  EXPECT_EQ(Orvalis::EngineAnalyticsTracker::ClearParams(set, 2).ToJson().Dump(), R"({"a":2,"b":3})");
}

TEST_F(Analytics, LosingFocusSchedulesTheRemindersAndComingBackCancelsThem) {
  // Held until the test ends, so that the handler is still subscribed when focus is lost.
  const Subscription feature =
      LocalNotificationsSystem::OnCreateNotifications().Subscribe([](auto notifications) {
        notifications->CreateNotification("Soon", 60, "Later");
        notifications->CreateNotification("Now", 0, "Never");
      });
  ForgetEvents();
  StayAway(1);
  for (const char* id : {"Later", "Day1", "Day3", "Day7", "cancelAll"})
    EXPECT_EQ(Events(id).size(), 1u) << id;
  EXPECT_TRUE(Events("Never").empty());
  EXPECT_FALSE(Events("Day1").at(0)["text"].AsString().starts_with("ID_"));
}

}  // namespace
