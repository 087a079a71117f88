#pragma once

#include <memory>

#include "core/player/level_labeling_type.h"

class LevelDefinition;

// A level of the player's. Past the end of the level list the definition is that of an earlier level.
struct LevelInfo {
  int level = 0;
  std::shared_ptr<LevelDefinition> definition;  // Null if its file cannot be read.
  DifficultyLevelLabeling::LevelLabelingType labeling = DifficultyLevelLabeling::LevelLabelingType::Normal;
};
