#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "online/backend/client/api_race.h"
#include "online/backend/nakama_server.h"

class RewardDefinition;

namespace Halvex::Nakama::Server {

// The weekly race's calls: its state synced with the server, a finished race ended, and the server's
// reward table turned into the game's rewards. Stateless: the race feature decides when to call.
class WeeklyRaceService : public NakamaService {
 public:
  // None when the call failed; the error is logged.
  Task<std::optional<::Nakama::ApiScheduledRaceSyncResp>> SyncEventState(int level, int points, int teamSize,
                                                                         int64_t raceId);
  Task<std::optional<::Nakama::ApiScheduledRaceData>> EndRace(int level, int teamSize, int64_t raceId);
  // For the debug page: ends the race on the server at once.
  Task<bool> EndRaceDebug(int64_t raceId);

  // Adds, for each position that reads as a number, the rewards of its entry. The caller clears the map.
  static void ExtractRaceRewards(std::map<int, std::vector<RewardDefinition>>& rewards,
                                 const ::Nakama::ApiScheduledRaceRewards& positionToReward);

 private:
  // As long as a call would wait for its answer.
  static constexpr double kSessionWaitSeconds = 15;
  // Whether a session came, at once or within that wait.
  Task<bool> WaitForSession();
};

}  // namespace Halvex::Nakama::Server
