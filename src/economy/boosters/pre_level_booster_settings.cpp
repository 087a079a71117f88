#include "economy/boosters/pre_level_booster_settings.h"

#include "core/tuning/tuning.h"

PreLevelBoosterSettings& PreLevelBoosterSettings::Instance() { return tuning::Get<PreLevelBoosterSettings>("PreLevelBoosterSettings"); }

void PreLevelBoosterSettings::Fields(Archive& archive) {
  archive("_unlockLevel", _unlockLevel);
  archive("_preLevelBoosters", _preLevelBoosters);
}
