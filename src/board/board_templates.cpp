/*
 * Registers the Shooter component under its own template key.
 */
#include "board/board_templates.h"

#include "board/launcher/shooter.h"
#include "engine/assets/templates.h"

void RegisterBoardTemplates() { templates::Register<Shooter>(Shooter::kTemplate); }
