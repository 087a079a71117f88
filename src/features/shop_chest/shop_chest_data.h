#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"
#include "economy/chests/chest_settings.h"
#include "engine/async/reactive.h"

// What the shop's chests remember: when the free one is ready again, and how many of each were opened.
class ShopChestData : public JsonComposedPersistentData {
 public:
  class ShopChestPartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;
    void ResetAmountOpenedChest();
    void SetNextTime(int64_t time);
    void CountOpening(ChestSettings::ChestType chestType);
    void ResetDay();

    int64_t _nextTimeAvailableTimeStamp = 0;  // 0 while never set.
    int _freeAmountOpenedPerDay = 0;
    int _freeAmountTotalOpened = 0;
    int _premiumAmountTotalOpened = 0;
    // Tells its subscribers of every change.
    Property<bool> _freeChestReady{true};

   private:
    void InternalReset() override;
  };

  ShopChestData();

  const Property<bool>& IsFreeChestReady() const { return _part._freeChestReady; }
  void SetNextTimeAvailabilityTimeStamp(int64_t time);
  int64_t GetNextTimeAvailabilityTimeStamp() const { return _part._nextTimeAvailableTimeStamp; }
  void IncreaseAmountOpenedChest(ChestSettings::ChestType chestType);
  int GetAmountOpenedChest(ChestSettings::ChestType chestType) const;
  int GetAmountOpenedFreeChestPerDay() const { return _part._freeAmountOpenedPerDay; }
  int GetAmountTotalFreeOpened() const { return _part._freeAmountTotalOpened; }
  void ResetAmountOpenedChestPerDay();
  // Makes the free chest ready now, `now` on the clock that readiness is judged by.
  void ReadyToBeOpened(int64_t now);

  void Fields(Archive& archive) override;

 private:
  ShopChestPartialData _part;
};
