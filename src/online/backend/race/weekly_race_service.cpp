/*
 * Sends the weekly race's requests to the backend and turns the server's reward table into reward
 * definitions. Each request first waits for a session and is then tried once. A missing session
 * and an exception end the same way, with a logged error and an empty or false result, so a caller
 * tests the result instead of catching.
 */
#include "online/backend/race/weekly_race_service.h"

#include <charconv>

#include "economy/rewards/reward_definition.h"
#include "engine/async/waits.h"
#include "engine/base/frame.h"

namespace Halvex::Nakama::Server {

using ::Nakama::ApiScheduledRaceConfiguration;
using ::Nakama::ApiScheduledRaceType;

namespace {

ApiScheduledRaceConfiguration Configuration(int teamSize) {
  return {.raceCreationEnabled = true, .raceType = ApiScheduledRaceType::COLLECT_STARS, .teamSize = teamSize};
}

}  // namespace

Task<bool> WeeklyRaceService::WaitForSession() {
  if (!_nakama || !_nakama->Client()) co_return false;
  // Without a session a call would go out with the game's key, which no race call may carry.
  const double deadline = frame::RealTime() + kSessionWaitSeconds;
  // The deadline ends the wait too, so the session is tested again afterwards. For a call at 100
  // the deadline is 115: a login at 104 gives true, and none by 115 gives false.
  co_await WaitUntil([this, deadline] {
    return (_nakama->IsUserAuthenticated() && _nakama->CurrentSession()) || frame::RealTime() >= deadline;
  });
  co_return _nakama->IsUserAuthenticated() && _nakama->CurrentSession();
}

Task<std::optional<::Nakama::ApiScheduledRaceSyncResp>> WeeklyRaceService::SyncEventState(int level,
                                                                                          int points,
                                                                                          int teamSize,
                                                                                          int64_t raceId) {
  // Stands unless the request throws, so both kinds of failure share the one log line at the end.
  std::string failure = "there is no session";
  if (co_await WaitForSession()) {
    try {
      co_return co_await _nakama->Client()->ScheduledRaceSyncAsync(
          _nakama->CurrentSession(),
          {.config = Configuration(teamSize), .currentLevel = level, .points = points, .raceId = raceId});
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  NakamaLog::Error("Failed to get WeeklyRace data: " + failure);
  co_return std::nullopt;
}

Task<std::optional<::Nakama::ApiScheduledRaceData>> WeeklyRaceService::EndRace(int level, int teamSize,
                                                                               int64_t raceId) {
  std::string failure = "there is no session";
  if (co_await WaitForSession()) {
    try {
      const ::Nakama::ApiScheduledRaceSyncResp answer = co_await _nakama->Client()->ScheduledRaceEndAsync(
          _nakama->CurrentSession(),
          {.config = Configuration(teamSize), .currentLevel = level, .raceId = raceId});
      // An answer without race data becomes a default record, so an empty result means only that
      // the call failed.
      co_return answer.scheduledRaceData.value_or(::Nakama::ApiScheduledRaceData{});
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  NakamaLog::Error("Failed to End WeeklyRace data: " + failure);
  co_return std::nullopt;
}

Task<bool> WeeklyRaceService::EndRaceDebug(int64_t raceId) {
  std::string failure = "there is no session";
  if (co_await WaitForSession()) {
    try {
      co_await _nakama->Client()->ScheduledRaceEndDebugAsync(_nakama->CurrentSession(), {.raceId = raceId});
      // Reaching this line means only that the request did not throw; its answer is not examined.
      co_return true;
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  NakamaLog::Error("Failed to end the WeeklyRace: " + failure);
  co_return false;
}

void WeeklyRaceService::ExtractRaceRewards(std::map<int, std::vector<RewardDefinition>>& rewards,
                                           const ::Nakama::ApiScheduledRaceRewards& positionToReward) {
  for (const auto& [key, items] : positionToReward.positionToReward) {
    int position = 0;
    // The whole key must be a number that fits an int. "3" gives position 3, while "3rd" stops at
    // the "r" and is skipped, as are an empty key and one that overflows.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
    if (error != std::errc() || end != key.data() + key.size()) continue;
    std::vector<RewardDefinition>& list = rewards[position];
    // An entry replaces what the map held for its position, and positions absent from the table
    // keep their rewards. Keys such as "1" and "01" both read as 1, so the one visited later wins.
    list.clear();
    for (const auto& [name, amount] : items.rewardToCount) list.emplace_back(name, amount);
  }
}

}  // namespace Halvex::Nakama::Server
