#pragma once

#include "core/tuning/piece_tuning.h"

// A merge late in a chain asks the gameplay camera for a jolt.
struct CameraImpulseMessage {
  CameraNoise noise;
  float duration = 0;
};
