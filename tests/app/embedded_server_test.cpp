#include <filesystem>

#include "core/player/player_data.h"
#include "core/player/player_progression_data.h"
#include "engine/base/logging.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "game_support/game_test.h"
#include "online/backend/nakama_server_system.h"

namespace {

Task<> Fetch(std::string url, std::optional<HttpResponse>* response) { *response = co_await http::Get(url); }

using EmbeddedServer = GameTest;

TEST_F(EmbeddedServer, TheGameRunsItsOwnServerOnTheGamesClockUnlessTold) {
  Launch(1e6);  // the game's clock runs far from the machine's
  const std::string backend = platform::Setting("backend");
  ASSERT_TRUE(backend.starts_with("http://127.0.0.1:")) << backend;
  EXPECT_TRUE(files::Exists(DataFolder() / "server/store.db"));

  // `--now` moves the server's clock with the game's.
  RunSeconds(3);
  std::optional<HttpResponse> answer;
  const Task<> fetching = Fetch(backend + "/v2/server_time", &answer);
  RunFrames(2);
  ASSERT_TRUE(answer && answer->Ok());
  const double serverTime = double(Json::Parse(answer->body)["epoch_seconds"].AsInt64());
  EXPECT_NEAR(serverTime, wall_clock::UnixSeconds(), 1);
  EXPECT_GT(std::abs(serverTime - double(std::time(nullptr))), 1e5);

  for (const auto& [key, value] : {std::pair{"network", "off"}, {"backend", "http://127.0.0.1:9"}}) {
    options.settings = {{key, value}};
    Launch();
    EXPECT_EQ(platform::Setting("backend"), key == std::string("backend") ? value : "") << key;
  }
}

// A store that the server cannot read is kept aside, once said, and a new one begins, where the device's
// progress goes again at its login.
TEST_F(EmbeddedServer, ADamagedStoreIsKeptAsideAndANewOneBegins) {
  BootAtLevel(4, 100);
  const files::Path folder = DataFolder() / "server";
  RestartEngine();
  for (const char* name : {"store.db-wal", "store.db-shm"}) std::filesystem::remove(folder / name);
  files::Write(folder / "store.db", "no store at all");
  int told = 0;
  const Subscription listening = logging::Listen([&told](logging::Level, std::string_view line) {
    if (line.find("The game server's store is damaged") != std::string_view::npos) ++told;
  });
  Boot();
  EXPECT_TRUE(platform::Setting("backend").starts_with("http://127.0.0.1:"));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(files::TryRead(folder / "store.db.damaged"), "no store at all");
  EXPECT_TRUE(RunUntil([] { return Service<NakamaServerSystem>().Server().IsUserAuthenticated(); }));
  EXPECT_EQ(PlayerData::Current().GetPlayerProgressionData().CurrentLevel(), 4);

  // The next start finds a sound store and says nothing.
  Boot();
  EXPECT_EQ(told, 1);
}

// Links laid in the place of the server's files would have it write wherever they lead.
TEST_F(EmbeddedServer, LinksInThePlaceOfTheServersFilesAreReplaced) {
  const files::Path folder = DataFolder() / "server";
  const files::Path outside = DataFolder().parent_path() / "outside";
  files::Write(outside, "not the game's");
  files::CreateFolders(folder);
  for (const char* name : {"store.db", "store.db-wal", "token.key"})
    std::filesystem::create_symlink(outside, folder / name);
  Launch();
  EXPECT_TRUE(platform::Setting("backend").starts_with("http://127.0.0.1:"));
  EXPECT_EQ(files::Read(outside), "not the game's");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "store.db"));
}

}  // namespace
