#pragma once

#include <optional>
#include <vector>

#include "economy/boosters/pre_level_booster_def.h"
#include "engine/base/subscription.h"

// The tuning asset that lists the pre-level boosters.
class PreLevelBoosterSettings {
 public:
  static PreLevelBoosterSettings& Instance();

  // The level from which the pre-level booster popup is shown.
  int UnlockLevel() const { return _unlockLevel; }
  // In display order.
  const std::vector<PreLevelBoosterDef>& PreLevelBoosters() const { return _preLevelBoosters; }
  // Null for a kind that it does not list.
  const PreLevelBoosterDef* Find(PreLevelBoosterDef::PreLevelBoosterType type) const;
  // The one to offer for a video; null if there is none.
  const PreLevelBoosterDef* RvShooterRandomBooster() const;

  // Rebuilds the packages from the product sheet; from the first call on, also at every reload of it.
  void SyncWithRemote();

  void Fields(Archive& archive);

 private:
  int _unlockLevel = 0;
  std::vector<PreLevelBoosterDef> _preLevelBoosters;
  std::optional<Subscription> _remoteUpdated;
};
