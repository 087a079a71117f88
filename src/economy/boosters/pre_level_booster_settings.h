#pragma once

#include <vector>

#include "economy/boosters/pre_level_booster_def.h"

// The tuning asset that lists the pre-level boosters.
// Switched off: rebuilding their packages from the product sheet.
class PreLevelBoosterSettings {
 public:
  static PreLevelBoosterSettings& Instance();

  // The level from which the pre-level booster popup is shown.
  int UnlockLevel() const { return _unlockLevel; }
  // In display order.
  const std::vector<PreLevelBoosterDef>& PreLevelBoosters() const { return _preLevelBoosters; }

  void Fields(Archive& archive);

 private:
  int _unlockLevel = 0;
  std::vector<PreLevelBoosterDef> _preLevelBoosters;
};
