#include "app/options.h"

#include <random>

#include <unistd.h>
#include <CLI/CLI.hpp>

namespace {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "doubleton";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/doubleton";
}

// The messages of these two leave out the option's name, which the parser puts in front.
Vec2Int ParseSize(const std::string& text) {
  Vec2Int size;
  char extra = 0;
  const bool parsed = std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) == 2;
  if (!parsed || std::min(size.x, size.y) < 64 || std::max(size.x, size.y) > 8192) {
    throw CLI::ValidationError("expected WIDTHxHEIGHT, each from 64 to 8192");
  }
  return size;
}

void AddSetting(EngineOptions& options, const std::string& text) {
  const size_t equals = text.find('=');
  if (equals == 0 || equals == text.npos) throw CLI::ValidationError("expected KEY=VALUE");
  options.settings[text.substr(0, equals)] = text.substr(equals + 1);
}

void Describe(CLI::App& parser, EngineOptions& options) {
  parser.add_option("--data", options.dataFolder, "The player's folder")->type_name("DIR");
  parser.add_option("--assets", options.assetFolders, "Searched before the shipped assets")
      ->check(CLI::ExistingDirectory)
      ->allow_extra_args(false);
  parser.add_option("--seed", options.seed, "The random seed");
  parser.add_option("--now", options.startTime, "The start of every clock, in Unix seconds")
      ->check(CLI::Range(0.0, 1e11));
  parser.add_option("--size", "The window's size; 540x960 by default")
      ->type_name("WxH")
      ->each([&options](const std::string& text) { options.windowSize = ParseSize(text); });
  parser.add_option("--language", options.language, "The saved choice by default, else the system's")
      ->check(CLI::IsMember({"en", "zh-Hans"}));
  parser.add_option("--set", "A desktop setting, such as network=off")
      ->type_name("KEY=VALUE")
      ->take_all()
      ->each([&options](const std::string& text) { AddSetting(options, text); });
}

void PrepareDataFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error && access(folder.c_str(), R_OK | W_OK | X_OK) != 0) error = {errno, std::generic_category()};
  if (error)
    throw CLI::ValidationError(fmt::format("cannot use the folder {}", folder.string()), error.message());
}

}  // namespace

std::optional<int> ParseOptions(CLI::App& parser, int argc, char** argv, EngineOptions& options) {
  options.dataFolder = DefaultDataFolder();
  options.seed = std::random_device()();
  Describe(parser, options);
  try {
    parser.parse(argc, argv);
    PrepareDataFolder(options.dataFolder);
  } catch (const CLI::Success& request) {
    return parser.exit(request);
  } catch (const CLI::Error& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kUsageErrorStatus;
  }
  options.assetFolders.push_back(platform::ShippedAssetFolder());
  return std::nullopt;
}
