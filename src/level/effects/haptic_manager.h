#pragma once

#include "core/services/system.h"

// Switched off: no vibration is played.
// The service through which every vibration goes.
class HapticManager : public Orvalis::System {
 public:
  void AddCollisionEnter() {}
};
