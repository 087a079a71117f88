#include <atomic>
#include <functional>
#include <map>

#include "city/stash/building_stash.h"
#include "core/messages/app_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/coins_data.h"
#include "core/player/piggy_bank_data.h"
#include "core/player/player_data.h"
#include "core/player/player_limits.h"
#include "core/player/player_progression_data.h"
#include "core/utils/game_time.h"
#include "debug/load_data_system.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/scene/scenes.h"
#include "engine/system/http.h"
#include "engine/system/prefs.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/season_pass/season_pass_data.h"
#include "features/season_pass/season_pass_system.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "support/failing_file_system.h"

namespace {

class Saves : public GameTest {
 protected:
  files::Path ProfilePath() const { return DataFolder() / "_player_data_1.2.json"; }
  Json SavedProfile() const { return Json::Parse(files::Read(ProfilePath())); }
  static CoinsData& Wallet() { return PlayerData::Current().GetCoinsData(); }

  // The running game has quit by the time the file is written.
  void BootWith(const files::Path& file, const std::string& text) {
    RestartEngine();
    files::Write(file, text);
    Boot();
  }
};

// Counts the files written, each of which goes into place by a rename, and of them the save records. The
// engine's disk thread writes some of them: read the counts after files::FinishQueuedWrites.
struct CountingDisk : FileSystem {
  void Rename(const Path& from, const Path& to) override {
    ++writes[to.filename().string()];
    if (to.filename().string().starts_with('_')) ++recordsWritten;
    FileSystem::Rename(from, to);
  }
  std::map<std::string, int> writes;
  int recordsWritten = 0;
};

// A save record of one number.
class Counter : public JsonComposedPersistentData {
 public:
  using JsonComposedPersistentData::JsonComposedPersistentData;
  void Fields(Archive& archive) override { archive("_count", _count); }
  void Count() { Store(_count, _count + 1); }
  int Value() const { return _count; }

 private:
  void InternalReset() override { _count = 0; }
  int _count = 0;
};

// A disk that refuses the file of the record "counter", and takes the others.
struct RefusingDisk : FileSystem {
  void Write(const Path& path, std::string_view bytes, FileAccess access) override {
    if (!path.filename().string().starts_with("_counter_")) return FileSystem::Write(path, bytes, access);
    ++refusals;
    throw FileError("cannot write " + path.string());
  }
  std::atomic<int> refusals = 0;
};

std::string KeysOf(const Json& object) {
  std::string keys;
  for (const auto& [key, value] : object.Members()) keys += key + " ";
  return keys;
}

TEST_F(Saves, ANewProfileIsWrittenAfterTheDelayAndReadBack) {
  // Without a server: what goes to the server is written at once, whatever the delay.
  Launch();
  http::Use([](const HttpRequest&) { return HttpResponse{.error = "Couldn't connect to server"}; });
  Play("until booted");
  Wallet().SetCoins(250);
  RunFrames(5);
  EXPECT_FALSE(files::Exists(ProfilePath()));
  RunSeconds(2);
  EXPECT_EQ(
      KeysOf(SavedProfile()),
      "formatVersion _playerProgressionData _livesData _coinsData _boosterInventory "
      "_preLevelBoostersInventory _settingsData _shopData _adsData _piggyBankData _levelProgressionData "
      "_tutorialsData _serverCopies ");
  const std::string text = files::Read(ProfilePath());
  EXPECT_TRUE(
      text.starts_with(R"({"formatVersion":2,"_playerProgressionData":{"_currentLevel":{"value":1}},)"));
  EXPECT_TRUE(text.find(R"("_coinsData":{"_coins":{"value":250},"_spentCoins":0,"_maxCoins":250})") !=
              text.npos);
  EXPECT_FALSE(PlayerData::Current().IsDirty());

  Boot();
  EXPECT_EQ(Wallet().Coins(), 250);
}

// Every write waits for the disk: a frame in which many records changed, such as a level's start, must not
// write them all, and a record that changes every frame must not keep the others waiting.
TEST_F(Saves, AFrameWritesOneChangedRecordAndTheRecordsTakeTurns) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  std::vector<std::shared_ptr<Counter>> counters;
  for (const char* key : {"first", "second", "third"}) {
    saves.AddAndLoadData(counters.emplace_back(std::make_shared<Counter>(key)));
  }
  const auto written = [&] {
    return std::ranges::count_if(counters, [](auto& counter) { return !counter->IsDirty(); });
  };
  for (const auto& counter : counters) counter->Count();
  RunFrames(1);
  EXPECT_LE(written(), 1);
  for (int frame = 0; frame < 40 && (counters[1]->IsDirty() || counters[2]->IsDirty()); ++frame) {
    counters.front()->Count();
    RunFrames(1);
  }
  EXPECT_FALSE(counters[1]->IsDirty());
  EXPECT_FALSE(counters[2]->IsDirty());
  EXPECT_EQ(Json::Parse(files::Read(counters[2]->FilePath()))["_count"].AsInt(), 1);
  for (const auto& counter : counters) saves.RemoveAndSaveData(*counter);
}

// The frames that build a scene or take one apart, such as the town on the way to a level, have enough to do:
// a changed record waits for the next, and is written then.
TEST_F(Saves, NoRecordIsWrittenWhileASceneIsBuiltOrTakenApart) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  const auto counter = std::make_shared<Counter>("counter");
  saves.AddAndLoadData(counter);
  scenes::Register("Extra", [](Node& root) { root.AddChild("Thing"); });
  for (const bool load : {true, false}) {
    counter->Count();
    const Task<> change = load ? scenes::Load("Extra", scenes::Mode::Additive) : scenes::Unload("Extra");
    RunFrames(2);
    EXPECT_TRUE(counter->IsDirty()) << (load ? "load" : "unload");
    RunFrames(1);
    EXPECT_FALSE(counter->IsDirty()) << (load ? "load" : "unload");
  }
  EXPECT_FALSE(scenes::IsLoaded("Extra"));
  saves.RemoveAndSaveData(*counter);
}

// Each write waits for the disk: a record, or the preferences, that would be written as the file holds it
// already (a value set again as it was, a change undone) is left as it stands, alone or in a group; the
// others of the group still go together.
TEST_F(Saves, AFileIsNotWrittenAgainAsItStands) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  const auto first = std::make_shared<Counter>("first"), second = std::make_shared<Counter>("second");
  saves.AddAndLoadData(first);
  saves.AddAndLoadData(second);
  first->Count();
  saves.SaveToFiles();
  RunFrames(5);  // until the journal of that save has gone
  const auto disk = std::make_shared<CountingDisk>();
  files::Use(disk);
  first->SetDirty();
  EXPECT_TRUE(first->SaveToFile());
  prefs::SetString("key", "value");
  prefs::DeleteKey("key");
  EXPECT_TRUE(prefs::Save());
  files::FinishQueuedWrites();
  EXPECT_EQ(disk->writes, (std::map<std::string, int>())) << "alone";
  {
    const SaveGroup claim = PersistenceDataSystem::SaveTogether();
    first->SetDirty();
    second->Count();
  }
  files::FinishQueuedWrites();
  EXPECT_EQ(disk->writes, (std::map<std::string, int>{{"_second_1.2.json", 1}})) << "in a group";
  EXPECT_FALSE(first->IsDirty());
  files::Use(nullptr);
  saves.RemoveAndSaveData(*first);
  saves.RemoveAndSaveData(*second);
}

// Under the loading cover nobody sees the frames, and what changed is written there, one record a frame
// without waiting out the start's delay, and none beside the periodic save's; each record goes once, so that
// one that changes every frame does not keep the cover up.
TEST_F(Saves, UnderTheCoverTheChangedRecordsAreWrittenOneAFrameEachOnce) {
  // Without a server, which would have the profile written at once.
  Launch();
  http::Use([](const HttpRequest&) { return HttpResponse{.error = "Couldn't connect to server"}; });
  Play("until booted");
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  std::vector<std::shared_ptr<Counter>> counters;
  for (const char* key : {"first", "second", "third"}) {
    saves.AddAndLoadData(counters.emplace_back(std::make_shared<Counter>(key)));
  }
  for (const auto& counter : counters) counter->Count();
  Wallet().SetCoins(250);
  ASSERT_FALSE(files::Exists(ProfilePath())) << "the start's delay is still on";

  const auto disk = std::make_shared<CountingDisk>();
  files::Use(disk);
  const auto saveUnderCover = [&](const char* when) {
    SCOPED_TRACE(when);
    const Task<> saving = PersistenceDataSystem::SaveDirtyOverFrames();
    int frames = 0;
    files::FinishQueuedWrites();
    for (int before = disk->recordsWritten; saving.IsRunning() && frames < 60;
         ++frames, before = disk->recordsWritten) {
      counters.front()->Count();
      RunFrames(1);
      files::FinishQueuedWrites();
      EXPECT_LE(disk->recordsWritten - before, 1) << frames;
    }
    EXPECT_FALSE(saving.IsRunning());
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(PlayerData::Current().IsDirty());
    EXPECT_FALSE(counters[1]->IsDirty());
    EXPECT_FALSE(counters[2]->IsDirty());
  };
  saveUnderCover("within the start's delay");
  EXPECT_EQ(SavedProfile()["_coinsData"]["_coins"]["value"].AsInt(), 250);

  // Past the delay the periodic save writes as well, and the two of them still write one record a frame.
  RunFrames(180);
  for (const auto& counter : counters) counter->Count();
  saveUnderCover("beside the periodic save");
  files::Use(nullptr);
  for (const auto& counter : counters) saves.RemoveAndSaveData(*counter);
}

// The periodic save hands its record to the disk thread and counts it saved at once; a write that the disk
// refuses makes it dirty again, told once however often it is tried, and the file stays whole until a write
// succeeds.
TEST_F(Saves, ARecordWhoseLaterWriteFailsIsDirtyAgainAndItsFileWhole) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  const auto counter = std::make_shared<Counter>("counter");
  saves.AddAndLoadData(counter);
  counter->Count();
  saves.SaveToFiles();
  const auto onDisk = [&] { return Json::Parse(files::Read(counter->FilePath()))["_count"].AsInt(); };
  int told = 0;
  const Subscription listening = logging::Listen([&](logging::Level, std::string_view line) {
    if (line.find("SaveToFile ERROR") != line.npos && line.find("_counter_") != line.npos) ++told;
  });
  const auto runUntil = [this](const std::function<bool()>& done) {
    for (int frame = 0; frame < 300 && !done(); ++frame) RunFrames(1);
    return done();
  };

  const auto disk = std::make_shared<RefusingDisk>();
  files::Use(disk);
  counter->Count();
  // Seen before the frame's end hears how the write went.
  bool seenSaved = false;
  const Subscription watching = frame::On(Phase::EndOfFrame, [&] { seenSaved |= !counter->IsDirty(); });
  ASSERT_TRUE(runUntil([&] { return seenSaved; })) << "saved once handed over";
  // A record that counts as saved is not written again: each refusal after the first was of a record that
  // was dirty again.
  ASSERT_TRUE(runUntil([&] { return disk->refusals >= 3; })) << "tried again";
  files::Use(nullptr);
  EXPECT_EQ(onDisk(), 1);
  RunFrames(1);
  EXPECT_EQ(told, 1);

  ASSERT_TRUE(runUntil([&] {
    files::FinishQueuedWrites();
    return onDisk() == 2;
  }));
  RunFrames(1);
  EXPECT_FALSE(counter->IsDirty());
  saves.RemoveAndSaveData(*counter);
}

// A disk that refuses every write, as a full one does, is tried again after waits that grow from a second to
// a minute, rather than in every frame, and the log says so once; once it takes writes again, the saves go
// on.
TEST_F(Saves, ARefusingDiskIsTriedAgainAfterGrowingWaits) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  const auto counter = std::make_shared<Counter>("counter");
  saves.AddAndLoadData(counter);
  int told = 0;
  const Subscription listening = logging::Listen([&](logging::Level, std::string_view line) {
    if (line.starts_with("The disk refuses the player's files")) ++told;
  });
  struct FullDisk : FileSystem {
    void Write(const Path& path, std::string_view, FileAccess) override {
      ++refusals;
      throw FileError("no space left for " + path.string());
    }
    std::atomic<int> refusals = 0;
  };
  const auto disk = std::make_shared<FullDisk>();
  files::Use(disk);
  counter->Count();
  PlayerData::Current().GetCoinsData().SetCoins(77);
  std::vector<int> triesBySecond;
  for (int second = 0; second < 120; ++second) {
    RunSeconds(1);
    triesBySecond.push_back(disk->refusals);
  }
  files::Use(nullptr);
  // Tries at about 0, 0, 1, 3, 7, 15, 31, 63 and 123 s; a few writes go before the first refusal is heard.
  EXPECT_LE(triesBySecond.back(), 12) << "tried in every frame";
  EXPECT_LE(triesBySecond[119] - triesBySecond[64], 1);
  EXPECT_GE(triesBySecond[70] - triesBySecond[20], 2) << "tried again";
  EXPECT_EQ(told, 1);

  RunSeconds(61);  // The longest wait.
  files::FinishQueuedWrites();
  EXPECT_EQ(Json::Parse(files::Read(counter->FilePath()))["_count"].AsInt(), 1);
  EXPECT_EQ(SavedProfile()["_coinsData"]["_coins"]["value"].AsInt(), 77);
  saves.RemoveAndSaveData(*counter);
}

// A record that unloads, as a feature's does with its feature, hands its last changes to the disk thread: the
// record that takes over its file reads them, and a write of them that the disk refuses is still told, though
// nobody is left to try it again.
TEST_F(Saves, AnUnloadedRecordsChangesAreReadByTheNextAndARefusalIsTold) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  int told = 0;
  const Subscription listening = logging::Listen([&](logging::Level, std::string_view line) {
    if (line.find("SaveToFile ERROR") != line.npos && line.find("_counter_") != line.npos) ++told;
  });
  const auto countAndUnload = [&] {
    const auto counter = std::make_shared<Counter>("counter");
    saves.AddAndLoadData(counter);
    counter->Count();
    saves.RemoveAndSaveData(*counter);
  };

  countAndUnload();
  const auto next = std::make_shared<Counter>("counter");
  saves.AddAndLoadData(next);
  EXPECT_EQ(next->Value(), 1);
  files::FinishQueuedWrites();
  EXPECT_EQ(Json::Parse(files::Read(next->FilePath()))["_count"].AsInt(), 1);
  saves.RemoveAndSaveData(*next);

  const auto disk = std::make_shared<RefusingDisk>();
  files::Use(disk);
  countAndUnload();
  files::FinishQueuedWrites();
  RunFrames(1);
  files::Use(nullptr);
  EXPECT_EQ(disk->refusals, 1);
  EXPECT_EQ(told, 1);
}

TEST_F(Saves, LosingFocusWritesAtOnce) {
  Boot();
  GetEngine().SetFocus(false);
  EXPECT_TRUE(files::Exists(ProfilePath()));
}

TEST_F(Saves, TheOlderFormatHoldsBareValues) {
  BootWith(ProfilePath(), R"({"_playerProgressionData":{"_currentLevel":7},"_coinsData":{"_coins":250},
      "_boosterInventory":{"_boosterInventory":[{"type":1,"quantity":4,"unlocked":false}]},"_gone":1})");
  PlayerData& profile = PlayerData::Current();
  EXPECT_EQ(profile.GetPlayerProgressionData().CurrentLevel(), 7);
  EXPECT_EQ(Wallet().Coins(), 250);
  EXPECT_EQ(profile.GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HAMMER), 4);
  EXPECT_TRUE(profile.GetBoosterInventory().HasUnlockedBoosters(Boosters::BoosterTypes::HAMMER));
  EXPECT_FALSE(profile.GetSettingsData().SoundsActive()) << "a missing member is not given its reset value";
}

// What no play could have made is brought into range as the file is read; the rest of the file holds.
TEST_F(Saves, ValuesOutOfRangeAreBroughtBackAndTheRestIsKept) {
  for (const auto& [level, coins, lives, hammers] :
       {std::tuple(-5, -5000, -3, -10), std::tuple(0, 250, 1000000, 4)}) {
    BootWith(ProfilePath(), fmt::format(R"({{"formatVersion":2,
        "_playerProgressionData":{{"_currentLevel":{{"value":{}}}}},
        "_livesData":{{"_lives":{},"_lastEarnLiveTime":4102444800}},
        "_coinsData":{{"_coins":{{"value":{}}},"_spentCoins":-1,"_maxCoins":900}},
        "_boosterInventory":{{"_boosterInventory":[{{"type":1,"quantity":{{"value":{}}},"unlocked":true}},
                                                   {{"type":2,"quantity":{{"value":3}},"unlocked":true}}]}}}})",
                                        level, lives, coins, hammers));
    SCOPED_TRACE(coins);
    PlayerData& profile = PlayerData::Current();
    EXPECT_EQ(profile.GetPlayerProgressionData().CurrentLevel(), 1);
    EXPECT_EQ(Wallet().Coins(), std::max(coins, 0));
    EXPECT_EQ(Wallet().MaxCoins(), 900);
    EXPECT_EQ(profile.LivesData().Lives(), lives < 0 ? 0 : 5);
    EXPECT_EQ(profile.GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HAMMER),
              std::max(hammers, 0));
    EXPECT_EQ(profile.GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HORIZONTAL_LINE_BLAST),
              3);
  }
}

// Near the end of an int a value is kept below what a player could hold, so that the next gain cannot wrap it
// to a negative balance, which the next start would then make 0.
TEST_F(Saves, ValuesNearTheEndOfAnIntAreBroughtBelowWhatAGainCouldOverflow) {
  using player_limits::kMaxCoins;
  for (const auto& [level, coins, piggyBank, hammers, expectedBank] :
       {std::tuple(2'000'000'000, 2'147'483'647, -500, 2'147'483'647, 0),
        std::tuple(2'147'483'647, 1'000'000'000, 2'147'483'647, 10'000, kMaxCoins)}) {
    SCOPED_TRACE(coins);
    BootWith(ProfilePath(), fmt::format(R"({{"formatVersion":2,
        "_playerProgressionData":{{"_currentLevel":{{"value":{}}}}},
        "_coinsData":{{"_coins":{{"value":{}}},"_maxCoins":{}}},
        "_piggyBankData":{{"_coins":{{"value":{}}}}},
        "_boosterInventory":{{"_boosterInventory":[{{"type":1,"quantity":{{"value":{}}},"unlocked":true}}]}}}})",
                                        level, coins, coins, piggyBank, hammers));
    PlayerData& profile = PlayerData::Current();
    EXPECT_EQ(profile.GetPlayerProgressionData().CurrentLevel(), player_limits::kMaxLevel);
    EXPECT_EQ(Wallet().Coins(), kMaxCoins);
    EXPECT_EQ(Wallet().MaxCoins(), kMaxCoins);
    EXPECT_EQ(profile.GetPiggyBankData().Coins(), expectedBank);
    EXPECT_EQ(profile.GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HAMMER),
              player_limits::kMaxBoosters);

    Wallet().AddCoins(std::numeric_limits<int>::max(), TransactionInfo());
    profile.GetPiggyBankData().AddCoins(std::numeric_limits<int>::max());
    profile.GetBoosterInventory().AddBooster(Boosters::BoosterTypes::HAMMER, std::numeric_limits<int>::max(),
                                             TransactionInfo());
    profile.GetPlayerProgressionData().SetNextLevel();
    EXPECT_EQ(Wallet().Coins(), kMaxCoins);
    EXPECT_EQ(profile.GetPiggyBankData().Coins(), kMaxCoins);
    EXPECT_EQ(profile.GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HAMMER),
              player_limits::kMaxBoosters);
    EXPECT_EQ(profile.GetPlayerProgressionData().CurrentLevel(), player_limits::kMaxLevel);
    Wallet().SpendCoins(std::numeric_limits<int>::max(), TransactionInfo());
    EXPECT_EQ(Wallet().Coins(), 0);
  }
}

// A number past what an int holds is a value out of range like any other: it is brought into range, and the
// file is not set aside, which would cost every other value of the profile.
TEST_F(Saves, NumbersPastAnIntAreBroughtIntoRangeAndTheFileIsKept) {
  for (const char* coins : {"2147483647", "2147483648", "4294967296", "1e15", "-4294967296"}) {
    SCOPED_TRACE(coins);
    BootWith(ProfilePath(), fmt::format(R"({{"formatVersion":2,
        "_playerProgressionData":{{"_currentLevel":{{"value":7}}}},
        "_coinsData":{{"_coins":{{"value":{0}}},"_spentCoins":{0},"_maxCoins":{0}}}}})",
                                        coins));
    EXPECT_EQ(Wallet().Coins(), coins[0] == '-' ? 0 : player_limits::kMaxCoins);
    EXPECT_EQ(PlayerData::Current().GetPlayerProgressionData().CurrentLevel(), 7);
    EXPECT_FALSE(files::Exists(ProfilePath().string() + ".broken"));
  }
}

// A level that the file lost is no new player's level 1: it is taken from the last level that the player
// started, where there is one, and the next win never pays the first win's coins again.
TEST_F(Saves, ALevelTheFileLostComesFromTheLastLevelStartedAndNeverPaysTheFirstWinAgain) {
  const std::tuple<const char*, int, int> cases[] = {
      {R"({"value":"twelve"})", 12, 12}, {R"({"value":null})", 12, 12}, {"-3", 0, 1},
      {R"({"value":0})", 0, 1},          {R"({"value":4})", 12, 4},
  };
  for (const auto& [level, lastStarted, expected] : cases) {
    SCOPED_TRACE(level);
    RestartEngine();
    for (const std::string& name : files::List(DataFolder())) files::Remove(DataFolder() / name);
    files::Write(ProfilePath(),
                 fmt::format(R"({{"formatVersion":2,"_playerProgressionData":{{"_currentLevel":{}}},
        "_coinsData":{{"_coins":{{"value":500}}}}}})",
                             level));
    if (lastStarted > 0) {
      files::Write(DataFolder() / "_tracking_data_1.2.json",
                   fmt::format(R"({{"formatVersion":2,"_levelData":{{"_levelNumber":{},"_attempts":1}}}})",
                               lastStarted));
    }
    Boot();
    PlayerProgressionData& progression = PlayerData::Current().GetPlayerProgressionData();
    EXPECT_EQ(progression.CurrentLevel(), expected);
    progression.SetNextLevel();
    EXPECT_EQ(Wallet().Coins(), 500);
  }
}

std::string Repeated(const std::string& item, int count) {
  std::string list = item;
  for (int i = 1; i < count; ++i) list += "," + item;
  return list;
}

int64_t GameNow() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// Values that no play could have made, in the newer records: each is brought into range or left at what it
// was, the record's other values and the other records hold, and what is written next reads back cleanly.
TEST_F(Saves, HostileValuesInTheNewerRecordsCostNothingElse) {
  using BonusFruitLevels::BonusFruitLevelsData;
  const std::string fruitFile = "_bonus_fruit_levels_data_1.2.json";
  static const auto fruitData = [] {
    return std::ref(BonusFruitLevels::BonusFruitLevelsFeature::Current()->Data());
  };
  const auto fruit = [](std::string_view date, std::string_view index, std::string_view pending) {
    return fmt::format(R"({{"formatVersion":2,"_lastUseDate":{},"_lastRefreshTimerDate":100,
        "_currentLevelIndex":{},"_rewardPending":{}}})",
                       date, index, pending);
  };
  const auto keptFruit = [](int64_t lastUse, int index) {
    return [=] {
      const BonusFruitLevelsData& data = fruitData();
      EXPECT_EQ(data.LastUseDate(), lastUse);
      EXPECT_EQ(data.LastRefreshTimerDate(), 100);
      EXPECT_EQ(data.CurrentLevelIndex(), index);
    };
  };
  const auto player = [](std::string_view coins, std::string_view copies) {
    return fmt::format(R"({{"formatVersion":2,"_playerProgressionData":{{"_currentLevel":{{"value":7}}}},
        "_coinsData":{{"_coins":{{"value":{}}}}},"_serverCopies":{}}})",
                       coins, copies);
  };
  const auto sentTo = [](std::string_view key) {
    return records::Write(PlayerData::Current().ServerCopies())["_copies"][key]["_sent"].Size();
  };
  const std::string fingerprint = R"("0123456789abcdef")";
  struct Case {
    std::string name, file, text;
    std::function<void()> check;
    bool broken = false;  // Whether the file is kept aside as it was.
    int coins = 250;
    bool staysBroken = false;  // Whether nothing could be read, so that there is nothing to write back.
  };
  const Case cases[] = {
      // The coins that the won level left pending are paid once, on the first start.
      {"a date as text", fruitFile, fruit(R"("yesterday")", "2", "true"), keptFruit(0, 2), true, 350},
      {"a date beyond any clock", fruitFile, fruit("1e300", "1", "false"),
       [] {
         EXPECT_EQ(fruitData().get().LastUseDate(), GameNow());
         EXPECT_EQ(fruitData().get().CurrentLevelIndex(), 1);
       }},
      {"the earliest date", fruitFile, fruit("-9223372036854775808", "1", "false"), keptFruit(0, 1)},
      {"a negative index", fruitFile, fruit("50", "-5", "false"), keptFruit(50, 0)},
      {"an index past 32 bits", fruitFile, fruit("50", "2147483648", "true"),
       keptFruit(50, std::numeric_limits<int>::max()), false, 350},
      {"a pending reward as text", fruitFile, fruit("50", "2", R"("yes")"), keptFruit(50, 2), true},
      {"the largest index", fruitFile, fruit("50", "2147483647", "false"),
       [] {
         BonusFruitLevelsData& data = fruitData();
         data.SetNextLevel(3);
         EXPECT_GE(data.CurrentLevelIndex(), 0);
         EXPECT_LT(data.CurrentLevelIndex(), 3);
       }},
      {"dates after now", fruitFile,
       R"({"formatVersion":2,"_lastUseDate":4102444800,"_lastRefreshTimerDate":4102444800,"_currentLevelIndex":1})",
       [] {
         const BonusFruitLevelsData& data = fruitData();
         EXPECT_LE(data.LastUseDate(), GameNow());
         EXPECT_LE(data.LastRefreshTimerDate(), GameNow());
         EXPECT_EQ(data.CurrentLevelIndex(), 1);
       }},
      {"a truncated file", fruitFile, R"({"formatVersion":2,"_lastUseDate":5,"_currentLev)",
       [] { EXPECT_EQ(fruitData().get().CurrentLevelIndex(), 0); }, true, 250, true},
      {"copies as text", "_player_data_1.2.json", player("-5", R"("lots")"),
       [] { EXPECT_EQ(Wallet().Coins(), 0); }, true, 0},
      {"copies as a long list", "_player_data_1.2.json", player("250", "[" + Repeated("{}", 100000) + "]"),
       [] { EXPECT_EQ(PlayerData::Current().GetPlayerProgressionData().CurrentLevel(), 7); }, true},
      {"a long list of sends", "_player_data_1.2.json",
       player("250",
              R"({"_copies":{"player":{"_version":"v1","_sent":[)" + Repeated(fingerprint, 100000) + "]}}}"),
       [&] {
         EXPECT_EQ(sentTo("player"), 8u);
         EXPECT_TRUE(PlayerData::Current().ServerCopies().IsOwnCopy("player", "", "v1"));
       }},
      {"names with paths", "_player_data_1.2.json",
       player("250", R"({"_copies":{"../../../../tmp/x":{"_version":"v1"},"/etc/passwd":{"_sent":[1]}}})"),
       [] {
         EXPECT_TRUE(PlayerData::Current().ServerCopies().IsOwnCopy("../../../../tmp/x", "", "v1"));
         EXPECT_FALSE(files::Exists("/tmp/x"));
       },
       true},
      {"season pass copies as a number", "_season_pass_data_1.2.json",
       R"({"formatVersion":2,"_expiryTimeStampSecs":4102444800,"_serverCopies":7,"_seasonAwaitsWelcome":true})",
       [] { EXPECT_EQ(Service<SeasonPassSystem>().Data()->ExpiryTimeStampSecs(), 4102444800); }, true},
      {"stash copies as text", "_frictionlessmeta_data_1.2.json",
       R"({"formatVersion":2,"_serverCopies":"lots","_buildingsPending":[12,13],"_specialBuildingsCount":1})",
       [] {
         const BuildingStashData& data = Service<FeaturesSystem>().GetFeature<BuildingStash>()->Data();
         EXPECT_EQ(data.BuildingsPending(), (std::vector{12, 13}));
         EXPECT_EQ(data.SpecialBuildingsPendingCount(), 1);
       },
       true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const files::Path file = DataFolder() / row.file;
    const files::Path broken = file.string() + ".broken";
    RestartEngine();
    for (const std::string& name : files::List(DataFolder())) files::Remove(DataFolder() / name);
    if (row.file != ProfilePath().filename()) files::Write(ProfilePath(), player("250", "{}"));
    files::Write(file, row.text);
    Boot();
    row.check();
    EXPECT_EQ(Wallet().Coins(), row.coins);
    EXPECT_EQ(files::TryRead(broken), row.broken ? std::optional(row.text) : std::nullopt);

    // Written again as it now stands, the file reads as it was left.
    RestartEngine();
    files::Remove(broken);
    Boot();
    row.check();
    EXPECT_EQ(Wallet().Coins(), row.coins);
    EXPECT_EQ(files::Exists(broken), row.staysBroken);
  }
}

TEST_F(Saves, TheFileIsAllOldOrAllNewWhicheverStepFails) {
  Boot();
  PlayerData& profile = PlayerData::Current();
  for (int step = 0;; ++step) {
    ASSERT_TRUE(profile.SaveToFile());
    const int oldCoins = Wallet().Coins();
    Wallet().SetCoins(oldCoins + 1);
    const auto disk = std::make_shared<FailingFileSystem>(step, FailingFileSystem::Mode::FromThenOn);
    files::Use(disk);
    const bool saved = profile.SaveToFile();
    files::Use(nullptr);
    const int onDisk = SavedProfile()["_coinsData"]["_coins"]["value"].AsInt();
    EXPECT_TRUE(onDisk == oldCoins + 1 || (onDisk == oldCoins && !saved)) << step;
    EXPECT_NE(profile.IsDirty(), saved);
    if (!disk->HasFailed()) break;
  }
}

// Two records that a claim changed reach the disk together, whichever step fails, and a failed step is
// tried again as a whole, before either record is written alone.
TEST_F(Saves, RecordsSavedTogetherAreAllOldOrAllNewWhicheverStepFails) {
  Boot();
  RunSeconds(3);
  PersistenceDataSystem& saves = Service<PersistenceDataSystem>();
  const auto first = std::make_shared<Counter>("first"), second = std::make_shared<Counter>("second");
  saves.AddAndLoadData(first);
  saves.AddAndLoadData(second);
  saves.SaveToFiles();
  const auto onDisk = [](const Counter& counter) {
    return Json::Parse(files::Read(counter.FilePath()))["_count"].AsInt();
  };
  const files::Path journal = DataFolder() / "writes.journal";
  for (int step = 0;; ++step) {
    const int old = onDisk(*first);
    const auto disk = std::make_shared<FailingFileSystem>(step);
    files::Use(disk);
    // What waits for the claim, such as word to the server, comes once, when the disk holds both records.
    int told = 0;
    bool heldWhenTold = false;
    {
      const SaveGroup claim = PersistenceDataSystem::SaveTogether();
      first->Count();
      RunFrames(1);  // The records of a group that is held wait for it.
      second->Count();
      PersistenceDataSystem::SaveThen(*second, [&] {
        ++told;
        const auto held = [&](const Counter& counter) {
          return Json::Parse(FileSystem().Read(counter.FilePath()))["_count"].AsInt() == old + 1;
        };
        heldWhenTold = FileSystem().Exists(journal) || (held(*first) && held(*second));
      });
    }
    files::Use(nullptr);
    // Else the next start carries out the journal.
    if (!files::Exists(DataFolder() / "writes.journal")) EXPECT_EQ(onDisk(*first), onDisk(*second)) << step;
    // What failed goes again at the next pass, and leaves no journal that a later start would replay, once
    // its files have reached the disk, one a frame.
    RunFrames(1);
    EXPECT_EQ(onDisk(*first), old + 1) << step;
    EXPECT_EQ(onDisk(*second), old + 1) << step;
    RunFrames(4);
    files::FinishQueuedWrites();
    EXPECT_FALSE(files::Exists(journal)) << step;
    EXPECT_EQ(told, 1) << step;
    EXPECT_TRUE(heldWhenTold) << step;
    if (!disk->HasFailed()) break;
  }
  saves.RemoveAndSaveData(*first);
  saves.RemoveAndSaveData(*second);
}

// A journal left by a kill is carried out at the next start; one that is damaged, or names a file outside
// the player's folder, changes nothing.
TEST_F(Saves, TheNextStartFinishesWhatAKillCutShort) {
  const files::Path journal = DataFolder() / "writes.journal";
  const files::Path outside = DataFolder().parent_path() / "outside.json";
  struct Row {
    std::string journal;
    int coins;
    bool keptAside;
  };
  const Row rows[] = {
      {Json::Array({Json::Object({{"file", "_player_data_1.2.json"},
                                  {"bytes", R"({"formatVersion":2,"_coinsData":{"_coins":{"value":77}}})"}})})
           .Dump(),
       77, false},
      {R"([{"file":"_player_data_1.2.json","bytes":"{"formatVer)", 5, true},
      {Json::Array({Json::Object({{"file", "../outside.json"}, {"bytes", "{}"}}),
                    Json::Object({{"file", outside.string()}, {"bytes", "{}"}})})
           .Dump(),
       5, false},
  };
  for (const Row& row : rows) {
    RestartEngine();
    files::Remove(journal.string() + ".broken");
    files::Write(ProfilePath(), R"({"formatVersion":2,"_coinsData":{"_coins":{"value":5}}})");
    files::Write(journal, row.journal);
    Boot();
    EXPECT_EQ(Wallet().Coins(), row.coins) << row.journal;
    EXPECT_FALSE(files::Exists(journal));
    EXPECT_EQ(files::Exists(journal.string() + ".broken"), row.keptAside);
    EXPECT_FALSE(files::Exists(outside));
  }
}

TEST_F(Saves, ADamagedFileIsKeptAndTheGameStarts) {
  const std::string damages[] = {"", R"({"formatVersion":2,"_coinsData":{"_coi)", "[1,2]",
                                 std::string(100000, '['), R"({"formatVersion":"two","curLoginTime":{}})"};
  for (const char* name : {"_player_data_1.2.json", "_tracking_data_1.2.json", "preferences.json"}) {
    for (const std::string& damage : damages) {
      SCOPED_TRACE(name + (" " + damage.substr(0, 40)));
      const files::Path file = DataFolder() / name;
      BootWith(file, damage);
      Wallet().SetCoins(Wallet().Coins() + 1);
      RestartEngine();
      EXPECT_EQ(files::TryRead(file.string() + ".broken"), damage);
    }
  }
}

TEST_F(Saves, ADamagedFileIsAnnouncedWithItsText) {
  files::Write(ProfilePath(), "");
  Launch();
  std::string announced;
  const Subscription listening = broker::Subscribe<GlobalGameMessages::BrokenDataMessage>(
      [&](const auto& message) { announced = message.JsonData; });
  Play("until booted");
  EXPECT_EQ(announced, "No JSON content found");
  EXPECT_TRUE(Logged("LoadFromFile ERROR:"));
}

TEST_F(Saves, TheDumpIsJsonWithThePendingChangesInIt) {
  Boot();
  Wallet().SetCoins(77);
  prefs::DeleteKey("CITY_SAVE");
  const Json dump = Json::Parse(Service<LoadDataSystem>().GetPlayerData());
  EXPECT_EQ(dump["playerData"]["_coinsData"]["_coins"]["value"].AsInt(), 77);
  EXPECT_EQ(dump["abtest"].Dump(), R"({"suffix":""})");
  EXPECT_FALSE(dump.Has("city"));

  prefs::SetString("CITY_SAVE", R"({"level":3})");
  EXPECT_EQ(Json::Parse(Service<LoadDataSystem>().GetPlayerData())["city"]["level"].AsInt(), 3);
}

}  // namespace
