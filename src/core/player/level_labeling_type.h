#pragma once

#include <string>

namespace DifficultyLevelLabeling {

// How hard a level is announced to be. Level lists and the level tweaks sheet hold these numbers.
enum class LevelLabelingType { None = -1, Normal = 0, Hard = 1, SuperHard = 2 };

std::string ToString(LevelLabelingType label);

}  // namespace DifficultyLevelLabeling
