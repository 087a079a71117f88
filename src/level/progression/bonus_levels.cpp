/*
 * Keeps the live feature's two callbacks in a global; unset, they answer false and null, and the
 * ordinary level is played.
 */
#include "level/progression/bonus_levels.h"

#include "engine/base/global.h"

void SetBonusLevels(BonusLevels levels) { Global<BonusLevels>() = std::move(levels); }

bool IsBonusLevelOn() {
  const BonusLevels& levels = Global<BonusLevels>();
  return levels.isOn && levels.isOn();
}

std::shared_ptr<LevelDefinition> CurrentBonusLevel() {
  const BonusLevels& levels = Global<BonusLevels>();
  return levels.current ? levels.current() : nullptr;
}
