#pragma once

#include "live/feature.h"

// Runs the whole game at the speed that the sheets give.
class SpeedUpFeature : public Feature {
 private:
  void Enable() override;
  void Disable() override;

  float _originalTimeScale = 1;
};
