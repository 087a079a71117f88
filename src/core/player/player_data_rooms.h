#pragma once

#include "core/player/inventory_tracker.h"
#include "core/player/level_list.h"
#include "core/player/pre_level_boosters_inventory.h"
#include "core/utils/date_time.h"
#include "engine/base/object.h"

// What the profile needs of the folders above core, which the app hands it at start.
struct PlayerDataRooms {
  // Hears of the boosters that are given, bought and spent.
  Ref<InventoryTracker> tracker;
  // Tells which level is played for the player's. It outlives the profile.
  LevelList* levels = nullptr;
  // What a new player starts with of each pre-level booster.
  PreLevelBoostersInventory::StartingAmounts startingPreLevelBoosters;
  // The clock that the shop stamps its videos with, which the device's clock setting cannot move.
  std::function<DateTime()> networkTime;
};
