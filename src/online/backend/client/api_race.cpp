/*
 * Turns the scheduled race records into JSON for the server and the server's answers back into
 * records. Requests go out through the ToJson overloads; answers come in through
 * ReadScheduledRaceSyncResp, which hands nested objects to smaller readers. These go through the
 * lenient helpers, so a bad member costs that member and not the whole answer. ToJson and
 * ReadScheduledRaceData must keep the same keys, as a race written by one is meant to be read by
 * the other.
 */
#include "online/backend/client/api_race.h"

#include "engine/data/json.h"
#include "online/backend/client/lenient_json.h"

namespace Nakama {

namespace {

// Each table is indexed by the value of its enum, here or in lenient::Name, so its order must
// follow the enumerators in the header. COLLECT_STARS is 1 and so travels as kRaceTypes[1]; a
// swapped pair would compile and send the wrong name.
constexpr std::string_view kRaceTypes[] = {"BEAT_LEVELS", "COLLECT_STARS"};
constexpr std::string_view kRequestStatuses[] = {"VALID", "INVALID_LOCAL_STATE"};
constexpr std::string_view kRaceStatuses[] = {"NO_RACE", "MATCHMAKING", "RUNNING", "FINISHED"};
constexpr std::string_view kFeatureStates[] = {"DISABLED", "CONTROL_TRACKING", "ENABLED"};
constexpr std::string_view kPlayerStates[] = {"NOT_JOINED", "JOINED", "ENDED_PARTICIPATING"};
constexpr std::string_view kRoundStates[] = {"STARTING_SOON", "RUNNING", "ENDED"};

// An empty optional leaves the key out, while one that holds an empty text still writes it as "".
void SetIfPresent(Json& json, std::string_view key, const std::optional<std::string>& value) {
  if (value) json.Set(key, *value);
}

ApiRewardItems ReadRewardItems(const Json& json) {
  ApiRewardItems items;
  // An amount that cannot be read counts as 0 but keeps its name in the map; "3" inside a string
  // reads as 3.
  for (const auto& [name, amount] : lenient::Members(json, "reward_to_count")) {
    items.rewardToCount[name] = lenient::IntValue(amount);
  }
  return items;
}

ApiScheduledRaceRewards ReadRewards(const Json& json) {
  ApiScheduledRaceRewards rewards;
  rewards.numberOfStreakWinners = lenient::Int(json, "number_of_streak_winners");
  // Appended in the order of the members: a map sorted by text would put "10" before "2".
  for (const auto& [position, items] : lenient::Members(json, "position_to_reward")) {
    rewards.positionToReward.emplace_back(position, ReadRewardItems(items));
  }
  // The reference stays good, as Object returns either a part of json or a static null. An empty
  // object still fills streakReward, with no items; a missing one leaves it unset.
  if (const Json& streak = lenient::Object(json, "streak_reward"); !streak.IsNull()) {
    rewards.streakReward = ReadRewardItems(streak);
  }
  return rewards;
}

ApiScheduledRacePlayerProgress ReadProgress(const Json& json) {
  ApiScheduledRacePlayerProgress progress;
  progress.maxWinStreak = lenient::Int(json, "max_win_streak");
  // A place that cannot be read becomes 0 instead of being dropped, so the later ones keep their
  // index.
  for (const Json& place : lenient::Items(json, "places")) {
    progress.places.push_back(lenient::IntValue(place));
  }
  progress.points = lenient::Int(json, "points");
  progress.positionInRanking = lenient::Int(json, "position_in_ranking");
  progress.winStreak = lenient::Int(json, "win_streak");
  return progress;
}

ApiPlayerData ReadPlayer(const Json& json) {
  // Designated initializers must stand in the order the struct declares its fields.
  return {.avatarId = lenient::String(json, "avatar_id"),
          .avatarUrl = lenient::String(json, "avatar_url"),
          .displayName = lenient::String(json, "display_name"),
          .isBot = lenient::Bool(json, "is_bot"),
          .points = lenient::Int(json, "points"),
          .positionInRanking = lenient::Int(json, "position_in_ranking"),
          .userId = lenient::String(json, "user_id")};
}

ApiFeatureData ReadFeatureData(const Json& json) {
  ApiFeatureData data;
  data.featureState = lenient::Name(json, "feature_state", kFeatureStates, ApiFeatureState::DISABLED);
  if (const Json& round = lenient::Object(json, "round_data"); !round.IsNull()) {
    // An empty round_data object still makes a round: NOT_JOINED, STARTING_SOON and 0 seconds on
    // both counts.
    data.roundData = ApiRoundData{
        .playerState = lenient::Name(round, "player_state", kPlayerStates, ApiPlayerState::NOT_JOINED),
        .roundId = lenient::String(round, "round_id"),
        .roundState = lenient::Name(round, "round_state", kRoundStates, ApiRoundState::STARTING_SOON),
        .secondsUntilEnd = lenient::Int64(round, "seconds_until_end"),
        .secondsUntilStart = lenient::Int64(round, "seconds_until_start")};
  }
  return data;
}

}  // namespace

Json ToJson(const ApiScheduledRaceConfiguration& config) {
  // The cast is not checked against the table, so raceType must be one of the declared
  // enumerators.
  return Json::Object({{"race_creation_enabled", config.raceCreationEnabled},
                       {"race_type", kRaceTypes[static_cast<int>(config.raceType)]},
                       {"team_size", config.teamSize}});
}

Json ToJson(const ApiScheduledRaceSyncReq& request) {
  Json json = Json::Object();
  // The config and the optional ids are left out when unset; points, current_level and race_id are
  // written even at 0.
  if (request.config) json.Set("config", ToJson(*request.config));
  SetIfPresent(json, "config_id", request.configId);
  json.Set("current_level", request.currentLevel);
  SetIfPresent(json, "league_id", request.leagueId);
  json.Set("points", request.points);
  json.Set("race_id", request.raceId);
  return json;
}

// Unlike the sync request it carries no points, and its league goes under next_league_id instead
// of league_id.
Json ToJson(const ApiScheduledRaceEndReq& request) {
  Json json = Json::Object();
  if (request.config) json.Set("config", ToJson(*request.config));
  SetIfPresent(json, "config_id", request.configId);
  json.Set("current_level", request.currentLevel);
  SetIfPresent(json, "next_league_id", request.nextLeagueId);
  json.Set("race_id", request.raceId);
  return json;
}

Json ToJson(const ApiScheduledRaceEndDebugRequest& request) {
  return Json::Object({{"race_id", request.raceId}});
}

namespace {

// These overloads stay inside the file; the public one for ApiScheduledRaceData calls them, so
// they have to be declared before it.
Json ToJson(const ApiRewardItems& items) {
  Json counts = Json::Object();
  for (const auto& [name, amount] : items.rewardToCount) counts.Set(name, amount);
  return Json::Object({{"reward_to_count", std::move(counts)}});
}

Json ToJson(const ApiScheduledRaceRewards& rewards) {
  Json positions = Json::Object();
  for (const auto& [position, items] : rewards.positionToReward) positions.Set(position, ToJson(items));
  Json json = Json::Object({{"number_of_streak_winners", rewards.numberOfStreakWinners},
                            {"position_to_reward", std::move(positions)}});
  // Left out rather than written as {}, which ReadRewards would take for a reward without items.
  if (rewards.streakReward) json.Set("streak_reward", ToJson(*rewards.streakReward));
  return json;
}

Json ToJson(const ApiScheduledRacePlayerProgress& progress) {
  Json places = Json::Array();
  for (const int place : progress.places) places.Add(place);
  return Json::Object({{"max_win_streak", progress.maxWinStreak},
                       {"places", std::move(places)},
                       {"points", progress.points},
                       {"position_in_ranking", progress.positionInRanking},
                       {"win_streak", progress.winStreak}});
}

Json ToJson(const ApiPlayerData& player) {
  return Json::Object({{"avatar_id", player.avatarId},
                       {"avatar_url", player.avatarUrl},
                       {"display_name", player.displayName},
                       {"is_bot", player.isBot},
                       {"points", player.points},
                       {"position_in_ranking", player.positionInRanking},
                       {"user_id", player.userId}});
}

}  // namespace

Json ToJson(const ApiScheduledRaceData& data) {
  Json players = Json::Array();
  for (const ApiPlayerData& player : data.orderedPlayers) players.Add(ToJson(player));
  Json json = Json::Object({{"league_id", data.leagueId}, {"ordered_players", std::move(players)}});
  if (data.playerProgress) json.Set("player_progress", ToJson(*data.playerProgress));
  json.Set("race_id", data.raceId);
  json.Set("race_type", kRaceTypes[static_cast<int>(data.raceType)]);
  json.Set("real_players_count", data.realPlayersCount);
  if (data.rewards) json.Set("rewards", ToJson(*data.rewards));
  json.Set("seconds_until_end", data.secondsUntilEnd);
  json.Set("status", kRaceStatuses[static_cast<int>(data.status)]);
  return json;
}

ApiScheduledRaceData ReadScheduledRaceData(const Json& json) {
  ApiScheduledRaceData data;
  data.leagueId = lenient::String(json, "league_id");
  for (const Json& player : lenient::Items(json, "ordered_players"))
    data.orderedPlayers.push_back(ReadPlayer(player));
  if (const Json& progress = lenient::Object(json, "player_progress"); !progress.IsNull()) {
    data.playerProgress = ReadProgress(progress);
  }
  data.raceId = lenient::Int64(json, "race_id");
  // Falls back to the default of this record; ApiScheduledRaceConfiguration starts from
  // COLLECT_STARS instead.
  data.raceType = lenient::Name(json, "race_type", kRaceTypes, ApiScheduledRaceType::BEAT_LEVELS);
  data.realPlayersCount = lenient::Int(json, "real_players_count");
  if (const Json& rewards = lenient::Object(json, "rewards"); !rewards.IsNull())
    data.rewards = ReadRewards(rewards);
  data.secondsUntilEnd = lenient::Int64(json, "seconds_until_end");
  // Both "RUNNING" and the number 2 give RUNNING; a name not in the table gives NO_RACE.
  data.status = lenient::Name(json, "status", kRaceStatuses, ApiScheduledRaceStatus::NO_RACE);
  return data;
}

// An empty object gives VALID with neither feature nor race data, so callers must test both
// optionals before use.
ApiScheduledRaceSyncResp ReadScheduledRaceSyncResp(const Json& json) {
  ApiScheduledRaceSyncResp response;
  if (const Json& feature = lenient::Object(json, "feature_data"); !feature.IsNull()) {
    response.featureData = ReadFeatureData(feature);
  }
  response.requestStatus = lenient::Name(json, "request_status", kRequestStatuses, ApiRequestStatus::VALID);
  if (const Json& race = lenient::Object(json, "scheduled_race_data"); !race.IsNull()) {
    response.scheduledRaceData = ReadScheduledRaceData(race);
  }
  return response;
}

}  // namespace Nakama
