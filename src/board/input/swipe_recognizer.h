#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/base/math.h"

// Watches the fingers for a quick flick up or down the screen.
class SwipeRecognizer {
 public:
  // Once a frame. Answers with the way that a finger has just flicked, in pixels.
  std::optional<Vec2> Update();

 private:
  struct Snapshot {
    double time = 0;
    Vec2 position{0};
  };
  struct Finger {
    std::deque<Snapshot> snapshots;  // Oldest first.
    double mayNextSwipeAt = 0;
  };

  static std::optional<Vec2> OnFingerSet(Finger& finger, Vec2 position);

  std::map<int, Finger> _fingers;
};
