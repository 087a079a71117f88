/*
 * Keeps the program's one maker, which must be registered first: calling an empty std::function
 * throws.
 */
#include "level/states/level_presentation.h"

#include "engine/base/global.h"

void SetLevelPresentationMaker(LevelPresentationMaker maker) {
  Global<LevelPresentationMaker>() = std::move(maker);
}

std::unique_ptr<LevelPresentation> MakeLevelPresentation(LevelsBasedGameplay& gameplay) {
  return Global<LevelPresentationMaker>()(gameplay);
}
