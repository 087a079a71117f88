#pragma once

#include "engine/async/event.h"

// The device's vibration motor. A desktop has none, so there a pattern reaches only the listeners.
namespace haptics {

enum class Pattern {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

void Play(Pattern pattern);
// How long the pattern lasts.
float Seconds(Pattern pattern);
Event<Pattern>& Played();

}  // namespace haptics
