#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/persistence/persistent_data.h"
#include "core/utils/collections.h"
#include "online/ads/ad_types.h"

// The saved state of the analytics. Times are Unix seconds of the game clock.
namespace Orvalis {

// The player's whole life with the game.
class UserData : public PersistentBaseData {
 public:
  int TotalAttempts() const { return _totalAttempts; }
  int64_t StartPlayingTimestamp() const { return _startPlayingTimestamp; }
  void AddAttempt() { Store(_totalAttempts, _totalAttempts + 1); }

  void Fields(Archive& archive) override;
  void Loaded() override;

 private:
  void InternalReset() override;

  float _totalTimePlayed = 0;  // Older files have this in place of the start time.
  int _totalAttempts = 0;
  int64_t _startPlayingTimestamp = 0;
};

// A session is a run of the app, or a return to it after a long time away.
class SessionData : public PersistentBaseData {
 public:
  int SessionNumber() const { return _sessionNumber; }
  int64_t TimeSinceFirstSession() const;
  void StartNewSession();
  void SetLastActivityTime();
  // Seconds since the app last lost focus; 0 if it has not in this run.
  float GetInactiveTime() const;

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  int _sessionNumber = 0;
  float _previousSessionTime = 0;
  int64_t _firstSessionTime = 0;
  std::optional<int64_t> _sessionStart;
  std::optional<int64_t> _lastActivityTime;
};

// The level that was started last.
class LevelData : public PersistentBaseData {
 public:
  int LevelNumber() const { return _levelNumber; }
  // Its starts in a row.
  int Attempts() const { return _attempts; }
  void StartLevel(const std::string& levelId, int levelNumber);
  void FinishLevel();

  void Fields(Archive& archive) override;

  float TimeInAttempt = 0;
  float TimeInLevel = 0;

 private:
  void InternalReset() override;

  std::string _levelId;
  int _levelNumber = 0;
  int _attempts = 0;
  int64_t _attemptStart = 0;
  int64_t _levelStart = 0;
};

// The running counters that the game's events report.
class TrackingStatusData : public PersistentBaseData {
 public:
  int EgpsPurchased() const { return _egpsPurchased; }
  int TotalRVWatched() const { return _totalRVWatched; }
  int TotalLivesRefill() const { return _totalLivesRefill; }
  int TotalPurchases() const { return _totalPurchases; }
  int GetLevelAttempts(int level) const;
  int GEtTotalRvWatchedByType(RvType type) const;
  int GetPurchasesById(const std::string& packageId) const;
  // How often each package was bought, by its id.
  const std::map<std::string, int>& Purchases() const { return _purchases; }

  void AddAttempt(int levelNumber) { ++_levelLevelAttempts[levelNumber]; }
  void RvWatched(RvType type);
  void EgpDone() { Store(_egpsPurchased, _egpsPurchased + 1); }
  void AddLivesRefill() { Store(_totalLivesRefill, _totalLivesRefill + 1); }
  void PurchaseDone(const std::string& packageId, const std::string& productId);
  // Answers the new count, which is saved with the next other change.
  int CountPreBoosterButtonClick() { return ++_preBoosterButtonClickedCount; }

  const std::string& PromoPackage() const { return _promoPackage; }
  void SetPromoPackage(std::string segment) { Store(_promoPackage, std::move(segment)); }
  const std::string& LastNoPromoProductPurchased() const { return _lastNoPromoProductPurchased; }
  void ResetLastPurchaseNoPromo() { Store(_lastNoPromoProductPurchased, ""); }
  void DEBUG_ResetPurchases();

  void Fields(Archive& archive) override;

 private:
  using IntIntDictionary = EngineSerializedDictionary<int, int>;
  using StringIntDictionary = EngineSerializedDictionary<std::string, int>;

  void InternalReset() override;

  int _egpsPurchased = 0;
  int _totalRVWatched = 0;
  int _totalLivesRefill = 0;
  int _totalPurchases = 0;
  int _preBoosterButtonClickedCount = 0;
  IntIntDictionary _levelLevelAttempts;
  IntIntDictionary _rvsWatchedByType;
  StringIntDictionary _purchases;
  std::string _promoPackage;
  std::string _lastNoPromoProductPurchased;
};

// The save record "tracking_data".
class TrackingData : public JsonComposedPersistentData {
 public:
  TrackingData();

  UserData& GetUserData() { return _userData; }
  SessionData& GetSessionData() { return _sessionData; }
  LevelData& GetLevelData() { return _levelData; }
  TrackingStatusData& StatusData() { return _statusData; }

  void StartLevel(const std::string& levelId, int levelNumber);
  void FinishLevel() { _levelData.FinishLevel(); }

  void Fields(Archive& archive) override;

 private:
  UserData _userData;
  SessionData _sessionData;
  LevelData _levelData;
  TrackingStatusData _statusData;
};

}  // namespace Orvalis
