#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game_server {

// What a connection may take of the server. Past a size the request is refused; past a time the
// connection is closed.
struct HttpLimits {
  int maxConnections = 4096;
  size_t maxRequestLineBytes = 8 * 1024;
  size_t maxHeaderBytes = 16 * 1024;  // the request line and its headers
  size_t maxBodyBytes = 4 << 20;
  // An answer's values, as stored, with their names; the body limit when the settings name none.
  size_t maxAnswerBytes = 4 << 20;
  // The connections that one client address may hold, so that no one address takes them all.
  int maxConnectionsPerAddress = 128;
  int idleSeconds = 30;    // a kept-alive connection, until its next request begins
  int headerSeconds = 10;  // a request's line and headers, once they have begun
  int bodySeconds = 30;    // its body
  int writeSeconds = 10;   // the answer
};

// What the server's operator tunes, read from its settings file.
struct ServerSettings {
  HttpLimits http;
  // The keys that a game sends with its login calls, so that only the game logs in: one for each of its
  // environments, which share the one store. They come from the settings file only.
  std::vector<std::string> serverKeys;
  int64_t sessionSeconds = 3 * 86400;
  int64_t refreshSeconds = 30 * 86400;
  // A PostgreSQL database that several servers share, as libpq names it; empty: the server's SQLite file.
  std::string postgresql;

  int raceUnlockLevel = 10;
  int64_t raceSeconds = 7 * 86400;
  int raceTeamSize = 10;
  // A bot's points at the race's end lie between these: a player who wins twenty levels a day, some 350 stars
  // a week, meets bots ahead and behind all week long, and one who plays more beats most.
  int botMinPoints = 100;
  int botMaxPoints = 420;
  // A bot plays as a player would: it joins within this many seconds of the race's start, and plays
  // sittings of so many levels, each won in so many seconds, with breaks between them.
  int64_t botJoinSeconds = 3600;
  std::array<int, 2> botSittingLevels = {2, 8};
  std::array<int, 2> botLevelSeconds = {90, 300};
  std::vector<std::string> botNames;
  std::vector<std::string> botAvatars;
  int maxWinStreak = 3;
  int numberOfStreakWinners = 0;
  // As they travel: {"1": {"reward_to_count": {"Coins": 300}}, ...} and {"reward_to_count": {...}}.
  std::string positionRewardsJson = "{}";
  std::string streakRewardJson = "{}";
};

// Throws with the file's name and the reason when it is missing or malformed.
ServerSettings LoadSettings(const std::filesystem::path& path);

}  // namespace game_server
