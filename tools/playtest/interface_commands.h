#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

class Playtest;

struct ReachableButton {
  std::string path;
  // In screen pixels.
  Vec2 middle;
};

// The buttons that a finger would reach just now: their middles are on the screen, and nothing is over them.
std::vector<ReachableButton> ReachableButtons();
// The key of the screen on top of the stack once the stack has come to rest and no loading view covers
// it; else empty.
std::string TopScreen();
// The id of the tutorial that runs, if one does.
std::optional<std::string> RunningTutorial();
// As "tap NAME" does it; throws if no such button can be reached in time.
void TapButton(Playtest& playtest, const std::string& name);
