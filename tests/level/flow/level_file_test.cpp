/*
 * Checks the way from a level's text to a LevelDefinition and back, the numbering of levels over
 * episodes, and the snapshot that keeps count while a level is played. Most tests feed in short
 * JSON texts, and one goes through the levels among the assets. The bare engine is enough, as
 * nothing here is played.
 */
#include "core/transactions/event_params.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "level/controller/level_snapshot.h"
#include "level/file/level_definition.h"
#include "level/progression/levels_progression_data.h"
#include "support/engine_test.h"

using LevelFileTest = EngineTest;

// An empty object is a valid definition without level data, not a failure. The single empty goal
// and template in the second text show that defaults also hold inside list elements. A missing
// rotation comes out as four zeros, which is not the identity rotation.
TEST_F(LevelFileTest, AbsentKeysKeepTheirDefaults) {
  EXPECT_FALSE(LevelDefinition::Deserialize("{}", "empty")->HasLevelData());

  const auto level = LevelDefinition::Deserialize(
      R"({"_levelData": {"_levelGoalsData": {"_goals": [{}]}, "_levelLayout": {"_templates": [{}]}}})",
      "bare");
  const LevelData& data = level->GetLevelData();
  EXPECT_EQ(data._availableMoves, 40);
  EXPECT_EQ(data._levelShooterData._startTier, 1);
  EXPECT_EQ(data._levelGoalsData.Goals().at(0)->Amount(), 10);
  EXPECT_EQ(data._levelLayout._templates.at(0)._rotation, Quat(0, 0, 0, 0));
}

TEST_F(LevelFileTest, AnUnreadableTextGivesThreeErrorLinesAndNoLevel) {
  const auto withLayer = [](std::string layer) {
    return R"({"_levelData": {"_levelLayout": {"_pieces": [{"_pieceLayerDefinitions": [)" + layer + "]}]}}}";
  };
  // In order: text that breaks off, a word for a number, a null board, an empty template
  // definition, a layer without a type, one whose type comes after another key, and an unknown
  // type. Each must give null and not throw.
  const std::vector<std::string> texts{
      R"({"_levelData": )",
      R"({"_levelData": {"_availableMoves": "many"}})",
      R"({"_levelData": {"_levelLayout": {"_levelRooms": [{"_levelBoardRef": null}]}}})",
      R"({"_levelData": {"_levelLayout": {"_templates": [{"_templateDefinition": {}}]}}})",
      withLayer("{}"),
      withLayer(R"({"_health": 1, "$type": "PieceLayerMergeDef, Game"})"),
      withLayer(R"({"$type": "WaterDef, Game"})"),
  };
  for (const std::string& text : texts) {
    // The list and the listener are new for each text, so the count of three belongs to that text
    // alone.
    std::vector<std::string> lines;
    const Subscription listening =
        logging::Listen([&](auto, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(LevelDefinition::Deserialize(text, "broken"), nullptr) << text;
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0], "Failed to deserialize level broken!\n");
    EXPECT_TRUE(lines[2].starts_with("Callstack:\n "));
  }
}

TEST_F(LevelFileTest, EveryShippedLevelReadsBackAsItIsWritten) {
  for (const std::string& asset : files::ListAssets("levels", ".json")) {
    const auto level = LevelDefinition::Deserialize(asset);
    ASSERT_TRUE(level) << asset;
    const std::string text = LevelDefinition::Serialize(*level);
    // Compares two written texts, not the text with the file, so a file may differ in layout or
    // leave out defaults.
    EXPECT_EQ(LevelDefinition::Serialize(*LevelDefinition::Deserialize(text, asset)), text);
  }
}

TEST_F(LevelFileTest, LevelNumbersRunOnThroughTheEpisodes) {
  LevelsProgressionData list;
  records::Read(Json::Parse(R"({"Episodes": [
      {"EpisodeLevels": [{"levelRef": "levels/a.json"}, {"levelRef": "levels/b.json"}]},
      {"EpisodeLevels": [{"levelRef": "levels/c.json", "LevelLabelingType": 2}]}]})"),
                list);

  // The first episode holds levels 1 and 2, so level 3 opens the second, whose index is 1. The
  // name is the file's, without folder and ending.
  EXPECT_EQ(list.GetLevelNameByNumber(3), "c");
  EXPECT_EQ(list.GetEpisodeNumber(3), 1);
  EXPECT_EQ(list.LoadLevelLabelingTypeByNumber(3), DifficultyLevelLabeling::LevelLabelingType::SuperHard);

  // Past the last level the answers differ: no definition, episode index 0, but the data of the
  // last episode.
  EXPECT_EQ(list.LoadLevelDefByNumber(4), nullptr);
  EXPECT_EQ(list.GetEpisodeNumber(4), 0);
  EXPECT_EQ(list.GetEpisodeDataByLevel(4), &list.Episodes().back());
}

TEST_F(LevelFileTest, TheSnapshotCountsItsOwnCopyAndKeepsBoughtMovesOverARestart) {
  LevelData data;
  for (const int value : {8, 16}) {
    data._levelGoalsData.AddGoal(
        std::make_shared<GoalDefinition>(GoalType::Reach, PieceDefinition::Ball({value, 1}), value));
  }
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  snapshot.SetNewLevelData(data, "level", false);
  snapshot.SetGoals(data._levelGoalsData.Goals());

  // Goals are held by shared pointers, so copying the list alone would count down the level's own
  // goal too. The snapshot's goal goes from 8 to 7 and the original stays at 8.
  snapshot.GoalsData().Goals()[0]->GoalCollected();
  EXPECT_EQ(data._levelGoalsData.Goals()[0]->Amount(), 8);
  // Both goals have the same key, so only the first is reported.
  EXPECT_EQ(*snapshot.GetLevelEndContextData().Find("TotalGoals"), EventValue(7));

  // The level has the default 40 moves. The 5 bought ones are all that remain after the forced 0,
  // and a reset gives 40 + 5 = 45 while the count of paid continues returns to 0.
  snapshot.ForceMoves(0);
  snapshot.AddEGPMoves(5);
  snapshot.DoEGP(/*paidWithCoins=*/true);
  EXPECT_EQ(snapshot.RemainingMoves(), 5);
  snapshot.Reset();
  EXPECT_EQ(snapshot.RemainingMoves(), 45);
  EXPECT_EQ(snapshot.CoinsEgpsDone().Value(), 0);
}
