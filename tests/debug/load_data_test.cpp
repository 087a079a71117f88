/*
 * Takes the player's data out as text, loads it back and checks coins and level both in memory and
 * after another start. Load answers with an empty string when a text was accepted and with no
 * value when it was refused, so the tests compare against both. The wallet and the progress are
 * fetched anew on each use, because Boot starts the game over between the checks.
 */
#include "core/player/player_data.h"
#include "debug/load_data_system.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"

namespace {

class LoadData : public GameTest {
 protected:
  static CoinsData& Wallet() { return PlayerData::Current().GetCoinsData(); }
  static PlayerProgressionData& Progress() { return PlayerData::Current().GetPlayerProgressionData(); }
  static std::optional<std::string> Load(const std::string& text) {
    return Service<LoadDataSystem>().LoadPlayerData(text);
  }
};

TEST_F(LoadData, WhatIsTakenOutComesBackAndStaysAfterARestart) {
  BootAtLevel(7, 321);
  const std::string dump = Service<LoadDataSystem>().GetPlayerData();
  // Both values must differ from the dump's 321 coins and level 7, or a load that did nothing
  // would pass.
  Wallet().SetCoins(5);
  Progress().SetLevel(30);

  EXPECT_EQ(Load(dump), "");
  EXPECT_EQ(Wallet().Coins(), 321);
  EXPECT_EQ(Progress().CurrentLevel(), 7);
  Boot();
  EXPECT_EQ(Wallet().Coins(), 321);
  EXPECT_EQ(Progress().CurrentLevel(), 7);
}

TEST_F(LoadData, ATextThatIsNoObjectChangesNothing) {
  BootAtLevel(7, 321);
  // Covers valid JSON that is not an object, such as the list and the quoted text, and an object
  // cut off in the middle.
  for (const char* text : {"", "not json", "[1,2]", "\"text\"", R"({"playerData":)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Load(text), std::nullopt);
    EXPECT_EQ(Wallet().Coins(), 321);
  }
}

// Whatever a section holds, or is called, nothing is written outside the player's folder, nothing faults, and
// the game starts again on saves it can read.
TEST_F(LoadData, AHostileTextEndsWithoutHarm) {
  const std::string hostile[] = {
      R"({"playerData":{"_coinsData":"lots"}})",
      R"({"playerData":{"_coinsData":{"_coins":{"value":1e300}},"_playerProgressionData":{"_level":-5}}})",
      R"({"playerData":{"_coinsData":{"_coins":{"value":99999999999999999999}}}})",
      R"({"playerData":"a text","seasonPass":[1],"challenges":7})",
      R"({"../../escaped":{"a":1},"/tmp/escaped":{"a":1},"..\\escaped":{},"":{}})",
      R"({"city":{"level":"three","buildings":{}},"abtest":{"suffix":["x"]}})",
      R"({"city":"not a city","abtest":"x"})",
      "{\"playerData\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
  };
  for (const std::string& text : hostile) {
    // The last text is over 10000 characters long, so the trace shows only its beginning.
    SCOPED_TRACE(text.substr(0, 80));
    BootAtLevel(3, 40);
    // The answer is not checked, since what counts is the state after the next start.
    Load(text);
    // From a data folder /a/b/c the section name ../../escaped would lead to /a/escaped, which is
    // the path built here.
    EXPECT_FALSE(files::Exists(DataFolder().parent_path().parent_path() / "escaped"));
    EXPECT_FALSE(files::Exists("/tmp/escaped"));
    Boot();
    Play("wait 1");
    EXPECT_GE(Wallet().Coins(), 0);
    EXPECT_GE(Progress().CurrentLevel(), 1);
  }
}

}  // namespace
