/*
 * Stores the resting bonus's time stamp and move counts in one nested saved record. The setters
 * write into that record and mark it dirty, while limits on the values are left to the callers.
 */
#include "features/resting_bonus/resting_bonus_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

namespace RestingBonus {

void RestingBonusPartialData::Fields(Archive& archive) {
  archive("_lastActiveTimeStamp", _lastActiveTimeStamp);
  archive("_extraMoves", _extraMoves);
  archive("_movesToGive", _movesToGive);
}

void RestingBonusPartialData::InternalReset() {
  // Starts at the present: a zero stamp would make the next calculation count all time since zero
  // as an absence.
  _lastActiveTimeStamp = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  _extraMoves = 0;
  _movesToGive = 0;
}

RestingBonusData::RestingBonusData() : JsonComposedPersistentData("resting_bonus_data") {
  AddData(_restingBonusData);
}

void RestingBonusData::Fields(Archive& archive) { archive("_restingBonusData", _restingBonusData); }

void RestingBonusData::SetLastActiveTime(int64_t time) {
  _restingBonusData._lastActiveTimeStamp = time;
  _restingBonusData.SetDirty();
}

void RestingBonusData::SetExtraMoves(int moves) {
  _restingBonusData._extraMoves = moves;
  _restingBonusData.SetDirty();
}

void RestingBonusData::SetMovesToGive(int moves) {
  _restingBonusData._movesToGive = moves;
  _restingBonusData.SetDirty();
}

}  // namespace RestingBonus
