// Runs the game server alone, for several games at once.

#include <csignal>
#include <cstdio>
#include <thread>

#include <CLI/CLI.hpp>

#include "server/game_server.h"

namespace {

// The signal handler and main share this flag and nothing else. A handler may interrupt any
// instruction, so it just sets a volatile sig_atomic_t and leaves joining threads and printing to
// main, which looks at the flag every 100 ms.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App parser("Answers the games' logins, storage and races over HTTP on this machine.",
                  "doubleton-server");
  game_server::ServerOptions options{.database = "doubleton-server.db", .port = 7350};
  parser.add_option("--port", options.port, "The port to listen on; 0 takes a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  parser.add_option("--db", options.database, "The store, one SQLite file")->capture_default_str();
  parser.add_option("--key-file", options.keyFile,
                    "The key that signs tokens; made if missing (default: beside the store)");
  parser.add_option("--settings", options.settings, "The server's settings (default: the shipped ones)");
  parser.add_option("--host", options.host, "The address to listen on")->capture_default_str();
  try {
    parser.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A refused start, whatever was wrong, ends with status 1 and makes nothing.
    return parser.exit(error) == 0 ? 0 : 1;
  }
  // Worked out after parsing, so that the key follows --db: a store games.db gives games.db.key,
  // while a path given with --key-file stands.
  if (options.keyFile.empty()) options.keyFile = options.database.string() + ".key";
  if (options.settings.empty()) options.settings = game_server::ShippedSettings();

  try {
    game_server::GameServer server(options);
    // Installed once the server is built, so a signal while the store is still opening has its
    // default effect.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    server.Start();
    std::printf("doubleton-server: listening on %s\n", server.BaseUrl().c_str());
    // Stdout into a pipe is buffered in blocks; without the flush, a program waiting to read the
    // port from this line would see nothing while the loop runs.
    std::fflush(stdout);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "doubleton-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
