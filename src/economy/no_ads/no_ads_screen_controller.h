#pragma once

#include "engine/async/event.h"

// Opens the offer of the no-ads product.
// Switched off: the screen; it counts as closed at once.
class NoAdsScreenController {
 public:
  void ShowScreen(Action onClosed = {}) { CallIfSet(onClosed); }
};
