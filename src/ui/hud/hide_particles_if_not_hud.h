#pragma once

#include "engine/scene/component.h"

// Beside a particle system: lets it emit only while the HUD is the top screen.
class HideParticlesIfNotHUD : public Component {
 public:
  void OnStarted() override;
};
