#pragma once

#include "engine/async/event.h"

// Lets the player choose boosters before a level.
class PreLevelBoosterPopupController {
 public:
  // One of the callbacks runs once the popup has gone; below the popup's unlock level, play starts at once.
  // Without `closeCallback` the popup cannot be left.
  void Show(bool isRetry, Action playCallback, Action closeCallback);
  void DeInit() {}
};
