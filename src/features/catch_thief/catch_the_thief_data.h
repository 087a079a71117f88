/*
 * Declares the saved record of the thief feature: an inner block holds the values, and the outer
 * class wraps it in read-only getters and in setters that go through the block's Set.
 */
#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"

// When the next thief may come, and how many have been caught.
class CatchTheThiefData : public JsonComposedPersistentData {
 public:
  class CatchTheThiefPartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;
    // The value is kept out of type deduction, so T comes from the field alone: a plain int can be
    // given for the int64_t time without a clash.
    template <class T>
    void Set(T& field, std::type_identity_t<T> value) {
      Store(field, value);
    }

    int64_t _nextTimeAvailableTimeStamp = 0;
    int _thievesCaughtAmount = 0;
    bool _needsToShowOnBoarding = true;
    // True when the next spawn has still to be reported: a spawn clears it and a catch sets it
    // again.
    bool _needsTracking = true;
    Property<bool> _thiefReadyToBeCaught{false};

   private:
    void InternalReset() override;
  };

  CatchTheThiefData();

  bool NeedsToShowOnBoarding() const { return _partialData._needsToShowOnBoarding; }
  void SetNeedsToShowOnBoarding(bool needed);
  bool NeedsTracking() const { return _partialData._needsTracking; }
  void SetNeedsTracking(bool needed);
  // Whether the game clock has reached the time of the next thief.
  bool CanSpawn() const;
  void IncreaseThiefCaught();
  int GetAmountThievesCaught() const { return _partialData._thievesCaughtAmount; }
  int64_t NextTimeAvailabilityTimeStamp() const { return _partialData._nextTimeAvailableTimeStamp; }
  void SetNextTimeAvailabilityTimeStamp(int64_t seconds);
  void ResetAmountThievesCaught();
  const Property<bool>& ThiefReadyToBeCaught() const { return _partialData._thiefReadyToBeCaught; }

  void Fields(Archive& archive) override;

 private:
  CatchTheThiefPartialData _partialData;
};
