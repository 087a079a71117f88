/*
 * Keeps the registered tutorials maker and runs it on a node, or does nothing without one.
 */
#include "level/controller/level_tutorials_maker.h"

#include "engine/base/global.h"

void SetLevelTutorialsMaker(LevelTutorialsMaker maker) { Global<LevelTutorialsMaker>() = std::move(maker); }

void AddLevelTutorials(Node& tutorials) {
  if (const auto& maker = Global<LevelTutorialsMaker>()) maker(tutorials);
}
