#pragma once

#include "engine/scene/component.h"

namespace Boosters {

class BoosterData;

// On the effect of a booster in use: takes its clip's events, which come in this order.
class BoosterAnimationListener : public Component {
 public:
  void Init(BoosterData& booster);
  void StartCrushingBoard();
  void ShowUI();
  void Remove();

 private:
  Ref<BoosterData> _boosterData;
};

// A line blast's shot. It flies along its up axis, hits nothing, and is gone once it has crossed a room.
class BlastProjectile : public Component {
 public:
  void Init(float speed) { _speed = speed; }
  void OnFrame() override;

 private:
  float _speed = 0;
  float _flown = 0;
};

// The effects, shots and aiming previews that assets/tuning/BoosterSystemDefinition.json names.
void RegisterBoosterEffects();

}  // namespace Boosters
