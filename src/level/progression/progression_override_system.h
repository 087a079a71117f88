#pragma once

#include <string>

#include "core/player/level_labeling_type.h"
#include "core/services/system.h"

class LevelDefinition;

// Applies the level tweaks sheet, whose rows go by the names of the levels' files.
class ProgressionOverrideSystem : public AssetSystem {
 public:
  // Changes the definition itself.
  void CheckOverrides(LevelDefinition& definition) const;
  // `levelType` is the label in the level list.
  DifficultyLevelLabeling::LevelLabelingType GetLevelLabelingType(
      const std::string& levelName, DifficultyLevelLabeling::LevelLabelingType levelType) const;
};

// The label of the player's level `level` in the level list, unless the level tweaks override it; Normal
// without a list.
DifficultyLevelLabeling::LevelLabelingType LevelLabelingOf(int level);
// The number of the player's level to play, or of the one played before it.
int PlayerLevelNumber(bool previousLevel);
