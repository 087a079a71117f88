/*
 * Keeps the thief's saved state in one nested block and changes it through small setters. The
 * feature asks CanSpawn when a city loads, and after a catch it raises the count and sets the next
 * time. Two of the setters also move the observable ready flag.
 */
#include "features/catch_thief/catch_the_thief_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

void CatchTheThiefData::CatchTheThiefPartialData::Fields(Archive& archive) {
  archive("_nextTimeAvailableTimeStamp", _nextTimeAvailableTimeStamp);
  archive("_thievesCaughtAmount", _thievesCaughtAmount);
  archive("_needsToShowOnBoarding", _needsToShowOnBoarding);
  archive("_needsTracking", _needsTracking);
  // The archive works on a plain bool, so the property passes through a local: saving reads its
  // value, and loading puts the new one back.
  bool ready = _thiefReadyToBeCaught.Value();
  archive("_thiefReadyToBeCaught", ready);
  _thiefReadyToBeCaught.SetValue(ready);
}

void CatchTheThiefData::CatchTheThiefPartialData::InternalReset() {
  _nextTimeAvailableTimeStamp = 0;
  _thievesCaughtAmount = 0;
  _thiefReadyToBeCaught.SetValue(false);
  _needsToShowOnBoarding = true;
}

CatchTheThiefData::CatchTheThiefData() : JsonComposedPersistentData("cacth_thief_data") {
  AddData(_partialData);
}

void CatchTheThiefData::Fields(Archive& archive) { archive("_partialData", _partialData); }

void CatchTheThiefData::SetNeedsToShowOnBoarding(bool needed) {
  _partialData.Set(_partialData._needsToShowOnBoarding, needed);
}

void CatchTheThiefData::SetNeedsTracking(bool needed) {
  _partialData.Set(_partialData._needsTracking, needed);
}

// With a saved time of 1600 the answer is no at 1599 and yes from 1600 on; the initial 0 lets a
// thief come at once.
bool CatchTheThiefData::CanSpawn() const {
  return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp() >=
         _partialData._nextTimeAvailableTimeStamp;
}

void CatchTheThiefData::IncreaseThiefCaught() {
  _partialData.Set(_partialData._thievesCaughtAmount, _partialData._thievesCaughtAmount + 1);
}

// Takes a point on the game clock, not a duration: the caller adds any cooldown to the current
// time first.
void CatchTheThiefData::SetNextTimeAvailabilityTimeStamp(int64_t seconds) {
  _partialData.Set(_partialData._nextTimeAvailableTimeStamp, seconds);
  _partialData._thiefReadyToBeCaught.SetValue(false);
}

void CatchTheThiefData::ResetAmountThievesCaught() {
  _partialData.Set(_partialData._thievesCaughtAmount, 0);
  _partialData._thiefReadyToBeCaught.SetValue(true);
}
