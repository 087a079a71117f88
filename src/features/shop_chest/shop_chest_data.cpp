/*
 * Saves the chest counts and the time of the next free chest, and publishes a ready flag to
 * subscribers. ShopChestData forwards its calls to one partial record, whose methods change the
 * counters and the flag together.
 */
#include "features/shop_chest/shop_chest_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

using ChestType = ChestSettings::ChestType;

void ShopChestData::ShopChestPartialData::Fields(Archive& archive) {
  archive("_nextTimeAvailableTimeStamp", _nextTimeAvailableTimeStamp);
  archive("_freeAmountOpenedPerDay", _freeAmountOpenedPerDay);
  archive("_freeAmountTotalOpened", _freeAmountTotalOpened);
  archive("_premiumAmountTotalOpened", _premiumAmountTotalOpened);
  // The flag is a Property, so it passes through a plain bool; SetValue then puts back whatever
  // the archive left there.
  bool ready = _freeChestReady.Value();
  archive("_freeChestReady", ready);
  _freeChestReady.SetValue(ready);
}

// Clears the totals but not the day's count. ShopChestFeature::Enable takes a free total of 0 as a
// chest not yet opened.
void ShopChestData::ShopChestPartialData::ResetAmountOpenedChest() {
  Store(_freeAmountTotalOpened, 0);
  Store(_premiumAmountTotalOpened, 0);
}

void ShopChestData::ShopChestPartialData::SetNextTime(int64_t time) {
  Store(_nextTimeAvailableTimeStamp, time);
  _freeChestReady.SetValue(false);
}

// Types other than Premium and Small count nothing.
void ShopChestData::ShopChestPartialData::CountOpening(ChestType chestType) {
  if (chestType == ChestType::Premium) {
    Store(_premiumAmountTotalOpened, _premiumAmountTotalOpened + 1);
  } else if (chestType == ChestType::Small) {
    Store(_freeAmountOpenedPerDay, _freeAmountOpenedPerDay + 1);
    Store(_freeAmountTotalOpened, _freeAmountTotalOpened + 1);
  }
}

void ShopChestData::ShopChestPartialData::ResetDay() {
  Store(_freeAmountOpenedPerDay, 0);
  _freeChestReady.SetValue(true);
}

// Time 0 does not count as ready in ShopChestFeature::IsChestReady, although the flag is true.
void ShopChestData::ShopChestPartialData::InternalReset() {
  _nextTimeAvailableTimeStamp = 0;
  _freeAmountOpenedPerDay = 0;
  _freeAmountTotalOpened = 0;
  _premiumAmountTotalOpened = 0;
  _freeChestReady.SetValue(true);
}

ShopChestData::ShopChestData() : JsonComposedPersistentData("shop_chest_data") { AddData(_part); }

void ShopChestData::Fields(Archive& archive) { archive("_shopChestPartialData", _part); }

void ShopChestData::SetNextTimeAvailabilityTimeStamp(int64_t time) { _part.SetNextTime(time); }

void ShopChestData::IncreaseAmountOpenedChest(ChestType chestType) { _part.CountOpening(chestType); }

int ShopChestData::GetAmountOpenedChest(ChestType chestType) const {
  return chestType == ChestType::Premium ? _part._premiumAmountTotalOpened : _part._freeAmountTotalOpened;
}

void ShopChestData::ResetAmountOpenedChestPerDay() { _part.ResetDay(); }

// The order matters: setting the time clears the flag and resetting the day raises it, so the
// reverse would leave it false.
void ShopChestData::ReadyToBeOpened(int64_t now) {
  SetNextTimeAvailabilityTimeStamp(now);
  ResetAmountOpenedChestPerDay();
}
