/*
 * Gives a difficulty label its name as text, or its number when no case matches.
 */
#include "core/player/level_labeling_type.h"

using DifficultyLevelLabeling::LevelLabelingType;

std::string DifficultyLevelLabeling::ToString(LevelLabelingType label) {
  switch (label) {
    case LevelLabelingType::None: return "None";
    case LevelLabelingType::Normal: return "Normal";
    case LevelLabelingType::Hard: return "Hard";
    case LevelLabelingType::SuperHard: return "SuperHard";
  }
  // Reached by a value outside the enum, say 7, which gives "7".
  return std::to_string(int(label));
}
