#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

struct ReachableButton {
  std::string path;
  // In screen pixels.
  Vec2 middle;
};

// The buttons that a tap would reach just now.
std::vector<ReachableButton> ReachableButtons();
