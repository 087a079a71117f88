/*
 * Keeps the saved state of the camp and of the points of interest, and rotates through their
 * cooldown timers. Changes go through Set on the partial data, which hands them to Store; lists
 * are therefore copied, edited and set whole instead of being changed in place. The point counter
 * numbers new points, while _timerIndex names the one timer that Expired tests and SetExpireTime
 * writes. InitTimers has to size the timer list first, as Expired is false without one.
 */
#include "features/rescue/rescue_stick_men_data.h"

#include <algorithm>

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

void PointOfInterestData::Fields(Archive& archive) {
  archive("_rewards", _rewards);
  archive("_chestType", _chestType);
  archive("_position", _position);
  archive("_index", _index);
  archive("_claimed", _claimed);
}

// The names are the keys of the saved record, so renaming one would cut it off from existing
// saves.
void RescueStickMenData::RescueStickMenPartialData::Fields(Archive& archive) {
  archive("_collected", _collected);
  archive("_tutorialPresented", _tutorialPresented);
  archive("_hasStickMenPosition", _hasStickMenPosition);
  archive("_stickMenPosition", _stickMenPosition);
  archive("_pointOfInterestIndex", _pointOfInterestIndex);
  archive("_pointOfInterestData", _pointOfInterestData);
  archive("_expireRewardTimeStampSecs", _expireRewardTimeStampSecs);
  archive("_timerIndex", _timerIndex);
}

// The camp's cell keeps its old value; the cleared _hasStickMenPosition marks it as unset.
void RescueStickMenData::RescueStickMenPartialData::InternalReset() {
  _collected = false;
  _tutorialPresented = false;
  _hasStickMenPosition = false;
  _pointOfInterestIndex = 0;
  _pointOfInterestData.clear();
  _expireRewardTimeStampSecs.clear();
  _timerIndex = 0;
}

RescueStickMenData::RescueStickMenData() : JsonComposedPersistentData("rescue_stick_men_feature") {
  AddData(_partialData);
}

void RescueStickMenData::Fields(Archive& archive) { archive("_partialData", _partialData); }

void RescueStickMenData::SetCollected(bool collected) {
  _partialData.Set(_partialData._collected, collected);
}

void RescueStickMenData::SetTutorialPresented(bool presented) {
  _partialData.Set(_partialData._tutorialPresented, presented);
}

void RescueStickMenData::SetStickMenPosition(Vec3Int cell) {
  // The height is dropped, so (4, 2, 7) is stored as (4, 0, 7).
  _partialData.Set(_partialData._stickMenPosition, Vec3Int(cell.x, 0, cell.z));
  _partialData.Set(_partialData._hasStickMenPosition, true);
}

void RescueStickMenData::AddPointOfInterest(std::vector<RewardDefinition> rewards, std::string chestType,
                                            Vec3Int cell) {
  std::vector<PointOfInterestData> points = _partialData._pointOfInterestData;
  // Takes the counter's value before it is raised below: at 5 the point gets 5 and the counter
  // becomes 6. Claiming does not lower it, so numbers are not reused until a reset.
  points.emplace_back(_partialData._pointOfInterestIndex, std::move(rewards), std::move(chestType), cell,
                      false);
  _partialData.Set(_partialData._pointOfInterestData, std::move(points));
  _partialData.Set(_partialData._pointOfInterestIndex, _partialData._pointOfInterestIndex + 1);
}

void RescueStickMenData::ClaimPointOfInterest(int index) {
  std::vector<PointOfInterestData> points = _partialData._pointOfInterestData;
  // Looks for the point's number, not its place, since earlier claims leave gaps: claiming 5 out
  // of 3, 5, 6 leaves 3 and 6. An unknown number changes nothing.
  const auto found = std::ranges::find(points, index, &PointOfInterestData::Index);
  if (found == points.end()) return;
  found->SetClaimed();
  points.erase(found);
  _partialData.Set(_partialData._pointOfInterestData, std::move(points));
}

void RescueStickMenData::InitTimers(int count) {
  const size_t wanted = static_cast<size_t>(std::max(count, 0));
  if (_partialData._expireRewardTimeStampSecs.size() == wanted) return;
  std::vector<int64_t> timers = _partialData._expireRewardTimeStampSecs;
  // Growing from 3 to 5 keeps the three times and adds two zeros, which Expired takes as ready. A
  // negative count empties the list.
  timers.resize(wanted, 0);
  _partialData.Set(_partialData._expireRewardTimeStampSecs, std::move(timers));
  // A shorter list must not leave the slot in use beyond its end.
  if (_partialData._timerIndex >= static_cast<int>(wanted)) _partialData.Set(_partialData._timerIndex, 0);
}

void RescueStickMenData::UpdateTimerIndex() {
  const int count = static_cast<int>(_partialData._expireRewardTimeStampSecs.size());
  const int next = _partialData._timerIndex + 1;
  // Three timers go 0, 1, 2 and back to 0. An empty list gives 0.
  _partialData.Set(_partialData._timerIndex, next >= count ? 0 : next);
}

void RescueStickMenData::SetExpireTime(int64_t seconds) {
  std::vector<int64_t>& timers = _partialData._expireRewardTimeStampSecs;
  const int index = _partialData._timerIndex;
  if (index >= 0 && index < static_cast<int>(timers.size())) {
    // timers refers to the record itself, so the edit is made on a copy and then stored.
    std::vector<int64_t> changed = timers;
    changed[index] = seconds;
    _partialData.Set(timers, std::move(changed));
  }
  // Moves on even when no time could be written.
  UpdateTimerIndex();
}

bool RescueStickMenData::Expired() const {
  const std::vector<int64_t>& timers = _partialData._expireRewardTimeStampSecs;
  const int index = _partialData._timerIndex;
  if (index < 0 || index >= static_cast<int>(timers.size())) return false;
  const int64_t expires = timers[index];
  // Zero or less means no cooldown is running. A time equal to the clock has expired: 1000 blocks
  // at 999 and is free at 1000.
  return expires <= 0 || expires <= Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
}
