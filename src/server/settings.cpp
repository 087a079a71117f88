/*
 * Loads the server's settings from a JSON file, laying the values it finds over the defaults that
 * a fresh ServerSettings holds. One helper copies a single key, and the loader calls it for the
 * top level and for the store, http and race sections. The limits are checked only after the
 * values are in place, so defaults pass the same tests as given values. The race code relies on
 * these checks, since it draws from the ranges without testing them again.
 */
#include "server/settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game_server {
namespace {

// An absent key leaves the field as it was, while a present one of the wrong type throws from get.
template <class T>
void Take(const nlohmann::json& settings, const char* name, T& field) {
  if (settings.contains(name)) field = settings.at(name).get<T>();
}

}  // namespace

ServerSettings LoadSettings(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (path.empty() || !file) throw std::runtime_error("cannot read the settings " + path.string());
  std::stringstream text;
  // An empty file leaves the text empty, which the parser then refuses.
  text << file.rdbuf();
  try {
    const nlohmann::json json = nlohmann::json::parse(text.str());
    ServerSettings settings;
    Take(json, "server_keys", settings.serverKeys);
    Take(json, "session_seconds", settings.sessionSeconds);
    Take(json, "refresh_seconds", settings.refreshSeconds);
    Take(json.value("store", nlohmann::json::object()), "postgresql", settings.postgresql);
    const nlohmann::json http = json.value("http", nlohmann::json::object());
    Take(http, "max_connections", settings.http.maxConnections);
    Take(http, "max_request_line_bytes", settings.http.maxRequestLineBytes);
    Take(http, "max_header_bytes", settings.http.maxHeaderBytes);
    Take(http, "max_body_bytes", settings.http.maxBodyBytes);
    // The answer limit follows the body limit unless it is given: a max_body_bytes of 4096 alone
    // sets both to 4096. This must stay between the two reads.
    settings.http.maxAnswerBytes = settings.http.maxBodyBytes;
    Take(http, "max_answer_bytes", settings.http.maxAnswerBytes);
    Take(http, "max_connections_per_address", settings.http.maxConnectionsPerAddress);
    Take(http, "idle_seconds", settings.http.idleSeconds);
    Take(http, "header_seconds", settings.http.headerSeconds);
    Take(http, "body_seconds", settings.http.bodySeconds);
    Take(http, "write_seconds", settings.http.writeSeconds);
    const nlohmann::json race = json.value("race", nlohmann::json::object());
    Take(race, "unlock_level", settings.raceUnlockLevel);
    Take(race, "seconds", settings.raceSeconds);
    Take(race, "team_size", settings.raceTeamSize);
    Take(race, "bot_min_points", settings.botMinPoints);
    Take(race, "bot_max_points", settings.botMaxPoints);
    Take(race, "bot_join_seconds", settings.botJoinSeconds);
    Take(race, "bot_sitting_levels", settings.botSittingLevels);
    Take(race, "bot_level_seconds", settings.botLevelSeconds);
    Take(race, "bot_names", settings.botNames);
    Take(race, "bot_avatars", settings.botAvatars);
    Take(race, "max_win_streak", settings.maxWinStreak);
    Take(race, "number_of_streak_winners", settings.numberOfStreakWinners);
    // Rewards stay JSON text, which Race::Answer parses again for each answer.
    if (race.contains("position_to_reward")) settings.positionRewardsJson = race["position_to_reward"].dump();
    if (race.contains("streak_reward")) settings.streakRewardJson = race["streak_reward"].dump();
    // any_of is false for an empty list, hence the separate test.
    if (settings.serverKeys.empty() || std::ranges::any_of(settings.serverKeys, &std::string::empty))
      throw std::runtime_error("the server keys must not be empty");
    const HttpLimits& limits = settings.http;
    if (limits.maxConnections < 1 || limits.maxConnectionsPerAddress < 1 || limits.maxRequestLineBytes < 64 ||
        limits.maxHeaderBytes < 256 || limits.maxHeaderBytes > 1 << 20 || limits.maxBodyBytes < 1024 ||
        limits.maxBodyBytes > 256 << 20 || limits.maxAnswerBytes < 1024 ||
        limits.maxAnswerBytes > 256 << 20) {
      throw std::runtime_error(
          "the http limits need connections, and sizes from 64, 256 and 1024 bytes up to 1 MB of headers and "
          "256 MB of body or answer");
    }
    if (limits.idleSeconds < 1 || limits.headerSeconds < 1 || limits.bodySeconds < 1 ||
        limits.writeSeconds < 1)
      throw std::runtime_error("the http time-outs must be 1 second or more");
    if (settings.sessionSeconds <= 86400) throw std::runtime_error("a session must last over a day");
    // The team counts the player, so 1 means no bots and 100 means 99.
    if (settings.raceSeconds <= 0 || settings.raceTeamSize < 1 || settings.raceTeamSize > 100)
      throw std::runtime_error("a race needs a length and a team of 1 to 100");
    if (settings.botMinPoints < 0 || settings.botMaxPoints < settings.botMinPoints)
      throw std::runtime_error("the bots' points need 0 <= bot_min_points <= bot_max_points");
    // A sitting of 0 levels would keep BotPlay::Sittings looping forever, as it subtracts each
    // size from the levels left.
    if (settings.botJoinSeconds < 0 || settings.botSittingLevels[0] < 1 ||
        settings.botSittingLevels[1] < settings.botSittingLevels[0] || settings.botLevelSeconds[0] < 1 ||
        settings.botLevelSeconds[1] < settings.botLevelSeconds[0])
      throw std::runtime_error("the bots' sittings need a join time of 0 or more and ranges of 1 or more");
    // Raised instead of refused: at 0, ClaimStreak would clear the streak after every ended race.
    if (settings.maxWinStreak < 1) settings.maxWinStreak = 1;
    return settings;
  } catch (const std::exception& error) {
    // Parse errors, wrong types and the failed checks above all arrive here and gain the path.
    throw std::runtime_error("the settings " + path.string() + " are malformed: " + error.what());
  }
}

}  // namespace game_server
