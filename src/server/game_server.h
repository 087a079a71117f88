#pragma once

// The game server: accounts that devices log in to, signed session tokens, versioned storage and races
// against bots, over HTTP with JSON bodies, in one SQLite file or a PostgreSQL database that the settings
// name. See the README beside this file for the calls it answers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game_server {

struct ServerOptions {
  std::filesystem::path database;  // the SQLite file, unless the settings name a PostgreSQL database
  std::filesystem::path keyFile;   // made, owner-only, when missing
  std::filesystem::path settings;  // the operator's settings, which name the server keys
  std::string host = "127.0.0.1";
  int port = 0;     // 0: any free port
  int threads = 8;  // calls answered at once; connections are many more, and hold none of them
  // Unix seconds; the machine's clock when empty.
  std::function<int64_t()> clock;
};

class GameServer {
 public:
  // Opens the store and the key, and listens. Throws with the reason when it cannot, a port that is taken
  // included.
  explicit GameServer(ServerOptions options);
  // Stops answering and waits for its threads.
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int Port() const;
  // "http://host:port"
  std::string BaseUrl() const;
  // Answers calls on threads of its own until Stop.
  void Start();
  // Answers calls on this thread until Stop is called from another.
  void Run();
  void Stop();

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

// The settings file that ships beside the program, if any.
std::filesystem::path ShippedSettings();

}  // namespace game_server
