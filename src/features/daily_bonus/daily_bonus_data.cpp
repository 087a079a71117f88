/*
 * Holds the daily bonus's saved progress and the rules for changing it. A claim enters a short
 * history, advances the day and sets the collected flag. The day and the flag are properties, so
 * that the feature can react to their changes, while the other values are plain, and the setters
 * mark the data dirty themselves.
 */
#include "features/daily_bonus/daily_bonus_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

void DailyBonusDayNRewards::Fields(Archive& archive) {
  archive("rewardsDefinitions", rewardsDefinitions);
  archive("_day", _day);
  archive("_dailyState", _dailyState);
}

void DailyBonusSyncData::Fields(Archive& archive) { archive("CurrentDay", CurrentDay); }

void DailyBonusData::DailyBonusPartialData::Fields(Archive& archive) {
  int day = _currentLoginDay.Value();
  archive("_currentLoginDay", day);
  bool collected = _dailyBonusCollected.Value();
  archive("_dailyBonusCollected", collected);
  archive("_nextTimeAvailableTimeStamp", _nextTimeAvailableTimeStamp);
  archive("_rewardListIndex", _rewardListIndex);
  archive("_previousRewards", _previousRewards);
  // The properties are set only when reading, and after the plain fields, so a subscriber that
  // calls IsFresh already sees the loaded time stamp.
  if (archive.IsReading()) {
    _currentLoginDay.SetValue(day);
    _dailyBonusCollected.SetValue(collected);
  }
}

void DailyBonusData::DailyBonusPartialData::InternalReset() {
  _currentLoginDay.SetValue(1);
  _dailyBonusCollected.SetValue(true);
  _nextTimeAvailableTimeStamp = 0;
  _rewardListIndex = 0;
  _previousRewards.clear();
}

DailyBonusData::DailyBonusData() : JsonComposedPersistentData("daily_bonus_data") { AddData(_partialData); }

void DailyBonusData::Fields(Archive& archive) { archive("_partialData", _partialData); }

bool DailyBonusData::IsFresh() const {
  // The day alone would not do: it returns to 1 after the wrap, but by then a next time has been
  // set.
  return CurrentLoginDay().Value() == 1 && NextTimeAvailableTimeStamp() == 0;
}

void DailyBonusData::AddDailyDay(DailyBonusDayNRewards entry) {
  auto& history = _partialData._previousRewards;
  history.push_back(std::move(entry));
  // With ten entries kept, the eleventh pushes out the oldest.
  if (std::ssize(history) > kPreviousRewards) history.erase(history.begin());
  _partialData.SetDirty();
  const int next = CurrentLoginDay().Value() + 1;
  // Claiming day 9998 gives next = 9999, so the counter goes back to 1 and the history, including
  // the entry just added, is emptied.
  if (next >= kMaxDay) {
    ResetAfterMaxDay();
  } else {
    SetCurrentLoginDay(next);
  }
  _partialData._dailyBonusCollected.SetValue(true);
  _partialData.SetDirty();
}

// The entry replaces the old one whole, so it must carry all of the day's rewards and not just the
// added one.
void DailyBonusData::AddRewardToDay(DailyBonusDayNRewards entry) {
  auto& history = _partialData._previousRewards;
  // Right after the wrap the history is empty, and the extra card stands as a claim of its own.
  if (!history.empty()) history.pop_back();
  history.push_back(std::move(entry));
  _partialData.SetDirty();
}

void DailyBonusData::ResetAfterMaxDay() {
  _partialData._rewardListIndex = 0;
  _partialData._previousRewards.clear();
  SetCurrentLoginDay(1);
}

void DailyBonusData::SetNextTimeAvailabilityTimeStamp(int64_t time) {
  _partialData._nextTimeAvailableTimeStamp = time;
  _partialData.SetDirty();
}

void DailyBonusData::SetRewardListIndex(int index) {
  _partialData._rewardListIndex = index;
  _partialData.SetDirty();
}

void DailyBonusData::ResetDailyBonusCollected() {
  if (!DailyBonusCollected().Value()) return;
  _partialData.SetDirty();
  _partialData._dailyBonusCollected.SetValue(false);
}

void DailyBonusData::SetCurrentLoginDay(int day) {
  _partialData.SetDirty();
  _partialData._currentLoginDay.SetValue(day);
}

void DailyBonusData::ReadyToBeOpened() {
  SetNextTimeAvailabilityTimeStamp(Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp());
  ResetDailyBonusCollected();
}

void DailyBonusData::PassMinutes(int minutes) {
  // Time is passed by moving the ready time back: 90 minutes take 5400 seconds off the stamp.
  SetNextTimeAvailabilityTimeStamp(NextTimeAvailableTimeStamp() - int64_t(minutes) * 60);
}
