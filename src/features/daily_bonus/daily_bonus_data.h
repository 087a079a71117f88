#pragma once

#include <cstdint>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "economy/rewards/reward_definition.h"
#include "engine/async/reactive.h"

// The rewards of one day of the daily bonus, as the list on its screen shows them.
class DailyBonusDayNRewards {
 public:
  enum class DailyStates { Previous = 0, Current = 1, Next = 2 };

  DailyBonusDayNRewards() = default;
  DailyBonusDayNRewards(std::vector<RewardDefinition> rewards, int day)
      : rewardsDefinitions(std::move(rewards)), _day(day) {}

  const std::vector<RewardDefinition>& Rewards() const { return rewardsDefinitions; }
  int Day() const { return _day; }
  DailyStates DailyState() const { return _dailyState; }
  void SetDailyState(DailyStates state) { _dailyState = state; }

  void Fields(Archive& archive);

 private:
  std::vector<RewardDefinition> rewardsDefinitions;
  int _day = 0;
  DailyStates _dailyState = DailyStates::Previous;
};

// The copy of the day counter that the backend keeps, as {"CurrentDay":N}.
struct DailyBonusSyncData {
  int CurrentDay = 0;

  void Fields(Archive& archive);
};

// What the daily bonus remembers: the day that the next claim is for, whether today's is claimed, when the
// next one is ready, and the last claims.
class DailyBonusData : public JsonComposedPersistentData {
 public:
  static constexpr int kPreviousRewards = 10;
  static constexpr int kMaxDay = 9999;

  class DailyBonusPartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;

    Property<int> _currentLoginDay{1};
    Property<bool> _dailyBonusCollected{true};
    int64_t _nextTimeAvailableTimeStamp = 0;  // Local game seconds; 0 while never set.
    int _rewardListIndex = 0;
    std::vector<DailyBonusDayNRewards> _previousRewards;  // Oldest first.

   private:
    void InternalReset() override;
  };

  DailyBonusData();

  const Property<bool>& DailyBonusCollected() const { return _partialData._dailyBonusCollected; }
  const Property<int>& CurrentLoginDay() const { return _partialData._currentLoginDay; }
  int64_t NextTimeAvailableTimeStamp() const { return _partialData._nextTimeAvailableTimeStamp; }
  int RewardListIndex() const { return _partialData._rewardListIndex; }
  const std::vector<DailyBonusDayNRewards>& PreviousRewards() const { return _partialData._previousRewards; }
  // Day 1 and no next time: no claim was ever made.
  bool IsFresh() const;

  // A claim: into the history, on to the next day, and claimed.
  void AddDailyDay(DailyBonusDayNRewards entry);
  // Puts the newest claim back with what the video added to it.
  void AddRewardToDay(DailyBonusDayNRewards entry);
  void ResetAfterMaxDay();
  void SetNextTimeAvailabilityTimeStamp(int64_t time);
  void SetRewardListIndex(int index);
  void ResetDailyBonusCollected();
  void SetCurrentLoginDay(int day);

  // For the debug page.
  void ReadyToBeOpened();
  void ResetToDay1() { Reset(); }
  void Pass1Day() { PassHours(24); }
  void PassHours(int hours) { PassMinutes(hours * 60); }
  void PassMinutes(int minutes);
  void SetDay(int day) { SetCurrentLoginDay(day); }

  void Fields(Archive& archive) override;

 private:
  DailyBonusPartialData _partialData;
};
