/*
 * Plays real levels from start to loss, retry or closing shower, mixing playtest commands with
 * direct calls on the current gameplay. Commands bring a level to a known state, and the tests
 * then read counts, messages and the state variable. Levels written to the test's asset folder
 * cover those that must be refused. The last test runs a flow sequence by itself, on the bare
 * engine.
 */
#include "board/pieces/pieces_manager.h"
#include "core/tuning/tuning.h"
#include "engine/physics/rigid_body.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "level/controller/end_level_sequence_system.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/level_messages.h"
#include "level/progression/levels_progression_data.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/lives/lives_system.h"
#include "level/sequences/sequence_action.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

class LevelFlowTest : public GameTest {
 protected:
  // Looked up on each call, so it follows restarts. A level must have been entered, because the
  // current gameplay is dereferenced.
  static LevelsBasedGameplay& Gameplay() { return *LevelsBasedGameplay::Current(); }

  void Enter(int level) {
    Boot();
    Play(fmt::format("level {}", level));
  }

  // Comes back only when the state is Playing again, so the caller can shoot at once.
  void Retry() {
    Gameplay().FailAndRetryLevel(/*livesPurchased=*/true);
    Play("until state Playing");
  }

  Piece& AddBall(Vec3 position) {
    return Gameplay().GetPiecesManager().CreateNoNotifiedPiece(PieceDefinition::Ball({1024, 1}), position);
  }
};

// A step that takes one frame and then leaves its letter, so the trace tells the order and the
// frame count tells whether steps overlapped.
class NamedStep : public _Game::Src::Flow::SequenceAction {
 public:
  NamedStep(std::string& trace, char name, int priority)
      : SequenceAction(priority), _trace(trace), _name(name) {}

  Task<> Execute() override {
    co_await NextFrame();
    _trace += _name;
  }

 private:
  std::string& _trace;
  char _name;
};

}  // namespace

// A level waits for its first shot: nothing on its board merges while it settles, and no goal counts.
TEST_F(LevelFlowTest, EveryLevelSettlesWithoutAMergeBeforeItsFirstShot) {
  Boot();
  // A merge shows itself by the new piece it announces. The count is set to zero before each
  // level, as one subscription serves them all.
  int merges = 0;
  const auto counting =
      broker::Subscribe<PieceCreatedMessage>([&merges](const PieceCreatedMessage&) { ++merges; });
  const auto& progression = tuning::Get<LevelsProgressionData>("LevelsProgression");
  for (int number = 1; number <= progression.GetAmountOfLevelsInProgression(); ++number) {
    SCOPED_TRACE(fmt::format("level {}", number));
    merges = 0;
    Play(fmt::format("level {}", number));
    // No shot is fired in these 8 seconds, so whatever merges or counts does so by settling alone.
    RunSeconds(8);
    EXPECT_EQ(merges, 0);
    for (const auto& goal : Gameplay().GetGoalsSystem().CurrentGoals()) {
      EXPECT_EQ(goal->Amount(), goal->StartingAmount()) << goal->ToString();
    }
  }
}

TEST_F(LevelFlowTest, TheSameSeedPlaysTheSameGame) {
  const auto play = [this] {
    // Saved progress of the first game would change the second, so the folder is emptied before
    // the boot that reads it.
    std::filesystem::remove_all(DataFolder());
    Enter(4);
    for (const int x : {-2, 1, 3, 0, -1, 2}) Play(fmt::format("shoot {}", x));
    Play("wait 3");
    // Taken before the restart, which ends the game that it describes.
    const Json state = State();
    RestartEngine();
    return Json::Array({state["pieces"], state["launcher"], state["score"], state["goals"]}).Dump();
  };
  EXPECT_EQ(play(), play());
}

TEST_F(LevelFlowTest, RetriesLeaveNothingBehind) {
  Enter(1);
  const auto liveAfter = [this](int retries) {
    for (int i = 0; i < retries; ++i) {
      Play("shoot 0");
      Play("wait 1");
      Retry();
    }
    Play("wait 5");
    return State()["live"].Dump();
  };
  // The measure is taken after two retries, so that what is made once and then kept does not look
  // like growth. Eighteen more retries must add nothing to it.
  const std::string afterTwo = liveAfter(2);
  EXPECT_EQ(liveAfter(18), afterTwo);
}

TEST_F(LevelFlowTest, ALevelThatCannotBePlayedLeadsHomeAndCostsNothing) {
  const auto file = AssetFolder() / "broken.json";
  Boot();
  for (const char* text :
       {"{\"_levelData\": [", "{}", "{\"_levelData\": {}}",
        R"({"_levelData": {"_levelLayout": {"_levelRooms": [{"_levelBoardRef": "Hud"}]}}})"}) {
    files::Write(file, text);
    EXPECT_TRUE(
        GetPlaytest().Execute("level 2 " + file.string())["error"].ToText().ends_with("cannot be played"));
    EXPECT_EQ(State()["gameplay"].AsString(), "None");
    EXPECT_TRUE(Service<LivesSystem>().HasMaxLives());
  }
  EXPECT_TRUE(Logged("Failed to deserialize level level_002!"));
  // After four refusals the game must still be able to enter a proper level.
  Play("level 3");
}

// More pieces or chain links than the board holds would take all the memory there is before the first move.
TEST_F(LevelFlowTest, ALevelTooBigForItsBoardIsRefused) {
  // Writes a level with the given number of balls and one chain piece of the given number of
  // links. Ids count from 1, and the chain takes the one after the last ball.
  const auto level = [](int balls, int links) {
    std::string pieces;
    // Each ball ends in a comma, since the chain piece always follows it in the list.
    for (int id = 1; id <= balls; ++id) {
      pieces +=
          fmt::format(R"({{"_id":{},"_pieceValue":{{"_pieceValueInScale":2}},"_position":{{"x":0,"y":1}},
          "_pieceLayerDefinitions":[{{"$type":"PieceLayerMergeDef, Game"}}]}},)",
                      id);
    }
    std::string chain;
    for (int link = 0; link < links; ++link)
      chain += fmt::format(R"({}{{"position":{{"x":0,"y":{}}}}})", link ? "," : "", 2 + link * 0.34);
    return fmt::format(R"({{"_levelData":{{"_levelStarsThresholds":[1,2,3],"_availableMoves":9,
        "_levelGoalsData":{{"_goals":[{{"_goalType":1,"_amount":1,"_pieceDef":{{"_pieceValue":{{"_pieceValueInScale":64}},
          "_pieceLayerDefinitions":[{{"$type":"PieceLayerMergeDef, Game"}}]}}}}]}},
        "_levelShooterData":{{"_weightsPiecesBag":[1]}},
        "_levelLayout":{{"_levelRooms":[{{"_levelBoardRef":"Board"}}],"_pieces":[{}
          {{"_id":{},"_pieceValue":{{"_pieceValueInScale":2}},"_pieceLayerDefinitions":[{{"$type":"PieceLayerChainDef, Game",
            "_anchor1Id":-1,"_anchor2Id":-1,"_anchor1Pos":{{"x":0,"y":2}},"_anchor2Pos":{{"x":0,"y":3}},
            "_linkDefs":[{}]}}]}}]}}}}}})",
                       pieces, balls + 1, chain);
  };
  const auto file = AssetFolder() / "too_big.json";
  Boot();
  // 5000 balls and the chain make 5001 pieces. In the second level the chain has id 2, and its
  // links lie 0.34 apart, so 16500 of them reach 16499 * 0.34 = 5609.66, shown as 5609.7.
  for (const auto& [balls, links, why] :
       {std::tuple(5000, 3, "it has 5001 pieces, more than the 150 that its board holds"),
        std::tuple(1, 16500, "chain 2 has 16500 links, which reach 5609.7, more than the board's 18.3")}) {
    files::Write(file, level(balls, links));
    EXPECT_TRUE(
        GetPlaytest().Execute("level 2 " + file.string())["error"].ToText().ends_with("cannot be played"));
    EXPECT_TRUE(Logged(why)) << why;
    EXPECT_EQ(State()["gameplay"].AsString(), "None");
  }
  // With 21 pieces and a chain 7 * 0.34 = 2.38 long, the same layout is accepted, so it was the
  // size that counted.
  files::Write(file, level(20, 8));
  Play("level 2 " + file.string());
}

TEST_F(LevelFlowTest, OnlyARealStartIsAnnouncedAndARetrySaysSo) {
  Enter(2);
  // Listening begins after the level was entered, so its own start is not in the list and the
  // retry must add exactly one entry.
  std::vector<bool> starts;
  const Subscription listening = broker::Subscribe<LevelStartedMessage>(
      [&](const LevelStartedMessage& message) { starts.push_back(message.isRetry); });
  Retry();
  EXPECT_EQ(starts, std::vector{true});
}

TEST_F(LevelFlowTest, APieceThatNeverLandsCannotPutOffTheLoss) {
  Enter(2);
  Piece& floating = AddBall({0, 8, 0});
  // Marked as falling but held in place by a kinematic body, the piece never comes to rest.
  // Without moves the loss waits for it more than 4 seconds, but no longer than 5.5.
  floating.GetPieceLogic().SetFalling();
  floating.GetNode().Get<RigidBody>()->SetKinematic(true);
  Gameplay().ForceMoves(0);

  RunSeconds(4);
  EXPECT_EQ(GameplayStateVariable::Current(), GameplayState::Playing);
  RunSeconds(1.5);
  EXPECT_EQ(GameplayStateVariable::Current(), GameplayState::Lose);
}

TEST_F(LevelFlowTest, APieceThatLeavesTheBoardIsRemoved) {
  Enter(2);
  // Both balls start at the same height and differ only sideways. A reference turns false once its
  // piece is destroyed.
  const Ref<Piece> outside = AddBall({9, 5, 0});
  const Ref<Piece> inside = AddBall({0, 5, 0});
  RunSeconds(3.1);
  EXPECT_FALSE(outside);
  EXPECT_TRUE(inside);
}

TEST_F(LevelFlowTest, ASecondGrantOfExtraMovesReplacesTheFirst) {
  Enter(2);
  // Two grants of 3 must leave 3 more moves than before, not 6.
  const int moves = LevelSnapshot::Get().RemainingMoves();
  Gameplay().AddExtraMoves(3);
  Gameplay().AddExtraMoves(3);
  EXPECT_EQ(LevelSnapshot::Get().RemainingMoves(), moves + 3);
}

TEST_F(LevelFlowTest, TheShowerSpendsEveryMoveAndATapSpeedsItUp) {
  // Has to be written before Enter, which boots the game that reads it.
  files::Write(AssetFolder() / "tuning/EndLevelSequencePowerups.json", R"({"powerups": {
      "_pieceLayersCandidatesToCreate": [{"_pieceLayerDef": {"$type": "PieceLayerMergeDef, Game"}}]}})");
  Enter(5);
  GameplayStateVariable::Set(GameplayState::EndLevelSequence);
  // Takes the last piece in the list to have the highest id. If that is 20, the first new id is 21
  // and the last must be at least 28, which takes eight new ids.
  const int firstNewId = Gameplay().GetPiecesManager().GameplayPieces().back()->Id() + 1;
  bool finished = false;
  Gameplay().GetEndLevelSequenceSystem().StartSequence(LevelSnapshot::Get(), [&] { finished = true; });

  // The touch speeds things up only once this popup is there to receive it.
  Play("until screen TapToSkipEndSequencePopup");
  Play("touch 0.5 0.5");
  RunSeconds(1);
  EXPECT_GT(frame::TimeScale(), 2);

  ASSERT_TRUE(RunUntil([&] { return finished; }, 30));
  // The faster time must not outlast the shower.
  EXPECT_EQ(frame::TimeScale(), 1);
  EXPECT_EQ(LevelSnapshot::Get().RemainingMoves(), 0);
  EXPECT_GE(Gameplay().GetPiecesManager().GameplayPieces().back()->Id(), firstNewId + 7);
}

using GameFlowSequenceTest = EngineTest;

TEST_F(GameFlowSequenceTest, StepsRunOneAtATimeByPriorityThenAsAdded) {
  std::string trace;
  _Game::Src::Flow::GameFlowSequence sequence;
  // Added as d, b, c, a. The higher priority goes first, and b stays before c because it was added
  // earlier.
  for (const auto [name, priority] : {std::pair{'d', -100}, {'b', 0}, {'c', 0}, {'a', 100}}) {
    sequence.AddAction(std::make_shared<NamedStep>(trace, name, priority));
  }
  const Task<> run = sequence.Execute();
  // Four steps of a frame each cannot be done after two frames, but would be if they ran side by
  // side.
  RunFrames(2);
  EXPECT_FALSE(run.IsDone());
  RunFrames(3);
  EXPECT_EQ(trace, "abcd");
}
