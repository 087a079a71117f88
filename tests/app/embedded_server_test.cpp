#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "game_support/game_test.h"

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

}  // namespace
