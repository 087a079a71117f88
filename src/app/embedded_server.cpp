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

constexpr char kStore[] = "store.db";
constexpr char kKey[] = "token.key";
// The store, the files that the store keeps beside it, and the key that signs the sessions.
constexpr const char* kServerFiles[] = {"store.db", "store.db-wal", "store.db-shm", "token.key"};

// The server's files are the player's own: a link in the place of one could lead its writes anywhere, so it
// goes, as a save's does, and a new file takes its place.
void RemoveLinks(const std::filesystem::path& folder) {
  for (const char* name : kServerFiles) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(folder / name, error))) continue;
    logging::Warning("The game server's {} was a link, and a new file takes its place", name);
    std::filesystem::remove(folder / name, error);
  }
}

// A store begins with the header of its format; an empty file is a store not yet written.
bool IsDamagedStore(const std::filesystem::path& store) {
  static constexpr std::string_view kHeader("SQLite format 3\0", 16);
  const std::optional<std::string> bytes = files::TryRead(store);
  return bytes && !bytes->empty() && !bytes->starts_with(kHeader);
}

bool IsStoreFailure(const std::exception& error) {
  return std::string_view(error.what()).find("store") != std::string_view::npos;
}

// The damaged store is kept beside the new one, for whoever wants to look into it; the device's copies
// upload again to the new store. The key goes too, so that the sessions of the lost accounts are refused
// and the device logs in afresh.
void SetStoreAside(const std::filesystem::path& folder, std::string_view reason) {
  logging::Error("The game server's store is damaged ({}); it is kept as {}.damaged and a new one begins",
                 reason, kStore);
  for (const char* name : kServerFiles) {
    std::error_code error;
    const std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) continue;
    std::filesystem::rename(file, folder / (std::string(name) + ".damaged"), error);
    if (error) std::filesystem::remove(file, error);
  }
}

void StartServer(EmbeddedServer& embedded, const std::filesystem::path& folder) {
  embedded.server = std::make_unique<game_server::GameServer>(
      game_server::ServerOptions{.database = folder / kStore,
                                 .keyFile = folder / kKey,
                                 .settings = ServerSettings(),
                                 .threads = kThreads,
                                 .clock = [now = embedded.now] { return now->load(); }});
  embedded.server->Start();
  platform::SetSetting("backend", embedded.server->BaseUrl());
}

}  // namespace

void StartEmbeddedServer() {
  if (!platform::Setting("backend").empty() || platform::Setting("network") == "off") return;
  EmbeddedServer& embedded = Global<EmbeddedServer>();
  if (embedded.server) return;
  embedded.now->store(GameNow());
  embedded.clockUpdate = frame::On(Phase::Input, [now = embedded.now] { now->store(GameNow()); });
  const std::filesystem::path folder = platform::Options().dataFolder / "server";
  RemoveLinks(folder);
  if (IsDamagedStore(folder / kStore)) SetStoreAside(folder, "it is no store");
  try {
    StartServer(embedded, folder);
  } catch (const std::exception& error) {
    // A store that the server cannot read must not keep it off at every start. Anything else, a port that is
    // taken say, leaves the game on its own state, with no backend.
    if (!IsStoreFailure(error) || !files::Exists(folder / kStore)) {
      logging::Error("The game server could not start: {}", error.what());
      return;
    }
    SetStoreAside(folder, error.what());
    try {
      StartServer(embedded, folder);
    } catch (const std::exception& again) {
      logging::Error("The game server could not start: {}", again.what());
    }
  }
}
