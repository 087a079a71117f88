#pragma once

#include "core/player/level_labeling_type.h"
#include "online/ads/ad_types.h"

// Answers that an A/B cohort's sheets can change.
class ABTestUtils {
 public:
  // The level's label in the progression, unless the level tweaks override it.
  static DifficultyLevelLabeling::LevelLabelingType GetLevelLabeling(int level);
  // The label of the level played last, or of the level to play.
  static DifficultyLevelLabeling::LevelLabelingType GetCurrentLevelLabeling(bool previousLevel);
  static bool IsRvAvailable(RvType rvType);
};
