#pragma once

#include <memory>

class LevelDefinition;

namespace BonusFruitLevels {

// Switched off: there are no bonus fruit levels.
// Now and then offers a level that is played with fruit in place of numbers.
class BonusFruitLevelsFeature {
 public:
  static bool ReSkinEnabled() { return false; }
  static std::shared_ptr<LevelDefinition> GetCurrentBonusLevel() { return nullptr; }
};

}  // namespace BonusFruitLevels
