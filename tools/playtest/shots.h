#pragma once

#include <functional>

#include "engine/base/object.h"

class Shooter;

// Shots by a finger, as a player makes them, for the playtest tool and for tests that play a level without
// it. They need nothing but the level.

// Null outside a level.
Ref<Shooter> CurrentLauncher();
// Whether a drag would move the launcher now, and letting go would shoot.
bool IsLauncherReady();
// Nothing falls, merges, rolls or flies to a goal.
bool IsBoardAtRest();
// A bot does not wait for ever for a board that something keeps moving.
constexpr double kBotPatienceSeconds = 3;
// Whether a bot would shoot now: the launcher is ready, and the board still or moving past `impatientAt`.
bool MayShoot(double impatientAt);
// Drags the launcher to that x in the world and lets go, calling `step` to run a frame after each touch.
// False if no shot came of it.
bool DragAndShoot(float x, const std::function<void()>& step);
