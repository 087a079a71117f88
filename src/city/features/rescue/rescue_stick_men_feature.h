#pragma once

#include "features/framework/feature.h"

// Switched off: it is not listed among the features, so nobody is stranded.
// A camp of stranded citizens whom the growing city reaches.
class RescueStickMenFeature : public Feature {
 public:
  bool IsRescueCollected() const { return false; }

 protected:
  void Enable() override {}
  void Disable() override {}
};
