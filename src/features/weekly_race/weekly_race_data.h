#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "online/backend/client/api_race.h"

namespace _Game::Features::WeeklyRace {

// One row of the leaderboard as the player last saw it.
struct LeaderboardEntry {
  std::string UserId;
  int Place = 0;  // 1 is first.
  int64_t Points = 0;

  void Fields(Archive& archive);
};

// The window of the leaderboard around the player at the last presentation, from which the next leaderboard
// replays the climb.
class LeaderboardSnapshot {
 public:
  LeaderboardSnapshot() = default;
  LeaderboardSnapshot(std::string playerId, int64_t raceId) : PlayerId(std::move(playerId)), RaceId(raceId) {}
  // Empty unless the leaderboard holds the player; `maxEntriesAboveAndBeyond` rows on either side.
  LeaderboardSnapshot(std::string playerId, int64_t raceId,
                      const std::vector<Nakama::ApiPlayerData>& leaderboard, int maxEntriesAboveAndBeyond);

  int GetPlayerIndex(const std::vector<Nakama::ApiPlayerData>& leaderboard) const;
  void FillSnapshot(const std::vector<Nakama::ApiPlayerData>& leaderboard, int maxEntriesAboveAndBeyond,
                    int playerIndex);
  // -1 when the window does not hold the player.
  int GetPlayerPlace() const;
  int64_t GetPlayerPoints() const;

  void Fields(Archive& archive);

  std::string PlayerId;
  int64_t RaceId = 0;
  std::vector<LeaderboardEntry> Snapshot;  // Best place first.
};

// What the race remembers between runs: the points and race they belong to, what the player was last shown,
// and when the current race counts as started.
class WeeklyRaceData : public JsonComposedPersistentData {
 public:
  using Status = Nakama::ApiScheduledRaceStatus;

  class WeeklyRacePartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;

    int _points = 0;
    int64_t _raceID = 0;
    int _totalChallengesCompleted = 0;
    int _totalLevelsCounted = 0;
    int _presentedStatus = 0;
    std::shared_ptr<LeaderboardSnapshot> _lastPresentedSnapshot;
    int64_t _eventExpectedStartTime = 0;
    // The race whose rewards were paid last; its later syncs must not make its end due again.
    int64_t _lastClaimedRaceID = 0;

   private:
    void InternalReset() override;
  };

  WeeklyRaceData();

  int Points() const { return _data._points; }
  void SetPoints(int value) { Store(_data._points, value); }
  int64_t RaceID() const { return _data._raceID; }
  void SetRaceID(int64_t value) { Store(_data._raceID, value); }
  int TotalChallengesCompleted() const { return _data._totalChallengesCompleted; }
  void SetTotalChallengesCompleted(int value) { Store(_data._totalChallengesCompleted, value); }
  int TotalLevelsCounted() const { return _data._totalLevelsCounted; }
  void SetTotalLevelsCounted(int value) { Store(_data._totalLevelsCounted, value); }
  Status PresentedStatus() const { return Status(_data._presentedStatus); }
  void SetPresentedStatus(Status value) { Store(_data._presentedStatus, int(value)); }
  const std::shared_ptr<LeaderboardSnapshot>& LastPresentedSnapshot() const {
    return _data._lastPresentedSnapshot;
  }
  void SetLastPresentedSnapshot(std::shared_ptr<LeaderboardSnapshot> value);
  int64_t EventExpectedStartTime() const { return _data._eventExpectedStartTime; }
  void SetEventExpectedStartTime(int64_t value) { Store(_data._eventExpectedStartTime, value); }
  int64_t LastClaimedRaceID() const { return _data._lastClaimedRaceID; }
  void SetLastClaimedRaceID(int64_t value) { Store(_data._lastClaimedRaceID, value); }

  void Fields(Archive& archive) override;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    _data.SetDirty();
  }

  WeeklyRacePartialData _data;
};

// Edits of the server's race records that the client makes before the server confirms them.
class WeeklyRaceDataUtilities {
 public:
  // Highest points first; places renumbered from 1.
  static void ReorderPlayers(Nakama::ApiScheduledRaceData& state);
  static void AddPointsForPlayerWithId(Nakama::ApiScheduledRaceData& state, const std::string& userId,
                                       int points);
};

namespace ApiPlayerDataExtentions {
// A copy that is never taken for a bot.
Nakama::ApiPlayerData Copy(const Nakama::ApiPlayerData& data);
}  // namespace ApiPlayerDataExtentions

}  // namespace _Game::Features::WeeklyRace
