#pragma once

#include "features/framework/feature.h"

// Has the city offer three buildings in place of one, with the chances and rewards that its sheet gives.
class BuildingSelectionFeature : public Feature {
 public:
  // For the debug tools: the next offer holds a premium building.
  void SetNextPremium(bool next);

 private:
  void Enable() override;
  void Disable() override;
};
