#include "online/game_facts.h"

#include "core/player/player_data.h"

namespace game_facts {

// Switched off: reading the LevelSnapshot and the GameScoreSystem.
Attempt CurrentAttempt() { return {}; }

// Switched off: the re-skin flag of the bonus fruit levels.
bool IsBonusFruitLevel() { return false; }

int LevelNumber(bool previousLevel) {
  PlayerProgressionData& progression = PlayerData::Current().GetPlayerProgressionData();
  return (previousLevel ? progression.PreviousLevelInfo() : progression.PlayLevelInfo()).level;
}

// Switched off: the LevelsProgressionData's name and label, put through the ProgressionOverrideSystem.
DifficultyLevelLabeling::LevelLabelingType LevelLabeling(int /*level*/) {
  return DifficultyLevelLabeling::LevelLabelingType::Normal;
}

// Switched off: the ids and prices of the ProductPackageDefinition.
Package Describe(const ProductPackageDefinition& /*package*/) { return {}; }

// Switched off: asking the loaded CityController.
bool IsCityLevelUpDone() { return false; }

// Switched off: asking the SeasonPassSystem.
bool IsSeasonPremiumClaimed() { return false; }

}  // namespace game_facts
