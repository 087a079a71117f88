#pragma once

#include <vector>

#include "engine/scene/component.h"

class ParticleSystem;

// Destroys its node once none of the particle systems on and below it is playing.
class AutodestroyFx : public Component {
 public:
  void OnCreated() override;
  void OnFrame() override;

 private:
  std::vector<Ref<ParticleSystem>> _allSystems;
};

// Lets a clip's event play particles: `.Event(0.2f, trigger, &ParticleSystemResetTrigger::ResetParticles)`.
class ParticleSystemResetTrigger : public Component {
 public:
  void ResetParticles();

  Ref<ParticleSystem> fx;
};
