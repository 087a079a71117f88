#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Json;

// The records of the scheduled race on the wire. Enumerations travel as their names.
namespace Nakama {

enum class ApiScheduledRaceType { BEAT_LEVELS = 0, COLLECT_STARS = 1 };
enum class ApiRequestStatus { VALID = 0, INVALID_LOCAL_STATE = 1 };
enum class ApiScheduledRaceStatus { NO_RACE = 0, MATCHMAKING = 1, RUNNING = 2, FINISHED = 3 };
enum class ApiFeatureState { DISABLED = 0, CONTROL_TRACKING = 1, ENABLED = 2 };
enum class ApiPlayerState { NOT_JOINED = 0, JOINED = 1, ENDED_PARTICIPATING = 2 };
enum class ApiRoundState { STARTING_SOON = 0, RUNNING = 1, ENDED = 2 };

struct ApiScheduledRaceConfiguration {
  bool raceCreationEnabled = true;
  ApiScheduledRaceType raceType = ApiScheduledRaceType::COLLECT_STARS;
  int teamSize = 0;
};

struct ApiScheduledRaceSyncReq {
  std::optional<ApiScheduledRaceConfiguration> config;
  std::optional<std::string> configId;
  int currentLevel = 0;
  std::optional<std::string> leagueId;
  int points = 0;
  int64_t raceId = 0;
};

struct ApiScheduledRaceEndReq {
  std::optional<ApiScheduledRaceConfiguration> config;
  std::optional<std::string> configId;
  int currentLevel = 0;
  std::optional<std::string> nextLeagueId;
  int64_t raceId = 0;
};

struct ApiScheduledRaceEndDebugRequest {
  int64_t raceId = 0;
};

struct ApiRoundData {
  ApiPlayerState playerState = ApiPlayerState::NOT_JOINED;
  std::string roundId;
  ApiRoundState roundState = ApiRoundState::STARTING_SOON;
  int64_t secondsUntilEnd = 0;
  int64_t secondsUntilStart = 0;
};

struct ApiFeatureData {
  ApiFeatureState featureState = ApiFeatureState::DISABLED;
  std::optional<ApiRoundData> roundData;
};

struct ApiRewardItems {
  std::map<std::string, int> rewardToCount;
};

struct ApiScheduledRaceRewards {
  int numberOfStreakWinners = 0;
  // Keys are positions written as text; the map keeps the server's order.
  std::vector<std::pair<std::string, ApiRewardItems>> positionToReward;
  std::optional<ApiRewardItems> streakReward;
};

struct ApiScheduledRacePlayerProgress {
  int maxWinStreak = 0;
  std::vector<int> places;
  int points = 0;
  int positionInRanking = 0;  // 1 is first.
  int winStreak = 0;
};

struct ApiPlayerData {
  std::string avatarId;
  std::string avatarUrl;
  std::string displayName;
  bool isBot = false;
  int points = 0;
  int positionInRanking = 0;
  std::string userId;
};

struct ApiScheduledRaceData {
  std::string leagueId;
  std::vector<ApiPlayerData> orderedPlayers;
  std::optional<ApiScheduledRacePlayerProgress> playerProgress;
  int64_t raceId = 0;
  ApiScheduledRaceType raceType = ApiScheduledRaceType::BEAT_LEVELS;
  int realPlayersCount = 0;
  std::optional<ApiScheduledRaceRewards> rewards;
  int64_t secondsUntilEnd = 0;
  ApiScheduledRaceStatus status = ApiScheduledRaceStatus::NO_RACE;
};

struct ApiScheduledRaceSyncResp {
  std::optional<ApiFeatureData> featureData;
  ApiRequestStatus requestStatus = ApiRequestStatus::VALID;
  std::optional<ApiScheduledRaceData> scheduledRaceData;
};

// To and from the wire. Reading is lenient: unknown members are ignored, missing or ill-typed ones keep
// their defaults, and numbers and booleans may come inside strings.
Json ToJson(const ApiScheduledRaceConfiguration& config);
Json ToJson(const ApiScheduledRaceSyncReq& request);
Json ToJson(const ApiScheduledRaceEndReq& request);
Json ToJson(const ApiScheduledRaceEndDebugRequest& request);
// The whole race as the server sends it, so that ReadScheduledRaceData gives it back.
Json ToJson(const ApiScheduledRaceData& data);
ApiScheduledRaceSyncResp ReadScheduledRaceSyncResp(const Json& json);
ApiScheduledRaceData ReadScheduledRaceData(const Json& json);

}  // namespace Nakama
