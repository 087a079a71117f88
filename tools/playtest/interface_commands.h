#pragma once

#include <vector>

#include "engine/base/math.h"

// Where a tap would reach a button just now, in screen pixels.
std::vector<Vec2> ReachableButtonPoints();
