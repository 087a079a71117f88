/*
 * Builds small levels in memory with the edit functions, then reads the resulting pieces back and
 * compares their positions, anchors, members and health with values worked out by hand. Most tests
 * begin with Fixture, and LayerOf fetches a piece's first layer under its concrete type. Ids count
 * up from 1 in the order of adding, so the piece with a given id sits at index id - 1 of the
 * layout. Check is run on sound, broken and shipped levels, and Save and Load on a real temporary
 * folder, once with a disk that fails at a chosen step.
 */
#include "level/level_edits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/platform.h"
#include "support/failing_file_system.h"

#include "board/objects/walls/board_wall_defs.h"
#include "pieces/layers/blockers/tiles/flower_box.h"
#include "pieces/layers/chains/piece_layer_chain.h"
#include "pieces/layers/chains/piece_layer_chain_v2.h"

namespace {

using namespace level_edits;

// One ball in a level that asks for one chain.
LevelDefinition Fixture() {
  LevelDefinition level = NewLevel(20, {100, 200, 300});
  LevelData& data = level.GetLevelData();
  // The goal describes what to collect by a piece that is not on the board, hence the id -1. Until
  // a test adds a chain, Check reports that the goal asks for more chains than the board holds.
  PieceDefinition chain(-1);
  chain.AddLayerDef<PieceLayerChainDef>();
  data._levelGoalsData.AddGoal(std::make_shared<GoalDefinition>(GoalType::Collect, chain, 1));
  // This ball gets id 1, which the tests use as an anchor; the next piece added gets id 2.
  AddBall(data, {1, 1}, 16);
  return level;
}

// The reference points into the level, so it must not be used after pieces are added or the level
// is gone. A first layer of another type throws std::bad_cast and an unknown id std::out_of_range;
// either one fails the test.
template <class Def>
const Def& LayerOf(const LevelData& level, int id) {
  for (const PieceDefinition& piece : level._levelLayout._pieces) {
    if (piece.Id() == id) return dynamic_cast<const Def&>(*piece.PieceLayerDefinitions().front());
  }
  throw std::out_of_range("no such piece");
}

TEST(LevelEdits, AChainHangsFromAPointToABallAndSurvivesTheFile) {
  LevelDefinition level = Fixture();
  // The ends are 3 apart across and 4 down, so 5 in a straight line, and the 16 links have to
  // cover that.
  const int id = AddChain(level.GetLevelData(), {.from = {-2, 5}, .toPiece = 1}, {.links = 16});
  const auto& links = LayerOf<PieceLayerChainDef>(level.GetLevelData(), id).Links();
  ASSERT_EQ(links.size(), 16u);
  EXPECT_EQ(links.front().position, Vec3(-2, 5, 0));
  EXPECT_EQ(links.back().position, Vec3(1, 1, 0));
  for (size_t i = 1; i < links.size(); ++i) {
    EXPECT_NEAR(glm::distance(links[i - 1].position, links[i].position), chain_links::kLength, 0.01f) << i;
    EXPECT_NE(links[i - 1].type, links[i].type);  // The rings alternate.
    // Each link points at the next one.
    const Vec3 along = glm::normalize(links[i].position - links[i - 1].position);
    EXPECT_GT(glm::dot(links[i - 1].rotation * axis::Up, along), 0.9f) << i;
  }
  // Longer than the straight line, it sags below it.
  EXPECT_LT(links[8].position.y, 3);
  EXPECT_TRUE(Check(level.GetLevelData()).empty());

  // The level goes through its text form and is looked up by the same id, so ids have to survive
  // as well as the links.
  const auto read = LevelDefinition::Deserialize(LevelDefinition::Serialize(level), "again");
  ASSERT_TRUE(read);
  const auto& again = LayerOf<PieceLayerChainDef>(read->GetLevelData(), id);
  // An end that hangs from a point has the id -1; an end on a piece has that piece's id.
  EXPECT_EQ(again.Anchor1Id(), -1);
  EXPECT_EQ(again.Anchor2Id(), 1);
  ASSERT_EQ(again.Links().size(), links.size());
  // Compared exactly, not within a tolerance: the text must keep every digit the rotation needs.
  EXPECT_EQ(again.Links()[5].rotation, links[5].rotation);
}

TEST(LevelEdits, AGoldenChainBetweenTwoBallsKeepsItsMode) {
  LevelDefinition level = Fixture();
  LevelData& data = level.GetLevelData();
  const int other = AddBall(data, {3, 1}, 32);
  const int id = AddChain(data, {.fromPiece = 1, .toPiece = other},
                          {.kind = ChainKind::Golden, .links = 7, .breaksWhenAllAnchorsLeave = true});
  // The golden kind is stored in a different layer type from the default chain's, so asking for
  // PieceLayerChainDef here would throw.
  const auto& chain = LayerOf<PieceLayerChainDefV2>(data, id);
  EXPECT_EQ(chain.DestructionMode(), EDestructionMode::All);
  // No point was given for either end; both positions are those of the balls.
  EXPECT_EQ(chain.Anchor1Pos(), Vec3(1, 1, 0));
  EXPECT_EQ(chain.Anchor2Pos(), Vec3(3, 1, 0));
}

TEST(LevelEdits, AChainThatCannotHangOrABallOfNoNumberIsRefused) {
  LevelDefinition level = Fixture();
  LevelData& data = level.GetLevelData();
  // From (-3, 8) to the ball at (1, 1) is about 8.06, too far for 5 links; the fixtures of the
  // check below span the same gap with 26.
  EXPECT_THROW(AddChain(data, {.from = {-3, 8}, .toPiece = 1}, {.links = 5}), std::invalid_argument);
  // Only piece 1 exists at this point, so 9 names nothing.
  EXPECT_THROW(AddChain(data, {.from = {0, 5}, .toPiece = 9}, {.links = 20}), std::invalid_argument);
  EXPECT_THROW(AddChain(data, {.from = {0, 5}, .toPiece = 1}, {.links = 100'000'000}), std::invalid_argument);
  // Being a power of two is not enough: 4096 is one and is refused too.
  for (const int value : {0, -8, 3, 4096})
    EXPECT_THROW(AddBall(data, {0, 1}, value), std::invalid_argument) << value;
  const int chain = AddChain(data, {.from = {-2, 5}, .toPiece = 1}, {.links = 16});
  // The check would refuse a chain that hangs from another.
  EXPECT_THROW(AddChain(data, {.from = {0, 5}, .toPiece = chain}, {.links = 20}), std::invalid_argument);
  // The ball and the one good chain: none of the refused calls left a piece behind.
  EXPECT_EQ(data._levelLayout._pieces.size(), 2u);
}

TEST(LevelEdits, AFlowerBedIsAGridWithALeadThatNamesEveryBox) {
  LevelDefinition level = Fixture();
  LevelData& data = level.GetLevelData();
  const std::vector<int> ids = AddTiles(data, TileKind::FlowerBox, {-3, 0.5f}, 3, 2, 4);
  // 3 by 2 makes six boxes, and the lead that holds their shared health comes last, as the seventh
  // id.
  ASSERT_EQ(ids.size(), 7u);
  // The product is 10,000,000,000, more than a 32-bit int holds, so a size test on a wrapped
  // product could let it through.
  EXPECT_THROW(AddTiles(data, TileKind::Grass, {-3, 0.5f}, 100'000, 100'000, 1), std::invalid_argument);
  const auto& lead = LayerOf<PieceLayerFlowerBoxLeadDef>(data, ids.back());
  EXPECT_EQ(lead.Health(), 4);
  EXPECT_EQ(lead.MembersID(), std::vector(ids.begin(), ids.end() - 1));
  // Boxes go row by row, one unit apart. Index 4 is the second column of the second row: -3 + 1 =
  // -2 and 0.5 + 1 = 1.5.
  EXPECT_EQ(data._levelLayout._pieces.at(ids[4] - 1).Position(), Vec3(-2, 1.5f, 0));
  AddRoom(data);
  EXPECT_EQ(data._levelLayout._levelRooms.size(), 2u);
  EXPECT_EQ(data._levelLayout._levelRooms.front()._levelBoardRef, "LongBoard");
  // The missing chain is the fixture's own; comparing the whole list shows that the tiles and the
  // second room add no problem.
  EXPECT_EQ(Check(data), std::vector<std::string>{"a goal asks for 1 Chain, and the board holds 0"});
}

TEST(LevelEdits, AWallFollowsItsLineInUnitSegmentsAndTurnsWithIt) {
  LevelDefinition level = Fixture();
  LevelData& data = level.GetLevelData();
  const std::vector<int> ids = AddWall(data, {{-3, 2}, {0, 2}, {2, 4}}, WallKind::Sticky, 2);
  // The first leg is 3 long and gives three segments; the second is rounded up to three as well.
  ASSERT_EQ(ids.size(), 6u);  // The second leg is 2.8 long.
  const auto segment = [&](int index) -> const PieceDefinition& {
    return data._levelLayout._pieces.at(ids[index] - 1);
  };
  // A segment's position is its start: the third begins at -3 + 2 = -1, and the fourth at the
  // corner (0, 2).
  EXPECT_EQ(segment(2).Position(), Vec3(-1, 2, 0));
  EXPECT_EQ(segment(3).Position(), Vec3(0, 2, 0));
  EXPECT_GT(glm::dot(segment(4).Rotation() * axis::Right, glm::normalize(Vec3(1, 1, 0))), 0.999f);
  EXPECT_EQ(LayerOf<PieceLayerStickyBoardWallDef>(data, ids[5]).Health(), 2);

  // The group that ties the segments together is kept among the layout's templates, not among its
  // pieces, and names its members by id.
  const auto& group =
      dynamic_cast<const DestructibleBoardWallDef&>(*data._levelLayout._templates.at(0)._templateDefinition);
  EXPECT_EQ(group._type, EDestructibleWallType::StickyWall);
  EXPECT_EQ(group._memberIDs, ids);
  ASSERT_EQ(group._sections.size(), 2u);
  // Each leg is one section. The second counts 3 segments and turns left, from pointing right to
  // pointing up and right.
  EXPECT_EQ(group._sections[1]._length, 3);
  EXPECT_EQ(group._sections[1]._straightRotationType, EDestructibleBoardWallStraightRotationType::Left);
  EXPECT_THROW(AddWall(data, {{-3, 2}, {0, 2}}, WallKind::Breakable, 4), std::invalid_argument);
}

TEST(LevelEdits, APointIsTwoNumbersAndNothingMore) {
  EXPECT_EQ(ParsePoint("-1.5,2"), Vec2(-1.5f, 2));
  for (const char* text : {"", "1", "1,", "1,2,3", "1,2x", "a,b"}) {
    EXPECT_THROW(ParsePoint(text), std::invalid_argument) << text;
  }
}

// Each fixture is broken in one way, and the check says how.
TEST(LevelEdits, TheCheckNamesWhatIsWrong) {
  // breakIt damages a level that passes the check; problem is only the beginning of the expected
  // message, so details such as a measured distance can be left out.
  struct Fault {
    std::function<void(LevelData&)> breakIt;
    std::string problem;
  };
  // Each case starts with the ball as piece 1 and the goal's chain as piece 2, so whatever it adds
  // first is piece 3.
  const Fault faults[] = {
      {[](LevelData& level) { AddBall(level, {4.2f, 1}, 8); }, "piece 3 (Merge_8): it is outside the walls"},
      {[](LevelData& level) { level._levelLayout._pieces.push_back(level._levelLayout._pieces.front()); },
       "piece 1 (Merge_16): another piece has its id"},
      {[](LevelData& level) {
         const int id = AddChain(level, {.from = {-2, 5}, .toPiece = 1}, {.links = 16});
         auto& chain = static_cast<PieceLayerChainDef&>(
             *level._levelLayout._pieces.at(id - 1).PieceLayerDefinitions()[0]);
         chain.SetAnchor2Id(7);
       },
       "chain 3: its second end names piece 7, which is not there"},
      {[](LevelData& level) {
         const int id = AddChain(level, {.from = {-2, 5}, .to = {2, 5}}, {.links = 16});
         auto& chain = static_cast<PieceLayerChainDef&>(
             *level._levelLayout._pieces.at(id - 1).PieceLayerDefinitions()[0]);
         std::vector<ChainLinkDef> links = chain.Links();
         // Moving one link by 0.5 tears it from its neighbour; the message counts links from 0.
         links[3].position.x += 0.5f;
         chain.SetLinks(links);
       },
       "chain 3: links 2 and 3 are"},
      {[](LevelData& level) {
         PieceDefinition& ball = level._levelLayout._pieces.front();
         // Built by hand under the same id, because AddBall throws for a number that no ball
         // shows.
         ball = PieceDefinition(ball.Id(), 24, 1);
         ball.AddLayerDef<PieceLayerMergeDef>();
       },
       "piece 1 (Merge_24): no ball shows 24"},
      {[](LevelData& level) {
         // The last piece is the goal's chain. With its second end moved from the ball to a point
         // it still hangs there, but holds nothing and no longer counts for the goal.
         auto& chain =
             static_cast<PieceLayerChainDef&>(*level._levelLayout._pieces.back().PieceLayerDefinitions()[0]);
         chain.SetAnchor2Id(-1);
         chain.SetAnchor2Pos(Vec3(1, 1, 0));
       },
       "a goal asks for 1 Chain, and 0 of the board's hold a piece"},
      {[](LevelData& level) { level._levelStarsThresholds = {300, 200, 100}; },
       "the level needs three rising star thresholds"},
      {[](LevelData& level) { level._levelLayout._levelRooms.push_back({._levelBoardRef = "Board"}); },
       "a room plays on \"Board\"; it should be \"LongBoard\""},
      {[](LevelData& level) {
         // 150 more balls on top of the fixture's two pieces make 152.
         for (int ball = 0; ball < 150; ++ball) AddBall(level, {0, 1}, 2);
       },
       "the level is too big: it has 152 pieces, more than the 150 that its board holds"},
      {[](LevelData& level) {
         auto& chain =
             static_cast<PieceLayerChainDef&>(*level._levelLayout._pieces.back().PieceLayerDefinitions()[0]);
         std::vector<ChainLinkDef> links = chain.Links();
         while (links.size() < 500) links.push_back(links.back());
         chain.SetLinks(links);
       },
       "the level is too big: chain 2 has 500 links"},
  };
  for (const Fault& fault : faults) {
    LevelDefinition level = Fixture();
    AddChain(level.GetLevelData(), {.from = {-3, 8}, .toPiece = 1}, {.links = 26});  // The goal's chain.
    fault.breakIt(level.GetLevelData());
    const std::vector<std::string> problems = Check(level.GetLevelData());
    // Stops here on an empty list, since the failure message below reads its first entry.
    ASSERT_FALSE(problems.empty()) << fault.problem;
    // One fault may cause several problems, so the expected one can stand anywhere in the list.
    EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& problem) {
      return problem.starts_with(fault.problem);
    })) << problems.front();
  }
}

// Whichever step of the disk fails, the file holds the old level or the new one, and a failure is told.
TEST(LevelEdits, AFileIsWrittenWholeOrNotAtAll) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "level-edits-test";
  // Clears what an interrupted run may have left, so that Save also has to create the folder.
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = folder / "level.json";
  LevelDefinition level = Fixture();
  Save(file, level);
  AddBall(level.GetLevelData(), {-1, 1}, 4);
  // Fails operation 0, then 1, and so on. If a save took four operations, steps 0 to 3 would each
  // meet a failure and step 4 would run through and end the loop.
  for (int step = 0;; ++step) {
    const auto disk = std::make_shared<FailingFileSystem>(step);
    files::Use(disk);
    bool saved = true;
    try {
      Save(file, level);
    } catch (const FileError&) {
      saved = false;
    }
    // Puts the failing disk aside before loading, so that the load neither fails nor adds to its
    // count.
    files::Use(nullptr);
    const size_t pieces = Load(file)->GetLevelData()._levelLayout._pieces.size();
    // Two pieces are the new level and one is the old; a half-written file would not load at all.
    EXPECT_EQ(pieces, saved ? 2u : 1u) << step;
    if (!disk->HasFailed()) break;
    // Puts the one-piece level back. A save can succeed although an operation failed, and the next
    // failing step would then find two pieces where it expects one.
    Save(file, Fixture());
  }
  std::filesystem::remove_all(folder);
}

TEST(LevelEdits, AFileThatHoldsNoLevelIsRefused) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "level-edits-refused";
  std::filesystem::create_directories(folder);
  EXPECT_THROW(Load(folder / "missing.json"), FileError);
  for (const char* text : {"", "{", "[1,2]", R"({"_levelData": 3})"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "damaged.json") << text;
    EXPECT_THROW(Load(folder / "damaged.json"), std::invalid_argument) << text;
  }
  std::filesystem::remove_all(folder);
}

TEST(LevelEdits, EveryShippedLevelPassesTheCheck) {
  int levels = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(platform::ShippedAssetFolder() / "levels")) {
    if (!entry.is_regular_file()) continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    const auto level = LevelDefinition::Deserialize(text.str(), entry.path().stem().string());
    ASSERT_TRUE(level && level->HasLevelData()) << entry.path();
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // problems.
    EXPECT_EQ(Check(level->GetLevelData()), std::vector<std::string>{}) << entry.path();
    ++levels;
  }
  // Without this, a folder with no levels in it would pass.
  EXPECT_GT(levels, 50);
}

}  // namespace
