#pragma once

#include "engine/async/event.h"

// Switched off: the screen; it counts as closed at once.
// Opens the game's settings.
class JourneySettingsController {
 public:
  void Open(Action onClose) { CallIfSet(onClose); }
  void Dispose() {}
};
