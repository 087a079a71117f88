#pragma once

#include "engine/base/object.h"

class Playtest;
class Shooter;

// Null outside a level.
Ref<Shooter> CurrentLauncher();
// Whether a drag would move the launcher now, and letting go would shoot.
bool IsLauncherReady();
// Nothing falls, merges, rolls or flies to a goal.
bool IsBoardAtRest();
// Drags the launcher to that x in the world and lets go. Throws if no shot came of it.
void ShootAt(Playtest& playtest, float x);
