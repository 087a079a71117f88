#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/reactive.h"

class JsonComposedPersistentData;
class ServerCopiesData;

// The season pass as it lies in the backend's storage, a JSON object of these fields.
struct SeasonPassState {
  int StarsEarned = 0;
  int SpecialProgressBar = 0;
  int RewardsMilestoneCount = 0;
  int SeasonPassIndex = 0;
  std::string SeasonPassName;
  int SeasonPassCompletedCount = 0;
  bool PremiumPassBought = false;
  bool PremiumPassClaimed = false;
  std::vector<bool> FreeRewardsClaimed;
  std::vector<bool> PremiumRewardsClaimed;
  int64_t ExpiryTimeStampSecs = 0;
};

// The season pass's record as the player's state is mirrored into the backend. The pass stands above the
// backend's folder, so its record implements this and the app hands in where to find it.
class SyncedSeasonPass {
 public:
  virtual ~SyncedSeasonPass() = default;

  virtual JsonComposedPersistentData& SyncedRecord() = 0;
  // What the device knows of the server's copy, kept in the record.
  virtual ServerCopiesData& ServerCopies() = 0;
  // Each change uploads the pass.
  virtual const Property<int>& StarsEarnedReactive() const = 0;
  virtual SeasonPassState SyncedState() const = 0;
  // Takes the server's pass, which is further along, whole: its season, tier and claims, its end, the premium
  // pass, its stars (within what the bar holds) and the bar, in that order.
  virtual void TakeSyncedState(SeasonPassState state) = 0;
};

// `find` answers null while no pass runs.
void SetSyncedSeasonPass(std::function<SyncedSeasonPass*()> find);
SyncedSeasonPass* FindSyncedSeasonPass();
