/*
 * Declares the command line options, checks their values and claims the player's folder.
 * ParseOptions fills in the defaults, lets Describe bind the parser to the caller's EngineOptions,
 * parses, and then creates and locks the folder. The checks throw CLI errors, which ParseOptions
 * alone catches and turns into a message and an exit status. The table of desktop settings serves
 * both the help text and the check of each --set, so the two agree.
 */
#include "app/options.h"

#include <random>
#include <regex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

namespace {

namespace fs = std::filesystem;

// An empty XDG_DATA_HOME counts as unset. Without HOME the path starts at the current directory.
fs::path DefaultDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "doubleton";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/doubleton";
}

// The messages of the checks leave out the option's name, which the parser puts in front.
Vec2Int ParseSize(const std::string& text) {
  Vec2Int size;
  char extra = 0;
  // The last conversion is there to catch trailing text: "540x960" fills two fields and passes,
  // "540x960p" fills three and fails. Five digits at most are read for a side, so no input can
  // overflow an int; "100000x960" stops at the sixth digit with one field filled.
  const bool parsed = std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) == 2;
  if (!parsed || std::min(size.x, size.y) < 64 || std::max(size.x, size.y) > 8192) {
    throw CLI::ValidationError("expected WIDTHxHEIGHT, each from 64 to 8192");
  }
  return size;
}

// Every desktop setting that the game reads. A value outside `values`, where it lists them, is refused; an
// empty value is the default.
struct SettingRule {
  std::string_view key;
  std::vector<std::string_view> values;
  std::string_view placeholder;  // For a free value.
  std::string_view byDefault;
  std::string_view meaning;
};

// Built on the first call and kept, so references to its rules stay valid. Its order is the order
// of the help and of the list in the error for an unknown key.
const std::vector<SettingRule>& SettingRules() {
  static const std::vector<SettingRule> rules{
      {"backend", {}, "URL", "the game's own", "the game server, http:// or https://"},
      {"network", {"on", "off"}, "", "on", "off: no connection at all"},
      {"channel", {"test"}, "", "the players'", "the publisher's test channel, where the debug panel opens"},
      {"video",
       {"watch", "cancel", "unavailable"},
       "",
       "watch",
       "a rewarded video plays, fails or is never ready"},
      {"interstitials", {"on", "off"}, "", "off", "a placeholder shows wherever an interstitial would"},
      {"cohort", {}, "ID", "none", "the A/B cohort, such as pets"},
      {"record", {"on", "off"}, "", "off", "analytics, ad and notification calls go to events.jsonl in DIR"},
      {"frames", {"on", "off"}, "", "off", "the window's frame costs go to frames.jsonl in DIR"},
      {"time_host", {}, "HOST", "time.invalid", "the trusted time's server"},
      {"date_host", {}, "HOST", "date.invalid", "a time source"},
      {"date_host_2", {}, "HOST", "date2.invalid", "a time source"},
      {"date_site", {}, "HOST", "site.invalid", "a time source"},
      {"mail_host", {}, "HOST", "none", "the mail server for a player's data sent to the developers"},
      {"mail_to", {}, "ADDRESSES", "none", "who gets it, set apart by commas"},
      {"prefs_key", {}, "KEY", "the shipped one", "the key of the stored preferences"},
  };
  return rules;
}

std::string SettingsHelp() {
  std::string help = "Settings (--set KEY=VALUE; an empty VALUE is the default):\n";
  for (const SettingRule& rule : SettingRules()) {
    // The network rule, for one, gives "network=on|off", padded to 32 columns before its meaning.
    const std::string choices =
        rule.values.empty() ? std::string(rule.placeholder) : fmt::format("{}", fmt::join(rule.values, "|"));
    help += fmt::format("  {:<32}{} (default {})\n", fmt::format("{}={}", rule.key, choices), rule.meaning,
                        rule.byDefault);
  }
  return help;
}

// "+8", "-3:30", "+05:45": hours from UTC, and minutes.
int ParseZone(const std::string& text) {
  std::smatch parts;
  const bool parsed = std::regex_match(text, parts, std::regex(R"(([+-])(\d{1,2})(?::([0-5]\d))?)"));
  // The pattern allows two digits at most for each number, so stoi cannot fail. "-3:30" gives 3 *
  // 60 + 30 = 210 minutes, and "+14:30" gives 870, which is over the limit of 840.
  const int minutes = parsed ? std::stoi(parts[2]) * 60 + (parts[3].matched ? std::stoi(parts[3]) : 0) : 0;
  if (!parsed || minutes > 14 * 60) {
    throw CLI::ValidationError("expected hours from UTC with their sign, as +8 or -3:30, up to 14");
  }
  // The result is in seconds. The sign applies to hours and minutes together, so "-3:30" is
  // -12600.
  return (parts[1] == "-" ? -60 : 60) * minutes;
}

void AddSetting(EngineOptions& options, const std::string& text) {
  // Only the first equals sign splits the text, so a value may hold more of them. "=on" and
  // "network" are refused, while "network=" passes with an empty value.
  const size_t equals = text.find('=');
  if (equals == 0 || equals == text.npos) throw CLI::ValidationError("expected KEY=VALUE");
  const std::string key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  if (const std::optional<std::string> error = SettingError(key, value)) throw CLI::ValidationError(*error);
  // When a key is given twice, the later value replaces the earlier one.
  options.settings[key] = value;
}

// The parser's own takes "-1" for a large number.
std::string WholeNumberError(std::string& text) {
  // An empty result means that the text is valid, as the parser expects of its validators.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
  return digits ? "" : "expected a whole number from 0, not " + text;
}

// The parser keeps references to the fields of options, so options must outlive the parse. The
// default folder must be set before this call, because its path is written into the help here.
void Describe(CLI::App& parser, EngineOptions& options) {
  parser.get_formatter()->column_width(26);
  parser
      .add_option(
          "--data", options.dataFolder,
          fmt::format("The player's folder (default {}, from $XDG_DATA_HOME)", options.dataFolder.string()))
      ->type_name("DIR");
  // Each --assets takes one folder; as a list, the option would otherwise take the arguments after
  // it as well. Repeating it adds folders.
  parser.add_option("--assets", options.assetFolders, "Searched before the shipped assets (default none)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory.description(""))
      ->allow_extra_args(false);
  parser
      .add_option("--seed", options.seed,
                  "The random seed, a whole number from 0 (default a new one at each start)")
      ->type_name("N")
      ->check(CLI::Validator(WholeNumberError, ""));
  parser
      .add_option("--now", options.startTime,
                  "The start of every clock, in Unix seconds (default the machine's clock)")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 1e11).description(""));
  parser
      .add_option("--zone",
                  "The device's time zone, as hours from UTC (default the machine's, UTC under --now)")
      ->type_name("+H[:MM]")
      ->each([&options](const std::string& text) { options.utcOffset = ParseZone(text); });
  parser.add_option("--size", "The window's size, each side from 64 to 8192 (default 540x960)")
      ->type_name("WxH")
      ->each([&options](const std::string& text) { options.windowSize = ParseSize(text); });
  parser
      .add_option("--language", options.language,
                  "The language (default the saved choice, else the system's)")
      ->type_name("en|zh-Hans")
      ->check(CLI::IsMember({"en", "zh-Hans"}).description(""));
  parser.add_option("--set", "A desktop setting of those below; may be given again (default none)")
      ->type_name("KEY=VALUE")
      ->take_all()
      ->each([&options](const std::string& text) { AddSetting(options, text); });
  parser.footer(SettingsHelp());
}

// Two copies of the game on one folder would each save over the other's progress, so the first holds the
// folder for as long as it runs and a second one stops before it reads or writes anything there. The lock is
// on the folder itself, which no save or reset removes, and the system lets it go however the holder ends.
void HoldDataFolder(const fs::path& folder) {
  // Close-on-exec keeps a program that the game starts from inheriting the handle, and with it the
  // lock.
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    throw CLI::ValidationError(fmt::format("cannot use the folder {}", folder.string()),
                               std::strerror(errno));
  }
  if (flock(handle, LOCK_EX | LOCK_NB) == 0) return;  // Held until the process ends.
  // Saved first, because close may change errno.
  const int reason = errno;
  close(handle);
  if (reason == EWOULDBLOCK) {
    throw CLI::ValidationError(fmt::format(
        "the folder {} is in use by another copy of the game; close that one, or give another --data",
        folder.string()));
  }
  throw CLI::ValidationError(fmt::format("cannot use the folder {}", folder.string()), std::strerror(reason));
}

void PrepareDataFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  // An existing folder is no error to create_directories, so its permissions are tested here.
  // Files inside it can be reached only with the execute permission.
  if (!error && access(folder.c_str(), R_OK | W_OK | X_OK) != 0) error = {errno, std::generic_category()};
  if (error)
    throw CLI::ValidationError(fmt::format("cannot use the folder {}", folder.string()), error.message());
  HoldDataFolder(folder);
}

}  // namespace

std::optional<std::string> SettingError(std::string_view key, std::string_view value) {
  const auto& rules = SettingRules();
  const auto rule = std::ranges::find(rules, key, &SettingRule::key);
  if (rule == rules.end()) {
    return fmt::format("{} is no setting; the settings are {}", key,
                       fmt::join(rules | std::views::transform(&SettingRule::key), ", "));
  }
  // Comes before the checks of the value, so that an empty one is accepted for every known key,
  // backend included.
  if (value.empty()) return std::nullopt;
  if (rule->key == "backend" && !value.starts_with("http://") && !value.starts_with("https://")) {
    return fmt::format("backend takes a URL that starts with http:// or https://, not {}", value);
  }
  if (rule->values.empty() || std::ranges::find(rule->values, value) != rule->values.end())
    return std::nullopt;
  const std::vector<std::string_view>& values = rule->values;
  // Two values read "on or off", three read "watch, cancel or unavailable". A single one has its
  // own branch, since the join would leave nothing in front of the "or".
  const std::string choices =
      values.size() == 1
          ? std::string(values.front())
          : fmt::format("{} or {}", fmt::join(values.begin(), values.end() - 1, ", "), values.back());
  return fmt::format("{} takes {}, not {}", key, choices, value);
}

std::optional<int> ParseOptions(CLI::App& parser, int argc, char** argv, EngineOptions& options) {
  options.dataFolder = DefaultDataFolder();
  options.seed = std::random_device()();
  Describe(parser, options);
  try {
    parser.parse(argc, argv);
    // Inside the try, so that a folder that cannot be used ends the program like a wrong option
    // does. A request for help throws from parse, and so creates and locks no folder.
    PrepareDataFolder(options.dataFolder);
  } catch (const CLI::Success& request) {
    // Success derives from Error in CLI11, so it must be caught first, or a request for help would
    // end with the usage error status.
    return parser.exit(request);
  } catch (const CLI::Error& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kUsageErrorStatus;
  }
  // Added after the parse, so that the folders given with --assets stay ahead of it in the list.
  options.assetFolders.push_back(platform::ShippedAssetFolder());
  return std::nullopt;
}
