/*
 * Lets callers register the booster templates without including the effects' header.
 */
#include "board/boosters/booster_templates.h"

#include "board/boosters/booster_effects.h"

void RegisterBoosterTemplates() { Boosters::RegisterBoosterEffects(); }
