/*
 * Holds one HUD maker for the program, which must be set before MakeLevelHud is called.
 */
#include "level/controller/level_hud.h"

#include "engine/base/global.h"

void SetLevelHudMaker(LevelHudMaker maker) { Global<LevelHudMaker>() = std::move(maker); }

std::unique_ptr<LevelHud> MakeLevelHud(LevelsBasedGameplay& gameplay) {
  return Global<LevelHudMaker>()(gameplay);
}
