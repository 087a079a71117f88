#pragma once

#include "engine/async/event.h"

// Switched off: the settings screen; it counts as closed at once.
class JourneySettingsController {
 public:
  void Open(Action onClose) { CallIfSet(onClose); }
};
