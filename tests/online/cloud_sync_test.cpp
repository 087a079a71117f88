#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "city/controller/city_controller.h"
#include "city/stash/building_stash.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "core/player/booster_inventory.h"
#include "core/player/coins_data.h"
#include "core/player/piggy_bank_data.h"
#include "core/player/player_data.h"
#include "core/player/player_limits.h"
#include "core/player/player_progression_data.h"
#include "core/player/pre_level_boosters_inventory.h"
#include "core/player/tutorials_data.h"
#include "core/transactions/transaction_info.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/system/prefs.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/season_pass/season_pass_data.h"
#include "features/season_pass/season_pass_system.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "online/backend/nakama_server.h"
#include "online/backend/nakama_server_system.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "server/game_server.h"

namespace {

using CityBuilder::Data::CityState;

// A level won by one shot at -2.5.
std::string OneMergeLevel() {
  return (platform::ShippedAssetFolder() / "../tests/scenarios/levels/one_merge.json").string();
}

int Level() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }
int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }

// The game against a server of its own, which lives across the game's restarts, as a real one would.
class CloudSync : public GameTest {
 protected:
  CloudSync() {
    const std::filesystem::path folder = DataFolder().parent_path() / "server";
    std::filesystem::create_directories(folder);
    _server = std::make_unique<game_server::GameServer>(game_server::ServerOptions{
        .database = folder / "store.db",
        .keyFile = folder / "token.key",
        .settings = game_server::ShippedSettings(),
        // The game's calendar starts at the test's start time and moves little.
        .clock = [start = int64_t(options.startTime.value_or(0))] { return start; }});
    _server->Start();
    options.settings["backend"] = _server->BaseUrl();
  }

  void UseFolder(const std::string& name) {
    options.dataFolder = DataFolder().parent_path() / name;
    std::filesystem::create_directories(options.dataFolder);
  }

  // From now on until the game ends nothing reaches the disk, as after a SIGKILL: the disk keeps what it has.
  static void Kill() {
    struct FrozenDisk : FileSystem {
      void Write(const Path&, std::string_view, FileAccess) override {}
      void Append(const Path&, std::string_view) override {}
      void Sync(const Path&) override {}
      void Rename(const Path&, const Path&) override {}
      void Remove(const Path&) override {}
      void CreateFolders(const Path&) override {}
    };
    files::Use(std::make_shared<FrozenDisk>());
  }

  // The save files and the preferences go, as with a lost phone; the device's credentials stay. The game
  // ends as if killed, so that it writes nothing back when it quits.
  void LoseSaves() {
    Kill();
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
      if (entry.is_regular_file() && entry.path().filename() != "credentials.json")
        std::filesystem::remove(entry);
    }
  }

  std::string UserId() { return Service<NakamaServerSystem>().UserId(); }
  static int StashCount() { return Service<FeaturesSystem>().GetFeature<BuildingStash>()->PendingCount(); }
  void PlayUpToLevelFour();
  // What another device of the account writes while this game runs: the server takes it under a new version.
  void WriteAsAnotherDevice(std::string_view key, std::string_view value);
  // The account's object as the server holds it.
  Json ServerCopy(std::string_view key);
  HttpResponse CallServer(std::string method, std::string_view path, std::string body);

 private:
  std::unique_ptr<game_server::GameServer> _server;
};

// The files that each frame writes, and its waits for the disk: those that the game's thread makes, and
// apart from them those that the engine's disk thread makes for it, which no frame waits for. The tests let
// the disk thread finish before each frame begins, so its steps belong to the frame that counts meanwhile,
// the one that handed them over.
struct CountingDisk : FileSystem {
  void Rename(const Path& from, const Path& to) override {
    ++(OnGameThread() ? writes : diskWrites)[frame::Count()][to.filename().string()];
    FileSystem::Rename(from, to);
  }
  void Sync(const Path& path) override {
    ++(OnGameThread() ? waits : diskWaits)[frame::Count()];
    FileSystem::Sync(path);
  }
  bool OnGameThread() const { return std::this_thread::get_id() == game; }
  // What one frame had written, on either thread.
  std::map<std::string, int> WrittenIn(int64_t frame) {
    std::map<std::string, int> files = writes[frame];
    for (const auto& [file, count] : diskWrites[frame]) files[file] += count;
    return files;
  }
  std::map<int64_t, std::map<std::string, int>> writes, diskWrites;
  std::map<int64_t, int> waits, diskWaits;
  std::thread::id game = std::this_thread::get_id();
};

Task<> Send(HttpRequest request, std::optional<HttpResponse>* response) {
  *response = co_await http::Send(std::move(request));
}

void CloudSync::WriteAsAnotherDevice(std::string_view key, std::string_view value) {
  const Json object = Json::Object({{"collection", "PlayerData"},
                                    {"key", key},
                                    {"value", value},
                                    {"version", ""},
                                    {"permission_read", 1},
                                    {"permission_write", 1}});
  const HttpResponse answer =
      CallServer("PUT", "/v2/storage", Json::Object({{"objects", Json::Array({object})}}).Dump());
  ASSERT_EQ(answer.status, 200) << answer.body;
}

Json CloudSync::ServerCopy(std::string_view key) {
  const Json id = Json::Object({{"collection", "PlayerData"}, {"key", key}, {"user_id", UserId()}});
  const HttpResponse answer =
      CallServer("POST", "/v2/storage", Json::Object({{"object_ids", Json::Array({id})}}).Dump());
  EXPECT_EQ(answer.status, 200) << answer.body;
  const Json objects = Json::Parse(answer.body)["objects"];
  return objects.Size() == 1 ? Json::Parse(objects[0]["value"].AsString()) : Json();
}

// On the account's session, which the server does not tie to a device.
HttpResponse CloudSync::CallServer(std::string method, std::string_view path, std::string body) {
  const std::string token = Service<NakamaServerSystem>().Server().CurrentSession()->AuthToken();
  HttpRequest request{.url = _server->BaseUrl() + std::string(path),
                      .method = std::move(method),
                      .headers = {{"Authorization", "Bearer " + token}},
                      .body = std::move(body)};
  std::optional<HttpResponse> answer;
  const Task<> sending = Send(std::move(request), &answer);
  EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
  return answer.value_or(HttpResponse{});
}

// A player who reaches level 4 with a city of three buildings; the win and the city's save upload them.
void CloudSync::PlayUpToLevelFour() {
  BootAtLevel(3, 350);
  Launch();
  std::unique_ptr<CityState> city = CityState::Load();
  for (int i = 0; i < 3; ++i) city->AddBuildingDebug(1, 2 * i, 4);
  city->Save();
  Ref<CityBuilder::CityController> controller;
  const Subscription loaded = CityBuilder::CityController::OnLoaded().Subscribe(
      [&controller](CityBuilder::CityController& loadedCity) { controller = &loadedCity; });
  Play("until booted");
  ASSERT_TRUE(RunUntil([&] { return bool(controller); }));
  controller->State().SetDirty();
  PlayerData::Current().GetCoinsData().AddCoins(25, TransactionInfo());
  Play("level 3 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 6");
}

TEST_F(CloudSync, ADeviceThatLostItsSavesGetsBackItsLevelCoinsAndCity) {
  PlayUpToLevelFour();
  const std::string account = UserId();
  const int coins = Coins();
  ASSERT_EQ(Level(), 4);

  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(UserId(), account);
  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(Coins(), coins);
  // The server's bigger city has been taken, and the town on screen is built again from it at once, not on
  // the way back from a level: a building from the stash must not go onto a cell that a restored one holds.
  const std::unique_ptr<CityState> restored = CityState::Load();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->Buildings().size(), 3u);
  EXPECT_TRUE(RunUntil([this] {
    const Json state = State();
    const Json* shown = state.FindByPointer("/city/shown");
    return shown && shown->AsInt() == 3;
  }));
  Play("wait 1");
  EXPECT_EQ(State()["city"]["buildings"].AsInt(), 3);
}

// A town whose buildings all wait in the stash is as far along as its level says: after lost saves it comes
// back, and the new, empty town does not pay its level-ups a second time.
TEST_F(CloudSync, ARestoredTownDoesNotPayItsLevelUpsAgain) {
  BootAtLevel(3, 350);
  Play("level 3 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 6");
  Play("tap Continue");
  Play("wait 15");  // The town's level-up stashes a building, and the town's save goes to the server.
  ASSERT_EQ(StashCount(), 1);
  ASSERT_EQ(CityState::Load()->GameLevel(), 4);

  LoseSaves();
  Boot();
  Play("wait 15");
  EXPECT_EQ(StashCount(), 1);
  EXPECT_EQ(CityState::Load()->GameLevel(), 4);
  Boot();
  Play("wait 15");
  EXPECT_EQ(StashCount(), 1);
}

// Another device of the account has taken the town further while this one plays: its town comes over on the
// next visit, before this device has heard of the player's level that goes with it, and keeps its own level,
// on the disk and on the server. Once the level comes over too, the levels that the other device paid are
// not paid again.
TEST_F(CloudSync, ATownRestoredAheadOfThePlayersLevelKeepsItsLevel) {
  BootAtLevel(3, 350);
  Play("level 3 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 6");
  ASSERT_EQ(ServerCopy("PlayerLevel")["Level"].AsInt(), 4);
  ASSERT_EQ(ServerCopy("CityState")["gameLevel"].AsInt(), 3);
  CityState further;
  for (int i = 0; i < 4; ++i) further.AddBuildingDebug(1, 2 * i, 4);
  further.SetGameLevel(9);
  WriteAsAnotherDevice("CityState", records::Write(further).Dump());
  WriteAsAnotherDevice("PlayerLevel", Json::Object({{"Level", 9}}).Dump());

  Play("tap Continue");
  Play("wait 15");  // The town comes back from the server, is built again, and saves.
  ASSERT_EQ(Level(), 4);
  ASSERT_EQ(CityState::Load()->Buildings().size(), 4u);
  EXPECT_EQ(CityState::Load()->GameLevel(), 9);
  EXPECT_EQ(ServerCopy("CityState")["gameLevel"].AsInt(), 9);
  const int stashed = StashCount();

  Boot();
  Play("wait 15");
  ASSERT_EQ(Level(), 9);
  EXPECT_EQ(StashCount(), stashed) << "the levels that the other device paid are paid again";
  EXPECT_EQ(CityState::Load()->GameLevel(), 9);
}

// Coins spent in the first frames of a run, before the server's copy has been read, stay spent: the server
// holds what this device sent last, which has nothing that the device lacks. So too after a kill, which
// leaves only what was on the disk, and when the server answers only later.
TEST_F(CloudSync, CoinsSpentJustAfterAStartDoNotComeBack) {
  enum class Start { AfterAQuit, AfterAKill, WithTheServerAway };
  const std::pair<Start, const char*> starts[] = {{Start::AfterAQuit, "after a quit"},
                                                  {Start::AfterAKill, "after a kill"},
                                                  {Start::WithTheServerAway, "with the server away"}};
  for (const auto& [start, name] : starts) {
    SCOPED_TRACE(name);
    BootAtLevel(3, 350);
    Play("wait 2");
    PlayerData::Current().GetCoinsData().AddCoins(50, TransactionInfo());
    Play("wait 2");  // The server holds 400.
    if (start == Start::AfterAKill) Kill();
    Launch();
    if (start == Start::WithTheServerAway) {
      http::Use([](const HttpRequest&) { return HttpResponse{.error = "Couldn't connect to server"}; });
    }
    ASSERT_TRUE(RunUntil(Orvalis::ServiceLocator::IsReady));
    RunFrames(1);  // The reads of the server's copies are out.
    PlayerData::Current().GetCoinsData().SetCoins(100);
    Play("until booted");
    if (start == Start::WithTheServerAway) {
      Play("wait 2");
      http::Use(nullptr);
      Play("wait 40");  // Long enough for the game to try the server again.
    }
    Play("wait 2");
    EXPECT_EQ(Coins(), 100);
    Boot();
    Play("wait 2");
    EXPECT_EQ(Coins(), 100);
  }
}

// What another device of the account wrote since is merged in, as before: the further value wins.
TEST_F(CloudSync, CoinsWonOnAnotherDeviceOfTheAccountComeOver) {
  UseFolder("phone");
  BootAtLevel(3, 350);
  Play("wait 2");
  PlayerData::Current().GetCoinsData().AddCoins(50, TransactionInfo());
  Play("wait 2");
  const std::string account = UserId();
  Kill();  // The phone's credentials are on the disk already.
  const std::filesystem::path phone = DataFolder();

  UseFolder("tablet");
  std::filesystem::copy_file(phone / "credentials.json", DataFolder() / "credentials.json");
  Boot();
  Play("wait 2");
  ASSERT_EQ(UserId(), account);
  EXPECT_EQ(Coins(), 400);
  PlayerData::Current().GetCoinsData().AddCoins(100, TransactionInfo());
  Play("wait 2");

  UseFolder("phone");
  Boot();
  Play("wait 2");
  EXPECT_EQ(Coins(), 500);
}

// The daily bonus's day counter is mirrored as well, and the larger day wins when it comes back.
TEST_F(CloudSync, ADeviceThatLostItsSavesGoesOnFromItsDailyBonusDay) {
  BootAtLevel(5);
  Play("wait 2");
  auto& dailyBonus = *Service<FeaturesSystem>().GetFeature<DailyBonusFeature>();
  dailyBonus.Data().SetDay(6);
  Play("wait 2");

  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(Service<FeaturesSystem>().GetFeature<DailyBonusFeature>()->Data().CurrentLoginDay().Value(), 6);
}

TEST_F(CloudSync, TwoGamesOnOneServerEachKeepTheirOwnAccount) {
  UseFolder("first");
  PlayUpToLevelFour();
  const std::string first = UserId();
  const int coins = Coins();

  UseFolder("second");
  BootAtLevel(3, 30);
  Play("wait 2");
  EXPECT_NE(UserId(), first);
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Coins(), 30);
  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(Level(), 1);

  UseFolder("first");
  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(UserId(), first);
  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(Coins(), coins);
}

// A profile whose level no longer reads takes the server's copy back, though this device wrote it, rather
// than sending level 1 over it, and the next win pays no first win's coins.
TEST_F(CloudSync, ALevelTheProfileLostComesBackFromTheServersCopy) {
  PlayUpToLevelFour();
  const int coins = Coins();
  Kill();
  const files::Path profile = DataFolder() / "_player_data_1.2.json";
  Json saved = Json::Parse(FileSystem().Read(profile));
  saved.Find("_playerProgressionData")->Set("_currentLevel", Json::Object({{"value", "four"}}));
  FileSystem().Write(profile, saved.Dump(), FileAccess::Default);
  Boot();
  Play("wait 2");
  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(ServerCopy("PlayerLevel")["Level"], Json(4));
  PlayerData::Current().GetPlayerProgressionData().SetNextLevel();
  EXPECT_EQ(Coins(), coins);
}

TEST_F(CloudSync, WhatWasWonWhileTheServerWasOutOfReachReachesItWhenItAnswersAgain) {
  PlayUpToLevelFour();
  const std::string account = UserId();
  Launch();
  http::Use([](const HttpRequest&) { return HttpResponse{.error = "Couldn't connect to server"}; });
  Play("until booted");
  Play("level 4 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 6");
  ASSERT_EQ(Level(), 5);

  http::Use(nullptr);  // The server is back.
  Play("wait 60");     // A server that failed for a while is asked again after a rest.
  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(UserId(), account);
  EXPECT_EQ(Level(), 5);
}

// A start takes in the server's copies of the parts in one frame, and writes the records that they change
// once, in one step with the preferences that hold the parts' outbox, rather than once a part and the
// preferences after each; every part still reaches the server. Copies that hold just what this device last
// sent change nothing: they are neither written nor sent again.
TEST_F(CloudSync, AStartWritesWhatItsMergesChangeInOneStep) {
  PlayUpToLevelFour();
  // What the start wrote in the frame of its first journal, if it wrote one.
  const auto startsGroup = [this] {
    const auto disk = std::make_shared<CountingDisk>();
    diskAtLaunch = disk;
    Boot();
    Play("wait 1");
    diskAtLaunch = nullptr;
    files::FinishQueuedWrites();
    std::set<int64_t> frames;
    for (const auto& map : {disk->writes, disk->diskWrites}) {
      for (const auto& [frame, files] : map) frames.insert(frame);
    }
    for (const int64_t frame : frames) {
      std::map<std::string, int> written = disk->WrittenIn(frame);
      if (written.contains("writes.journal")) return written;
    }
    return std::map<std::string, int>();
  };
  EXPECT_EQ(startsGroup(), (std::map<std::string, int>())) << "nothing to take in";
  EXPECT_TRUE(Json::Parse(prefs::GetString("nakama.outbox", "{}")).Members().empty());

  // Another device of the account wins coins, which this one takes in at its next start.
  const std::filesystem::path phone = DataFolder();
  UseFolder("tablet");
  std::filesystem::copy_file(phone / "credentials.json", DataFolder() / "credentials.json");
  Boot();
  Play("wait 2");
  PlayerData::Current().GetCoinsData().AddCoins(100, TransactionInfo());
  Play("wait 2");
  const int coins = Coins();
  options.dataFolder = phone;
  const std::map<std::string, int> group = startsGroup();
  EXPECT_EQ(group.count("_player_data_1.2.json"), 1u);
  EXPECT_EQ(group.count("preferences.json"), 1u);
  for (const auto& [file, writes] : group) EXPECT_EQ(writes, 1) << file;
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(Json::Parse(prefs::GetString("nakama.outbox", "{}")).Members().empty())
      << "all reached the server";
}

// A save of the town, once its copy on the server has been merged, writes the preferences once, with the
// town and its upload in the outbox together, where it wrote them twice: the town, then the outbox.
TEST_F(CloudSync, ATownSaveWritesThePreferencesOnceWithItsUploadInTheOutbox) {
  PlayUpToLevelFour();
  const auto disk = std::make_shared<CountingDisk>();
  diskAtLaunch = disk;
  Launch();
  Ref<CityBuilder::CityController> controller;
  const Subscription loaded = CityBuilder::CityController::OnLoaded().Subscribe(
      [&controller](CityBuilder::CityController& loadedCity) { controller = &loadedCity; });
  Play("until booted");
  Play("wait 2");
  ASSERT_TRUE(controller);
  // The level-up holds what is saved meanwhile until it has paid in full.
  ASSERT_TRUE(RunUntil([&] { return !controller->IsOnLevelUp(); }));
  CityState& city = controller->State();
  city.AddBuildingDebug(1, 8, 4);
  const auto written = [&] {
    files::FinishQueuedWrites();
    return disk->WrittenIn(frame::Count())["preferences.json"];
  };
  const int before = written();
  city.Save();
  EXPECT_EQ(written() - before, 1);
  const Json stored = Json::Parse(files::TryRead(DataFolder() / "preferences.json").value_or("{}"));
  const Json outbox = Json::Parse(stored["nakama.outbox"].AsString());
  const auto carriesTheTown = [&](const auto& entry) {
    return entry.second["value"].ToText() == stored[CityState::kSaveKey].AsString();
  };
  EXPECT_TRUE(std::ranges::any_of(outbox.Members(), carriesTheTown)) << outbox.Dump();
  Play("wait 1");
  EXPECT_TRUE(Json::Parse(prefs::GetString("nakama.outbox", "{}")).Members().empty())
      << "it reached the server";
}

// Where frames are drawn, the parts that change in one frame outside a claim go to the disk and the server
// one a frame, each with its record and the preferences in one step, rather than all in the frame that
// changed them; and no frame waits for the disk, whose own thread makes the steps.
TEST_F(CloudSync, PartsChangedInOneFrameAreUploadedOneAFrame) {
  playtestOptions.render = true;
  BootAtLevel(3, 350);
  Play("wait 2");
  const auto disk = std::make_shared<CountingDisk>();
  files::Use(disk);
  const int64_t changed = frame::Count();
  PlayerData::Current().GetCoinsData().AddCoins(50, TransactionInfo());
  PlayerData::Current().GetPlayerProgressionData().SetLevel(9);
  files::FinishQueuedWrites();
  EXPECT_EQ(disk->WrittenIn(changed)["_player_data_1.2.json"], 1);
  EXPECT_EQ(disk->WrittenIn(changed)["preferences.json"], 1);
  Play("wait 2");
  files::FinishQueuedWrites();
  for (const auto& [frame, files] : disk->diskWrites) {
    EXPECT_LE(disk->WrittenIn(frame)["preferences.json"], 1) << "frame " << frame;
  }
  for (const auto& [frame, waits] : disk->waits) EXPECT_EQ(waits, 0) << "frame " << frame;
  // Both reached the server: a device that lost its saves gets them back.
  LoseSaves();
  Boot();
  Play("wait 2");
  EXPECT_EQ(Level(), 9);
  EXPECT_EQ(Coins(), 400);
}

// Where frames are drawn, the end of a town's level-up writes the town with the building that it stashes in
// one step, and so does the building's confirmation, the town with it and the stash without it; the town's
// upload follows each. No frame of the visit waits for the disk, and the town still reaches the server.
TEST_F(CloudSync, ALevelUpAndABuildLeaveTheDiskToItsThreadAndTheTownStillGoesUp) {
  playtestOptions.render = true;
  BootAtLevel(3, 350);
  Play("level 3 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 6");
  const auto disk = std::make_shared<CountingDisk>();
  files::Use(disk);
  Play("tap Continue");
  ASSERT_TRUE(RunUntil([] { return StashCount() == 1; }, 15)) << "the level-up stashes a building";
  Play("wait 0.5");
  EXPECT_EQ(CityState::Load()->GameLevel(), 4);
  Play("tap Stash");
  Play("until button QuitBuild");
  Play("wait 1");
  Play("tap Choice1/Face/Choose");
  Play("wait 1");
  Play("tap Build");
  ASSERT_TRUE(RunUntil([] { return StashCount() == 0; })) << "the building is placed";
  Play("wait 0.5");
  files::FinishQueuedWrites();
  for (const auto& [frame, waits] : disk->waits) EXPECT_EQ(waits, 0) << "frame " << frame;
  EXPECT_TRUE(Json::Parse(prefs::GetString("nakama.outbox", "{}")).Members().empty())
      << "it reached the server";

  LoseSaves();
  playtestOptions.render = false;
  Boot();
  Play("wait 15");
  EXPECT_EQ(StashCount(), 0);
  EXPECT_EQ(CityState::Load()->GameLevel(), 4);
  EXPECT_EQ(CityState::Load()->Buildings().size(), 1u);
}

// Answers that no honest server gives, to every call.
// Every value that a write to the server carries is on the disk by the time it goes out, or a later one is:
// a kill at that moment must never leave the disk behind what the server was sent, or the next merge would
// bring the server's value back ahead of the save.
TEST_F(CloudSync, WhatTheServerIsSentIsOnTheDiskFirst) {
  BootAtLevel(3, 350);
  Play("wait 2");  // The server's copy has been merged: from now on every change goes to it.
  const auto held = [this](std::string_view field) {
    const std::string text = FileSystem().Read(DataFolder() / "_player_data_1.2.json");
    const std::string key = fmt::format("\"{}\":{{\"value\":", field);
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
  };
  // The coins in the order they are set; what the server is sent, and what the disk held then.
  const std::vector<int> coins = {350, 400, 120};
  const auto order = [&](int count) { return std::ranges::find(coins, count) - coins.begin(); };
  std::vector<std::pair<int, int>> sentAndHeld;
  http::Use([&](const HttpRequest& request) {
    const std::optional<Json> body = Json::TryParse(request.body);
    if (request.method == "PUT" && body && (*body)["objects"].IsArray()) {
      for (const Json& object : (*body)["objects"].Items()) {
        if (object["key"].AsString() != Halvex::Nakama::Server::NakamaConstants::CoinsStorageKey) continue;
        sentAndHeld.emplace_back(Json::Parse(object["value"].AsString())["Count"].AsInt(), held("_coins"));
      }
    }
    return HttpResponse{.error = "Couldn't connect to server"};
  });
  PlayerData& player = PlayerData::Current();
  player.GetPlayerProgressionData().SetLevel(9);
  player.GetCoinsData().AddCoins(50, TransactionInfo());
  player.GetCoinsData().SetCoins(120);  // Spent: the server's higher copy must not outlive the save.
  Play("wait 2");
  ASSERT_FALSE(sentAndHeld.empty());
  for (const auto& [sent, onDisk] : sentAndHeld) EXPECT_GE(order(onDisk), order(sent)) << sent;

  // And a kill now comes back where the disk stood, the server being back.
  Kill();
  http::Use(nullptr);
  Boot();
  Play("wait 2");
  EXPECT_EQ(Level(), 9);
  EXPECT_EQ(Coins(), 120);
}

class HostileServer : public GameTest {
 protected:
  // Records every path that the game writes.
  struct WatchedDisk : FileSystem {
    void Write(const Path& path, std::string_view bytes, FileAccess access) override {
      written.push_back(path);
      FileSystem::Write(path, bytes, access);
    }
    void Append(const Path& path, std::string_view bytes) override {
      written.push_back(path);
      FileSystem::Append(path, bytes);
    }
    void Rename(const Path& from, const Path& to) override {
      written.push_back(to);
      FileSystem::Rename(from, to);
    }
    void CreateFolders(const Path& path) override {
      written.push_back(path);
      FileSystem::CreateFolders(path);
    }
    std::vector<Path> written;
  };

  static HttpResponse Hostile(const HttpRequest&, int& count) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string answers[] = {
        std::string(20 << 20, '{'),
        deep,
        R"({"token":7,"refresh_token":["x"],"objects":"all","acks":{"version":3},"scheduled_race_data":[1]})",
        R"({"token":"../../../../etc/passwd.x.y","objects":[{"collection":"../../outside","key":"/tmp/evil",
            "value":"{\"Count\":\"../../outside\",\"Level\":{\"a\":1},\"BoostersData\":[{\"type\":\"/etc\"}]}",
            "version":"../../v"}],"acks":[{"version":"../../../outside"}]})",
        R"({"code":"16","message":"<script>"})",
    };
    const std::string& body = answers[count++ % std::size(answers)];
    return {.status = count % 5 == 0 ? 401 : 200, .body = body};
  }
};

TEST_F(HostileServer, WritesNothingOutsideThePlayersFolderAndLogsNoCredential) {
  options.settings["record"] = "on";
  std::vector<std::string> log;
  const Subscription listening =
      logging::Listen([&](logging::Level, std::string_view line) { log.emplace_back(line); });
  BootAtLevel(3, 100);
  auto count = std::make_shared<int>(0);
  auto disk = std::make_shared<WatchedDisk>();
  Launch();
  files::Use(disk);
  http::Use([count](const HttpRequest& request) { return Hostile(request, *count); });
  Play("until booted");
  Play("level 3 " + OneMergeLevel());
  Play("shoot -2.5");
  Play("until screen ClearScoreLevelWonScreen");
  Play("wait 30");
  // A server that answers so is asked less and less often, but every one of its answers came.
  EXPECT_GE(*count, 5);
  EXPECT_EQ(Level(), 4);

  const std::filesystem::path folder = std::filesystem::weakly_canonical(DataFolder());
  for (const std::filesystem::path& path : disk->written) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path);
    EXPECT_TRUE(std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end()).first ==
                folder.end())
        << path;
  }
  // The device's id is a credential, as is the token of the session that the honest server gave.
  const Json stored = Json::Parse(files::Read(DataFolder() / "credentials.json"));
  const std::string deviceId = Json::Parse(stored["nakama.login_state"].AsString())["_deviceID"].AsString();
  ASSERT_FALSE(deviceId.empty());
  const std::string events = files::TryRead(DataFolder() / "events.jsonl").value_or("");
  EXPECT_EQ(events.find(deviceId), std::string::npos);
  for (const std::string& line : log) EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
}

// A store whose copies no game wrote: numbers at the end of an int or of the wrong kind, lists longer than
// any player's, ids that the game does not have.
class HostileStore : public GameTest {
 protected:
  static std::string PathOf(const HttpRequest& request) {
    const size_t start = request.url.find('/', request.url.find("://") + 3);
    return request.url.substr(start, request.url.find('?') - start);
  }

  HttpResponse Serve(const HttpRequest& request) {
    const std::string path = PathOf(request);
    const auto ok = [](const Json& body) { return HttpResponse{.status = 200, .body = body.Dump()}; };
    if (path == "/v2/account/authenticate/device") {
      std::string payload = base64::Encode(Json::Object({{"uid", "hostile"}, {"exp", 4'000'000'000}}).Dump());
      while (payload.back() == '=') payload.pop_back();
      return ok(Json::Object({{"token", "e30." + payload + ".c2ln"}}));
    }
    if (path == "/v2/storage" && request.method == "POST") {
      Json objects = Json::Array();
      const Json asked = Json::Parse(request.body);
      for (const Json& id : asked["object_ids"].Items()) {
        const auto copy = copies.find(id["key"].AsString());
        if (copy == copies.end()) continue;
        objects.Add(Json::Object({{"collection", id["collection"]},
                                  {"key", id["key"]},
                                  {"value", copy->second},
                                  {"version", "hostile-1"}}));
      }
      return ok(Json::Object({{"objects", objects}}));
    }
    if (path == "/v2/storage") {
      ++writes;
      const Json object = Json::Parse(request.body)["objects"][0];
      return ok(Json::Object(
          {{"acks", Json::Array({Json::Object({{"key", object["key"]}, {"version", "mine"}})})}}));
    }
    return ok(Json::Object());
  }

  // Boots a player of level 3 with 100 coins against the store, and waits for the login's merges.
  void BootAgainstTheStore() {
    BootAtLevel(3, 100);
    Launch();
    http::Use([this](const HttpRequest& request) { return Serve(request); });
    Play("until booted");
    Play("wait 3");
  }

  ~HostileStore() override {
    http::Use([](const HttpRequest&) { return HttpResponse{.error = "the test is over"}; });
  }

  std::map<std::string, std::string> copies;
  int writes = 0;
};

TEST_F(HostileStore, NumbersAreBroughtIntoWhatAPlayerCouldHoldAndAGainDoesNotOverflow) {
  using player_limits::kMaxCoins;
  const std::string top = "2147483647";
  copies = {{"PlayerCoins", R"({"Count":)" + top + "}"},
            {"PlayerLevel", R"({"Level":2000000000})"},
            {"PiggyBank", R"({"Coins":")" + top + R"("})"},
            {"Boosters", R"({"BoostersData":[{"type":1,"quantity":)" + top +
                             R"(},{"type":77,"quantity":5},{"type":-3,"quantity":5}]})"},
            {"PreLevelBoosters",
             R"({"PreLevelBoostersData":[{"Type":0,"Amount":)" + top + R"(},{"Type":9,"Amount":3}]})"},
            {"BuildingStash", R"({"PendingBuildingIds":[0,999999,-4,"x"]})"},
            {"CityState", R"({"buildings":[{"id":1,"x":2147483647,"z":-2147483648},{"id":1,"x":2,"z":3}]})"}};
  BootAgainstTheStore();
  PlayerData& player = PlayerData::Current();
  EXPECT_EQ(Coins(), kMaxCoins);
  EXPECT_EQ(Level(), player_limits::kMaxLevel);
  EXPECT_EQ(player.GetPiggyBankData().Coins(), kMaxCoins);
  BoosterInventory& boosters = player.GetBoosterInventory();
  EXPECT_EQ(boosters.GetBoosterQuantity(Boosters::BoosterTypes::HAMMER), player_limits::kMaxBoosters);
  // Kinds that the game does not have stay out of the inventory.
  EXPECT_EQ(boosters.BoosterInventoryData().size(), 1u);
  EXPECT_EQ(player.GetPreLevelBoostersInventory().GetBoosterAmountOfType(
                PreLevelBoostersInventory::BoosterType::Firework),
            player_limits::kMaxBoosters);
  // Of the stash's ids only the regular building is one that the game has.
  for (const int id : Service<FeaturesSystem>().GetFeature<BuildingStash>()->BuildingsPending())
    EXPECT_EQ(id, 0);

  // A building far off the map is left out of the town.
  const std::unique_ptr<CityState> city = CityState::Load();
  ASSERT_TRUE(city);
  ASSERT_EQ(city->Buildings().size(), 1u);
  EXPECT_EQ(city->Buildings()[0].x, 2);

  player.GetCoinsData().AddCoins(500, TransactionInfo());
  player.GetPiggyBankData().AddCoins(500);
  EXPECT_EQ(Coins(), kMaxCoins);
  EXPECT_EQ(player.GetPiggyBankData().Coins(), kMaxCoins);
}

// A season pass further along on the server is taken whole, and a premium pass that this device bought stays
// bought; one that is no further along is left for this device's own.
TEST_F(HostileStore, ASeasonPassFurtherAlongIsTakenWholeAndOneBehindIsNot) {
  for (const auto& [completed, tiers] : {std::pair(5, 3), std::pair(0, 0)}) {
    options.dataFolder = DataFolder() / std::to_string(completed);
    copies = {
        {"SeasonPass", fmt::format(R"({{"SeasonPassCompletedCount":{},"RewardsMilestoneCount":{},)"
                                   R"("SeasonPassIndex":4,"SeasonPassName":"Harvest","StarsEarned":2,)"
                                   R"("SpecialProgressBar":2,"PremiumPassBought":false,)"
                                   R"("PremiumPassClaimed":true,"FreeRewardsClaimed":[true,false,true],)"
                                   R"("PremiumRewardsClaimed":[false],"ExpiryTimeStampSecs":1900000000}})",
                                   completed, tiers)}};
    BootAtLevel(3, 100);
    Service<SeasonPassSystem>().Data()->SetSeasonPassIndex(1, "Spring");
    Service<SeasonPassSystem>().Data()->OnPurchaseSeasonPassPremium();
    RunFrames(2);
    Launch();
    http::Use([this](const HttpRequest& request) { return Serve(request); });
    Play("until booted");
    Play("wait 3");
    const SeasonPassData& pass = *Service<SeasonPassSystem>().Data();
    const bool taken = completed > 0;
    EXPECT_EQ(pass.SeasonPassName(), taken ? "Harvest" : "Spring") << completed;
    EXPECT_EQ(pass.SeasonPassIndex(), taken ? 4 : 1);
    EXPECT_TRUE(pass.PremiumBought());
    EXPECT_EQ(pass.PremiumClaimed(), taken);
    EXPECT_EQ(pass.RewardsMilestoneCount(), tiers);
    EXPECT_EQ(pass.StarsEarned(), taken ? 2 : 0);
    EXPECT_EQ(pass.SpecialProgressBar(), taken ? 2 : 0);
    if (!taken) continue;
    EXPECT_EQ(pass.FreeMilestoneRewards(), std::vector<bool>({true, false, true}));
    EXPECT_EQ(pass.PremiumMilestoneRewards(), std::vector<bool>({false}));
    EXPECT_EQ(pass.ExpiryTimeStampSecs(), 1900000000);
  }
}

// Lists that would take minutes to merge entry by entry are cut to what a player could hold, and the log says
// so.
TEST_F(HostileStore, ListsLongerThanAnyPlayersAreCut) {
  const auto many = [](int count, const std::function<std::string(int)>& item) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + item(i);
    return "[" + list + "]";
  };
  copies = {
      {"Tutorials", R"({"TutorialsFinished":)" +
                        many(100000, [](int i) { return "\"tutorial-" + std::to_string(i) + "\""; }) + "}"},
      {"BuildingStash", R"({"PendingBuildingIds":)" + many(10000, [](int) { return "0"; }) + "}"},
      {"SeasonPass", R"({"SeasonPassCompletedCount":3,"RewardsMilestoneCount":2,"FreeRewardsClaimed":)" +
                         many(100000, [](int) { return "true"; }) + "}"},
      {"CityState", R"({"buildings":)" + many(10000, [](int i) {
                      return fmt::format(R"({{"id":1,"x":{},"z":{}}})", i % 100, i / 100);
                    }) + "}"}};
  BootAgainstTheStore();
  EXPECT_EQ(PlayerData::Current().GetTutorialsData().FinishedTutorials().size(),
            player_limits::kMaxTutorials);
  const size_t townCells = CityBuilder::Data::CitySettings::Get().MaxBuildings();
  // With the one that this start's level-up adds.
  EXPECT_LE(Service<FeaturesSystem>().GetFeature<BuildingStash>()->BuildingsPending().size(), townCells + 1);
  const std::unique_ptr<CityState> city = CityState::Load();
  ASSERT_TRUE(city);
  EXPECT_LE(city->Buildings().size(), townCells);
  EXPECT_TRUE(Logged("The server's TutorialsFinished lists 100000 entries"));
  EXPECT_TRUE(Logged("The server's PendingBuildingIds lists 10000 entries"));
  // Each merge uploads its part a few times at most, not once an entry.
  EXPECT_LT(writes, 40);
}

}  // namespace
