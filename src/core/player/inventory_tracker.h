#pragma once

#include <string>

#include "core/player/booster_types.h"
#include "core/player/pre_level_booster_type.h"
#include "core/transactions/item_transaction.h"

// What the player's booster inventories report to analytics. The analytics service implements it, and the
// app hands it to the profile at start.
class InventoryTracker {
 public:
  virtual void TrackBoosterGiven(int amount, Boosters::BoosterTypes type,
                                 const std::string& receivedFrom) = 0;
  virtual void TrackPreLevelBoosterGiven(int amount, PreLevelBoosterType type,
                                         const std::string& receivedFrom) = 0;
  // Drops cheats and syncs, and fills in the level of a transaction that was made from one.
  virtual void OnItemTransaction(
      Halvex::Tavik::Internal::Analytics::ItemTransactionParameters parameters) = 0;

 protected:
  ~InventoryTracker() = default;
};
