#pragma once

#include "engine/async/event.h"

// Switched off: the popup; play starts at once, as it does below the popup's unlock level.
// Lets the player choose boosters before a level.
class PreLevelBoosterPopupController {
 public:
  void Show(bool /*isRetry*/, Action playCallback, Action /*closeCallback*/) { CallIfSet(playCallback); }
  void DeInit() {}
};
