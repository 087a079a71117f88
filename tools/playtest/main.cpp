#include <filesystem>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/app.h"
#include "app/options.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "playtest/playtest.h"

namespace {

// One run of the game, from its start to its saving quit.
struct GameRun {
  GameRun(const EngineOptions& engineOptions, Playtest::Options options)
      : engine(engineOptions), playtest(engine, options) {
    Guarded(StartGame);
  }

  Engine engine;
  Playtest playtest;
};

// A "#" starts a comment at the head of a line or between blanks, so that JSON may hold one.
std::string WithoutComment(const std::string& line) {
  const std::string padded = " " + line + " ";
  if (padded.find_first_not_of(" \t") == padded.find('#')) return {};
  return line.substr(0, padded.find(" # "));
}

// "restart video=cancel network=off" starts the next run with those desktop settings, as --set would;
// "lose-saves" among them first deletes the save files and preferences, as a lost phone would.
std::optional<std::string> ChangeSettings(const std::string& line, EngineOptions& engineOptions,
                                          bool& loseSaves) {
  Arguments arguments(line);
  arguments.Word();
  while (!arguments.IsEmpty()) {
    const std::string setting = arguments.Word();
    if (setting == "lose-saves") {
      loseSaves = true;
      continue;
    }
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) return "restart takes KEY=VALUE settings, not " + setting;
    const std::string key = setting.substr(0, equals);
    const std::string value = setting.substr(equals + 1);
    if (const std::optional<std::string> error = SettingError(key, value)) return "restart: " + *error;
    engineOptions.settings[key] = value;
  }
  return std::nullopt;
}

// The files of the player's folder, but the credentials, which hold the device's id, and the folders, which
// hold caches and the embedded server's store.
void DeleteSaves(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().filename() != "credentials.json") {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

bool RunCommands(std::istream& commands, bool stopAtFailure, EngineOptions engineOptions,
                 Playtest::Options options) {
  std::optional<GameRun> run(std::in_place, engineOptions, options);
  bool allSucceeded = true;
  for (std::string line; (allSucceeded || !stopAtFailure) && std::getline(commands, line);) {
    line = WithoutComment(line);
    if (Arguments(line).IsEmpty()) continue;
    Json answer = Json::Object({{"ok", true}});
    if (Arguments(line).Word() == "restart") {
      bool loseSaves = false;
      if (const std::optional<std::string> error = ChangeSettings(line, engineOptions, loseSaves)) {
        answer = Json::Object({{"ok", false}, {"error", *error}});
      } else {
        engineOptions.startTime = wall_clock::UnixSeconds();
        run.reset();
        if (loseSaves) DeleteSaves(engineOptions.dataFolder);
        run.emplace(engineOptions, options);
      }
    } else {
      answer = run->playtest.Execute(line);
    }
    std::cout << answer.Dump() << std::endl;
    allSucceeded &= answer["ok"].AsBool();
  }
  const std::optional<std::string> failure = run->engine.Failure();
  if (failure) fmt::print(stderr, "playtest: {}\n", *failure);
  return allSucceeded && !failure;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App parser("Plays Doubleton on a virtual clock, a command a line; see docs/playtest.md.", "playtest");
  Playtest::Options options;
  std::string script;
  bool quiet = false;
  parser.add_flag("--render", options.render, "Draw every frame");
  parser.add_flag("--no-tutorials", options.noTutorials, "Count every tutorial as seen");
  parser.add_flag("--quiet", quiet, "Log only faults");
  parser.add_option("script", script, "Commands (default standard input)")
      ->type_name("SCRIPT")
      ->check(CLI::ExistingFile.description(""));
  EngineOptions engineOptions;
  if (const std::optional<int> status = ParseOptions(parser, argc, argv, engineOptions)) return *status;
  if (!engineOptions.startTime) engineOptions.startTime = double(std::time(nullptr));
  engineOptions.virtualClock = true;
  if (quiet) logging::SetConsoleLevel(logging::Level::Fault);

  std::ifstream file(script);
  const bool succeeded =
      RunCommands(script.empty() ? std::cin : file, !script.empty(), engineOptions, options);
  return succeeded && logging::FaultCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
