#pragma once

#include <functional>
#include <memory>

class LevelDefinition;

// The bonus levels that a live feature plays in place of the player's next level, their balls drawn as fruit.
// The game of balls asks for them here; the app hands in the feature's answers as it builds the services, and
// without them no bonus level is played.
struct BonusLevels {
  std::function<bool()> isOn;
  // Asked only while one is on.
  std::function<std::shared_ptr<LevelDefinition>()> current;
};

void SetBonusLevels(BonusLevels levels);
// True while a bonus level is played.
bool IsBonusLevelOn();
std::shared_ptr<LevelDefinition> CurrentBonusLevel();
