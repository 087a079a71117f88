#include "app/embedded_server.h"

#include <atomic>
#include <cmath>
#include <memory>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/system/files.h"
#include "server/game_server.h"

namespace {

// One game sends a few calls at a time.
constexpr int kThreads = 2;

struct EmbeddedServer {
  // The server's threads read the game's calendar clock through this, as it stood at the frame's start.
  std::shared_ptr<std::atomic<int64_t>> now = std::make_shared<std::atomic<int64_t>>(0);
  Subscription clockUpdate;
  std::unique_ptr<game_server::GameServer> server;
};

// A folder given with --assets may hold the server's settings too.
std::filesystem::path ServerSettings() {
  return files::FindAsset("server/settings.json")
      .value_or(platform::ShippedAssetFolder() / "server/settings.json");
}

int64_t GameNow() { return int64_t(std::floor(wall_clock::UnixSeconds())); }

}  // namespace

void StartEmbeddedServer() {
  if (!platform::Setting("backend").empty() || platform::Setting("network") == "off") return;
  EmbeddedServer& embedded = Global<EmbeddedServer>();
  if (embedded.server) return;
  embedded.now->store(GameNow());
  embedded.clockUpdate = frame::On(Phase::Input, [now = embedded.now] { now->store(GameNow()); });
  const std::filesystem::path folder = platform::Options().dataFolder / "server";
  try {
    embedded.server = std::make_unique<game_server::GameServer>(
        game_server::ServerOptions{.database = folder / "store.db",
                                   .keyFile = folder / "token.key",
                                   .settings = ServerSettings(),
                                   .threads = kThreads,
                                   .clock = [now = embedded.now] { return now->load(); }});
    embedded.server->Start();
    platform::SetSetting("backend", embedded.server->BaseUrl());
  } catch (const std::exception& error) {
    // The game plays on its own state; it only has no backend.
    logging::Error("The game server could not start: {}", error.what());
  }
}
