/*
 * Puts the coin bag's saved state under named archive keys and gives it writable accessors. Every
 * setter goes through the partial record's Set, which hands the field to Store instead of
 * assigning it directly. The constructor adds that record to the composed data, and Fields nests
 * it under its own key.
 */
#include "features/idle_reward/idle_reward_data.h"

#include "engine/data/archive.h"

void IdleRewardData::IdleRewardPartialData::Fields(Archive& archive) {
  // The quoted keys name the saved values, so renaming a member must leave its key unchanged.
  archive("_isFTUXDone", _isFTUXDone);
  archive("_hasTutorialStarted", _hasTutorialStarted);
  archive("_lastUseDate", _lastUseDate);
  archive("_lastRefreshTimerDate", _lastRefreshTimerDate);
  archive("_currentLevelIndex", _currentLevelIndex);
}

void IdleRewardData::IdleRewardPartialData::InternalReset() {
  _isFTUXDone = false;
  _hasTutorialStarted = false;
  _lastUseDate = 0;
  _lastRefreshTimerDate = 0;
}

IdleRewardData::IdleRewardData() : JsonComposedPersistentData("idle_reward_data") { AddData(_partialData); }

void IdleRewardData::Fields(Archive& archive) { archive("_partialData", _partialData); }

void IdleRewardData::SetFTUXDone(bool done) { _partialData.Set(_partialData._isFTUXDone, done); }

void IdleRewardData::SetTutorialStarted(bool started) {
  _partialData.Set(_partialData._hasTutorialStarted, started);
}

void IdleRewardData::SetLastUseDate(int64_t seconds) { _partialData.Set(_partialData._lastUseDate, seconds); }

void IdleRewardData::SetLastRefreshTimerDate(int64_t seconds) {
  _partialData.Set(_partialData._lastRefreshTimerDate, seconds);
}
