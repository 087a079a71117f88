#pragma once

#include <memory>

class BuildingDefinition;
class LevelDefinition;

namespace BonusFruitLevels {

// Switched off: there are no bonus fruit levels.
// Now and then offers a level that is played with fruit in place of numbers.
class BonusFruitLevelsFeature {
 public:
  static bool IsEnabled() { return false; }
  static bool ReSkinEnabled() { return false; }
  // The building in the city that offers the bonus levels.
  static const BuildingDefinition* FruitBuildingDefinition() { return nullptr; }
  // The coins of a won bonus level, and their grant.
  static int Reward() { return 0; }
  static void AddBonusLevelRewards() {}
  static std::shared_ptr<LevelDefinition> GetCurrentBonusLevel() { return nullptr; }
};

}  // namespace BonusFruitLevels
