#pragma once

#include "playtest/shots.h"

class Playtest;

// Drags the launcher to that x in the world and lets go. Throws if no shot came of it.
void ShootAt(Playtest& playtest, float x);
