/*
 * Keeps the player's saved race progress and the part of the leaderboard last presented, and ranks
 * players by points. A snapshot copies only the player's neighbourhood out of a full leaderboard
 * and is then looked up by player ID. The static helpers change a race state in place and renumber
 * its places after each change.
 */
#include "features/weekly_race/weekly_race_data.h"

#include <algorithm>

#include "engine/data/archive.h"

namespace _Game::Features::WeeklyRace {

void LeaderboardEntry::Fields(Archive& archive) {
  archive("UserId", UserId);
  archive("Place", Place);
  archive("Points", Points);
}

// A player who isn't on the leaderboard leaves the snapshot empty, and the place and points
// lookups then return -1.
LeaderboardSnapshot::LeaderboardSnapshot(std::string playerId, int64_t raceId,
                                         const std::vector<Nakama::ApiPlayerData>& leaderboard,
                                         int maxEntriesAboveAndBeyond)
    : PlayerId(std::move(playerId)), RaceId(raceId) {
  // The search compares with the PlayerId member, which the initialiser list has already filled;
  // the playerId argument has been moved from by now.
  const int playerIndex = GetPlayerIndex(leaderboard);
  if (playerIndex >= 0) FillSnapshot(leaderboard, maxEntriesAboveAndBeyond, playerIndex);
}

int LeaderboardSnapshot::GetPlayerIndex(const std::vector<Nakama::ApiPlayerData>& leaderboard) const {
  for (size_t i = 0; i < leaderboard.size(); ++i) {
    if (leaderboard[i].userId == PlayerId) return int(i);
  }
  return -1;
}

// Takes up to the given number of entries on each side of the player, cut off at the ends of the
// list. With 10 players, index 1 and a limit of 3, first is max(0, -2) = 0 and last is min(9, 4) =
// 4, which gives five entries with places 1 to 5. The side that was cut short isn't made up for on
// the other.
void LeaderboardSnapshot::FillSnapshot(const std::vector<Nakama::ApiPlayerData>& leaderboard,
                                       int maxEntriesAboveAndBeyond, int playerIndex) {
  const int first = std::max(0, playerIndex - maxEntriesAboveAndBeyond);
  const int last = std::min(int(leaderboard.size()) - 1, playerIndex + maxEntriesAboveAndBeyond);
  // The place comes from the index and not from positionInRanking, so the leaderboard must arrive
  // sorted with the best player first.
  for (int i = first; i <= last; ++i)
    Snapshot.push_back({leaderboard[i].userId, i + 1, leaderboard[i].points});
}

// Gives the place on the whole leaderboard, not the position inside the snapshot.
int LeaderboardSnapshot::GetPlayerPlace() const {
  for (const LeaderboardEntry& entry : Snapshot) {
    if (entry.UserId == PlayerId) return entry.Place;
  }
  return -1;
}

int64_t LeaderboardSnapshot::GetPlayerPoints() const {
  for (const LeaderboardEntry& entry : Snapshot) {
    if (entry.UserId == PlayerId) return entry.Points;
  }
  // Sets a missing player apart from one who has 0 points.
  return -1;
}

void LeaderboardSnapshot::Fields(Archive& archive) {
  archive("PlayerId", PlayerId);
  archive("RaceId", RaceId);
  archive("Snapshot", Snapshot);
}

void WeeklyRaceData::WeeklyRacePartialData::Fields(Archive& archive) {
  archive("_points", _points);
  archive("_raceID", _raceID);
  archive("_totalChallengesCompleted", _totalChallengesCompleted);
  archive("_totalLevelsCounted", _totalLevelsCounted);
  archive("_presentedStatus", _presentedStatus);
  archive("_lastPresentedSnapshot", _lastPresentedSnapshot);
  archive("_eventExpectedStartTime", _eventExpectedStartTime);
  archive("_lastClaimedRaceID", _lastClaimedRaceID);
}

// The counters, the snapshot and the start time outlive a reset.
void WeeklyRaceData::WeeklyRacePartialData::InternalReset() {
  // _lastClaimedRaceID isn't touched here either, so the record of the last claim survives a
  // reset.
  _points = 0;
  _raceID = 0;
  _presentedStatus = int(Status::NO_RACE);
}

WeeklyRaceData::WeeklyRaceData() : JsonComposedPersistentData("weekly_race_data") { AddData(_data); }

void WeeklyRaceData::Fields(Archive& archive) { archive("_weeklyRaceData", _data); }

// A snapshot is replaced whole, never edited, so the same one is the same object.
void WeeklyRaceData::SetLastPresentedSnapshot(std::shared_ptr<LeaderboardSnapshot> value) {
  // Compares the pointers, not the contents: a new object with equal entries still replaces the
  // old one and marks the data as changed.
  if (_data._lastPresentedSnapshot == value) return;
  _data._lastPresentedSnapshot = std::move(value);
  _data.SetDirty();
}

// Equal points keep their earlier order and still get different places: A 50, B 70, C 50 becomes B
// 1, A 2, C 3.
void WeeklyRaceDataUtilities::ReorderPlayers(Nakama::ApiScheduledRaceData& state) {
  std::stable_sort(state.orderedPlayers.begin(), state.orderedPlayers.end(),
                   [](const auto& a, const auto& b) { return a.points > b.points; });
  for (size_t i = 0; i < state.orderedPlayers.size(); ++i)
    state.orderedPlayers[i].positionInRanking = int(i) + 1;
}

// An unknown ID adds no points, but the list is still sorted and renumbered. The points must go in
// before the sort, after which the iterator may refer to another player.
void WeeklyRaceDataUtilities::AddPointsForPlayerWithId(Nakama::ApiScheduledRaceData& state,
                                                       const std::string& userId, int points) {
  const auto player = std::ranges::find(state.orderedPlayers, userId, &Nakama::ApiPlayerData::userId);
  if (player != state.orderedPlayers.end()) player->points += points;
  ReorderPlayers(state);
}

// Copies field by field, so a field added to ApiPlayerData has to be added here as well or the
// copy gets its default. The names must keep the order in which the struct declares them.
Nakama::ApiPlayerData ApiPlayerDataExtentions::Copy(const Nakama::ApiPlayerData& data) {
  return {.avatarId = data.avatarId,
          .avatarUrl = data.avatarUrl,
          .displayName = data.displayName,
          .points = data.points,
          .positionInRanking = data.positionInRanking,
          .userId = data.userId};
}

}  // namespace _Game::Features::WeeklyRace
