/*
 * Keeps the saved analytics state in four parts: the player, the sessions, the current level and
 * the running counters. TrackingData registers the parts and archives them as one record. Simple
 * changes go through Store; where a method changes fields or maps directly, it ends with Store or
 * SetDirty so that the whole change is marked for saving.
 */
#include "online/tracking/tracking_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

namespace Orvalis {
namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// Uses find, not the index operator, so that asking about an unknown key answers 0 without adding
// an entry.
template <class Key>
int CountOf(const std::map<Key, int>& counts, const Key& key) {
  const auto found = counts.find(key);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

void UserData::Fields(Archive& archive) {
  archive("_totalTimePlayed", _totalTimePlayed);
  archive("_totalAttempts", _totalAttempts);
  archive("_startPlayingTimestamp", _startPlayingTimestamp);
}

// Derives the start time for a record that has none. At time 1000000 with 3600 seconds played, the
// start becomes 996400. The clamp keeps a negative or oversized play time from giving a start in
// the future or below zero.
void UserData::Loaded() {
  if (_startPlayingTimestamp != 0) return;
  const double played = std::clamp<double>(_totalTimePlayed, 0, double(Now()));
  Store(_startPlayingTimestamp, Now() - int64_t(played));
}

void UserData::InternalReset() {
  _totalAttempts = 0;
  // The start is set to now, not to 0, because a 0 would make Loaded derive it again from the old
  // play time, which a reset leaves in place.
  _startPlayingTimestamp = Now();
}

int64_t SessionData::TimeSinceFirstSession() const { return Now() - _firstSessionTime; }
void SessionData::SetLastActivityTime() { _lastActivityTime = Now(); }
// The last activity time is not archived, so it is empty at the start of a run and the difference
// then comes to 0.
float SessionData::GetInactiveTime() const { return float(Now() - _lastActivityTime.value_or(Now())); }

void SessionData::StartNewSession() {
  if (_firstSessionTime == 0) _firstSessionTime = Now();
  ++_sessionNumber;
  // Must run before the session start is overwritten. A session begun at 1000 and followed by one
  // at 1900 is recorded as 900 seconds, time away included.
  _previousSessionTime = float(Now() - _sessionStart.value_or(Now()));
  _sessionStart = Now();
  SetDirty();
}

void SessionData::Fields(Archive& archive) {
  archive("_sessionNumber", _sessionNumber);
  archive("_previousSessionTime", _previousSessionTime);
  archive("_firstSessionTime", _firstSessionTime);
}

void SessionData::InternalReset() {
  _sessionNumber = 0;
  _previousSessionTime = 0;
  _firstSessionTime = 0;
  _sessionStart = Now();
}

void LevelData::StartLevel(const std::string& levelId, int levelNumber) {
  // The streak follows the level number, not the id: starting 7, 7, 8 gives attempts 1, 2, 1. A
  // repeated start also keeps the time of the first one.
  if (levelNumber != _levelNumber) {
    _attempts = 0;
    _levelStart = Now();
  }
  ++_attempts;
  _levelId = levelId;
  _levelNumber = levelNumber;
  _attemptStart = Now();
  SetDirty();
}

// Starts of one level at 100 and 160 with a finish at 200 give 40 seconds in the attempt and 100
// in the level. Neither figure is archived, so nothing is marked dirty.
void LevelData::FinishLevel() {
  TimeInAttempt = float(Now() - _attemptStart);
  TimeInLevel = float(Now() - _levelStart);
}

void LevelData::Fields(Archive& archive) {
  archive("_levelId", _levelId);
  archive("_levelNumber", _levelNumber);
  archive("_attempts", _attempts);
}

void LevelData::InternalReset() {
  _levelId.clear();
  _levelNumber = 0;
  _attempts = 0;
}

int TrackingStatusData::GetLevelAttempts(int level) const { return CountOf(_levelLevelAttempts, level); }
int TrackingStatusData::GEtTotalRvWatchedByType(RvType type) const {
  return CountOf(_rvsWatchedByType, int(type));
}
int TrackingStatusData::GetPurchasesById(const std::string& packageId) const {
  return CountOf(_purchases, packageId);
}

void TrackingStatusData::RvWatched(RvType type) {
  ++_rvsWatchedByType[int(type)];
  Store(_totalRVWatched, _totalRVWatched + 1);
}

void TrackingStatusData::PurchaseDone(const std::string& packageId, const std::string& productId) {
  ++_purchases[packageId];
  // A product id containing "promo", in lower case, still counts as a purchase but does not
  // replace the last regular product.
  if (productId.find("promo") == productId.npos) _lastNoPromoProductPurchased = productId;
  Store(_totalPurchases, _totalPurchases + 1);
}

void TrackingStatusData::DEBUG_ResetPurchases() {
  _purchases.clear();
  Store(_totalPurchases, 0);
}

void TrackingStatusData::Fields(Archive& archive) {
  archive("_egpsPurchased", _egpsPurchased);
  archive("_totalRVWatched", _totalRVWatched);
  archive("_totalLivesRefill", _totalLivesRefill);
  archive("_totalPurchases", _totalPurchases);
  archive("_preBoosterButtonClickedCount", _preBoosterButtonClickedCount);
  archive("_levelLevelAttempts", _levelLevelAttempts);
  archive("_rvsWatchedByType", _rvsWatchedByType);
  archive("_purchases", _purchases);
  archive("_promoPackage", _promoPackage);
  archive("_lastNoPromoProductPurchased", _lastNoPromoProductPurchased);
}

// The refills, the button presses and the promotion texts outlast a reset.
void TrackingStatusData::InternalReset() {
  _totalRVWatched = 0;
  _egpsPurchased = 0;
  _totalPurchases = 0;
  _levelLevelAttempts.clear();
  _rvsWatchedByType.clear();
  _purchases.clear();
}

// A new part has to be added both here and in Fields.
TrackingData::TrackingData() : JsonComposedPersistentData("tracking_data") {
  AddData(_userData);
  AddData(_sessionData);
  AddData(_levelData);
  AddData(_statusData);
}

// Leaves the per-level totals in the status data alone; those grow only through its own
// AddAttempt.
void TrackingData::StartLevel(const std::string& levelId, int levelNumber) {
  _userData.AddAttempt();
  _levelData.StartLevel(levelId, levelNumber);
}

void TrackingData::Fields(Archive& archive) {
  archive("_userData", _userData);
  archive("_sessionData", _sessionData);
  archive("_levelData", _levelData);
  archive("_statusData", _statusData);
}

}  // namespace Orvalis
