#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/scene/component.h"

class ParticleSystem;

// The launcher tube's part in the presentation of the pre-level boosters.
class TubeShooterAnimationHandler : public Component {
 public:
  void Build(Node& root);

  // As the boosters set off; the tube has nothing to show yet.
  void PreLevelBoosterPresentation1() {}
  // As they arrive.
  void PreLevelBoosterPresentation2();

 private:
  Task<> LetEffectsPlayOut();

  std::vector<Ref<ParticleSystem>> _preLevelEffect2;
  TaskHandle _playingOut;
};
