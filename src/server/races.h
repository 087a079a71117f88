#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/settings.h"

namespace game_server {

// A race call's sender and what it says.
struct RaceCall {
  std::string userId;
  std::string displayName;
  int currentLevel = 0;
  int points = 0;
  int64_t raceId = 0;
};

// A race call's effect: the caller's race record to store (JSON text) and the answer to send.
struct RaceOutcome {
  std::string record;
  std::string answer;
};

// Each player races alone against bots, one race after another. `record` is the caller's stored race
// record, empty before its first race; `nextRaceId` gives a number that no race had before.
class Races {
 public:
  explicit Races(const ServerSettings& settings) : _settings(settings) {}

  // Reads the race (race id 0) or sets the player's points in it (its own id).
  RaceOutcome Sync(const std::string& record, const RaceCall& call, int64_t now,
                   const std::function<int64_t()>& nextRaceId) const;
  // Ends a finished race and starts the next; answers the next race.
  RaceOutcome End(const std::string& record, const RaceCall& call, int64_t now,
                  const std::function<int64_t()>& nextRaceId) const;
  // Makes the running race end now. Empty when the id is not that of the caller's running race.
  std::optional<std::string> EndNow(const std::string& record, int64_t raceId, int64_t now) const;

 private:
  const ServerSettings& _settings;
};

}  // namespace game_server
