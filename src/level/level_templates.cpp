/*
 * Registers by key what a level is built from, so that it can be instantiated by name. It must run
 * before the first level loads, since LevelsManager instantiates Level::kTemplate.
 */
#include "level/level_templates.h"

#include "board/objects/object_kinds.h"
#include "engine/engine.h"
#include "level/controller/end_level_sequence_system.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/stage/level.h"
#include "level/stage/level_board.h"

void RegisterLevelTemplates() {
  templates::Register<LevelsBasedGameplay>(LevelsBasedGameplay::kTemplate);
  templates::Register<Level>(Level::kTemplate);
  templates::Register<LevelBoardPart>(LevelBoardPart::kTemplate);
  templates::Register<LongLevelBoardPart>(LongLevelBoardPart::kTemplate);
  templates::Register(EndLevelSequenceSystem::kFxTemplate, EndLevelSequenceSystem::BuildFx);
  RegisterBoardObjectTemplates();
}
