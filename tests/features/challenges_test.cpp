/*
 * Checks how challenges get their ids, count game events, survive a restart and word their goals.
 * Most tests create a challenge by the name of its kind, publish the messages that the game would
 * send, and read the progress from the challenge's data. The system keeps live challenges and
 * their saved records side by side, and the restart tests depend on the second to rebuild the
 * first.
 */
#include "core/messages/meta_messages.h"
#include "engine/async/broker.h"
#include "engine/system/files.h"
#include "engine/ui/localization.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "game_support/game_test.h"
#include "level/level_messages.h"

namespace {

using namespace GlobalGameMessages;
using namespace GlobalGameMessages::GameplayMessages;

class Challenges : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(5);
  }

  static ChallengesSystem& System() { return Service<ChallengesSystem>(); }

  // Counts the calls of both actions.
  struct Calls {
    int progress = 0;
    int complete = 0;
  };
  // The actions hold the counters by reference, so the Calls object has to outlive any message
  // that can still reach the challenge.
  static void Watch(ChallengeBase& challenge, Calls& calls) {
    challenge.SetActionOnProgess([&calls] { ++calls.progress; });
    challenge.SetActionOnComplete([&calls] { ++calls.complete; });
  }
};

TEST(ChallengeIds, RunFromZeroToTenThousandAndStartAgain) {
  // The stored id is the one to give next: it is handed out first and moved on afterwards. So
  // 10000 is still given, and the id after it is 0.
  for (const auto& [last, given, next] : {std::tuple{0, 0, 1}, {9999, 9999, 10000}, {10000, 10000, 0}}) {
    ChallengesSystemData data;
    data.SetLastChallengeID(last);
    EXPECT_EQ(data.AddChallenge("BeatLevels", 3, "", {}, {}).ChallengeID(), given);
    EXPECT_EQ(data.LastChallengeID(), next);
  }
}

// The completion is told once, on the step that reaches the goal, however far past it that step goes.
TEST_F(Challenges, CitizensCountByTheirNumberAndCompleteOnce) {
  const auto challenge = System().CreateChallenge("ReachCitizens", 10, "", {}, {});
  // Starting at 8 of 10 lets a single message of 5 step over the goal. The surplus is kept, so
  // progress reads 13 and not 10.
  challenge->Data().SetProgress(8);
  Calls calls;
  Watch(*challenge, calls);

  broker::Publish(AddCitizensMessage{5});
  EXPECT_EQ(challenge->Data().Progress(), 13);
  EXPECT_EQ(calls.progress, 1);
  EXPECT_EQ(calls.complete, 1);
  // Past the goal the challenge goes on counting and reporting progress, 13 + 2 = 15, but
  // completion is not told again.
  broker::Publish(AddCitizensMessage{2});
  EXPECT_EQ(challenge->Data().Progress(), 15);
  EXPECT_EQ(calls.progress, 2);
  EXPECT_EQ(calls.complete, 1);

  // Forcing sets the goal exactly, and tells both again.
  challenge->ForceComplete();
  EXPECT_EQ(challenge->GetProgressAsString(0), "10 / 10");
  EXPECT_EQ(calls.progress, 3);
  EXPECT_EQ(calls.complete, 2);
}

TEST_F(Challenges, LevelsCountOnlyWhenWon) {
  const auto challenge = System().CreateChallenge("BeatLevels", 2, "", {}, {});
  // The loss goes first, so a count that ignored isWin would already show 1 here.
  broker::Publish(LevelFinishedMessage{.isWin = false, .levelNumber = 5});
  EXPECT_EQ(challenge->Data().Progress(), 0);
  broker::Publish(LevelFinishedMessage{.isWin = true, .levelNumber = 5});
  EXPECT_EQ(challenge->Data().Progress(), 1);
}

// Every event the city and its features send reaches its challenge, whichever of them is running.
TEST_F(Challenges, EachCityEventCountsForItsOwnKind) {
  const auto thief = System().CreateChallenge("CatchThief", 3, "", {}, {});
  const auto map = System().CreateChallenge("PointOfInterest", 3, "", {}, {});
  const auto fruit = System().CreateChallenge("PlayFruitLevel", 3, "", {}, {});
  broker::Publish(ThiefCaughtMessage{});
  broker::Publish(PointOfInterestClaimedMessage{});
  // Claimed twice while the others happen once, so a message that also counted for a neighbour
  // would show in its total.
  broker::Publish(PointOfInterestClaimedMessage{});
  broker::Publish(FruitLevelFinishedMessage{});
  EXPECT_EQ(thief->Data().Progress(), 1);
  EXPECT_EQ(map->Data().Progress(), 2);
  EXPECT_EQ(fruit->Data().Progress(), 1);
}

TEST_F(Challenges, ComeBackFromTheFileAfterARestartAndKeepCounting) {
  const int id = System().CreateChallenge("BeatLevels", 5, "", {}, {})->ChallengeID();
  // From here on the challenge is found by its id, since the restart builds its objects anew from
  // the file.
  System().GetChallengeByID(id)->DEBUG_Progress(2);
  Boot();
  const auto again = System().GetChallengeByID(id);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Data().Progress(), 2);
  // The restored challenge has to listen again, not just hold its old number: 2 becomes 3.
  broker::Publish(LevelFinishedMessage{.isWin = true, .levelNumber = 5});
  EXPECT_EQ(again->Data().Progress(), 3);
  // The id counter comes back too, so a challenge made after the restart does not take this one's
  // id.
  EXPECT_EQ(System().Data()->LastChallengeID(), id + 1);
}

// A record of a kind that this version does not know is kept in the file, and the others still count.
TEST_F(Challenges, AnUnknownKindInTheFileStopsNothing) {
  const int id = System().CreateChallenge("BeatLevels", 5, "", {}, {})->ChallengeID();
  const size_t records = System().Data()->GetChallenges().size();
  // Gives the save time to reach the file, which is edited by hand below.
  Play("wait 2");
  const auto path = System().Data()->FilePath();
  std::string file = files::Read(path);
  const std::string list = R"("_challenges":[)";
  ASSERT_NE(file.find(list), std::string::npos) << file;
  // The record goes in at the head of the list and ends in a comma, which is valid JSON only
  // because the challenge created above follows it.
  file.insert(file.find(list) + list.size(), R"({"_type":"Juggle","_challengeID":77,"_goal":1},)");
  files::Write(path, file);
  Boot();
  EXPECT_FALSE(System().GetChallengeByID(77));
  EXPECT_TRUE(System().GetChallengeByID(id));
  // Creating the unknown kind gives nothing and must add no record either: the one extra record
  // counted below is the inserted one.
  EXPECT_FALSE(System().CreateChallenge("Juggle", 1, "", {}, {}));
  EXPECT_EQ(System().Data()->GetChallenges().size(), records + 1);
}

TEST_F(Challenges, VisualInfoNeitherSavesNorKeepsAnything) {
  const size_t before = System().Challenges().size();
  std::string text;
  Sprite sprite;
  ASSERT_TRUE(System().GetChallengeVisualInfo("Build", {}, {"Park"}, "", text, sprite));
  // No goal is passed in, so the text is formatted with a count of 0.
  EXPECT_EQ(text, localization::Format("ID_QUESTS_NATAURETIME_DESC", 0));
  EXPECT_TRUE(System().GetChallengeVisualInfo("BeatLevels", {}, {}, "", text, sprite));
  // For this kind the text that comes back is the key itself, not a formatted sentence.
  EXPECT_EQ(text, "ID_DUELS_GOAL_BEAT_LEVELS");
  EXPECT_TRUE(sprite);
  EXPECT_EQ(System().Challenges().size(), before);
  // Both the live challenges and the saved records are held against the same count, so a leftover
  // in either one fails.
  EXPECT_EQ(System().Data()->GetChallenges().size(), before);
}

// A goal of one names one of its things, a goal of several names them all.
TEST_F(Challenges, GoalTextsCountTheirThings) {
  const std::vector<std::string> noNames;
  for (const auto& [type, names, one, three] : {
           std::tuple{"Build", std::vector<std::string>{"Basic"}, "Build 1 home", "Build 3 homes"},
           {"Build", {"Park"}, "Build 1 park", "Build 3 parks"},
           {"Build", {"Special"}, "Build 1 special building", "Build 3 special buildings"},
           {"CatchThief", noNames, "Catch 1 thief", "Catch 3 thieves"},
           {"PlayFruitLevel", noNames, "Finish 1 fruit level", "Finish 3 fruit levels"},
           {"PointOfInterest", noNames, "Claim 1 map treasure", "Claim 3 map treasures"},
           {"ReachCitizens", noNames, "Welcome 1 citizen", "Welcome 3 citizens"},
       }) {
    // The names stay the same in both calls, so the goal alone decides between singular and
    // plural.
    EXPECT_EQ(System().CreateChallenge(type, 1, "", {}, names)->GetGoalText(), one);
    EXPECT_EQ(System().CreateChallenge(type, 3, "", {}, names)->GetGoalText(), three);
  }
}

}  // namespace
