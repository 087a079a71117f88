#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "economy/rewards/reward_definition.h"
#include "engine/base/math.h"

// One point of interest on the city map that has not been claimed yet.
class PointOfInterestData {
 public:
  PointOfInterestData() = default;
  PointOfInterestData(int index, std::vector<RewardDefinition> rewards, std::string chestType,
                      Vec3Int position, bool claimed)
      : _rewards(std::move(rewards)),
        _chestType(std::move(chestType)),
        _position(position),
        _index(index),
        _claimed(claimed) {}

  const std::vector<RewardDefinition>& Rewards() const { return _rewards; }
  // The name of a chest, or any other text for none.
  const std::string& ChestType() const { return _chestType; }
  Vec3Int Position() const { return _position; }
  int Index() const { return _index; }
  bool Claimed() const { return _claimed; }
  void SetClaimed() { _claimed = true; }

  void Fields(Archive& archive);

 private:
  std::vector<RewardDefinition> _rewards;
  std::string _chestType;
  Vec3Int _position{0};
  int _index = 0;
  bool _claimed = false;
};

// The camp of stranded citizens, and the points of interest that follow its rescue with their cooldowns.
class RescueStickMenData : public JsonComposedPersistentData {
 public:
  class RescueStickMenPartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;
    template <class T>
    void Set(T& field, std::type_identity_t<T> value) {
      Store(field, std::move(value));
    }

    bool _collected = false;
    bool _tutorialPresented = false;
    bool _hasStickMenPosition = false;
    Vec3Int _stickMenPosition{0};
    int _pointOfInterestIndex = 0;
    std::vector<PointOfInterestData> _pointOfInterestData;
    std::vector<int64_t> _expireRewardTimeStampSecs;  // Game-clock seconds, one for each slot.
    int _timerIndex = 0;

   private:
    void InternalReset() override;
  };

  RescueStickMenData();

  bool Collected() const { return _partialData._collected; }
  void SetCollected(bool collected);
  bool TutorialPresented() const { return _partialData._tutorialPresented; }
  void SetTutorialPresented(bool presented);
  bool HasStickMenPosition() const { return _partialData._hasStickMenPosition; }
  Vec3Int StickMenPosition() const { return _partialData._stickMenPosition; }
  void SetStickMenPosition(Vec3Int cell);

  int PointOfInterestIndex() const { return _partialData._pointOfInterestIndex; }
  const std::vector<PointOfInterestData>& PointsOfInterest() const {
    return _partialData._pointOfInterestData;
  }
  void AddPointOfInterest(std::vector<RewardDefinition> rewards, std::string chestType, Vec3Int cell);
  void ClaimPointOfInterest(int index);

  const std::vector<int64_t>& ExpireTimes() const { return _partialData._expireRewardTimeStampSecs; }
  int TimerIndex() const { return _partialData._timerIndex; }
  // Gives the record one timer for each slot.
  void InitTimers(int count);
  void UpdateTimerIndex();
  // Sets the current slot's time and moves on to the next slot.
  void SetExpireTime(int64_t seconds);
  // Whether the current slot may bring a new point.
  bool Expired() const;

  void Fields(Archive& archive) override;

 private:
  RescueStickMenPartialData _partialData;
};
