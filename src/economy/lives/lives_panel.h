#pragma once

#include "engine/scene/component.h"

// Switched off: the counter.
// The lives counter of a top bar.
class LivesPanel : public Component {
 public:
  void CanUpdateTimer(bool /*canUpdate*/) {}
};
