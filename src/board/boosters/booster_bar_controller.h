#pragma once

#include "board/boosters/booster_types.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

class HudController;
class LevelsBasedGameplay;

// Switched off: the buttons.
// The row of boosters at the foot of the HUD.
class BoosterBarUI : public Component {
 public:
  // The HUD has placed `root`.
  void Build(Node& /*root*/) {}
};

// Switched off: targeting.
// Lets the player aim the selected booster.
class BoosterSelectedController {
 public:
  void OnFrame() {}

  bool firstBoosterUsedInLevel = true;
};

// Switched off: there are no boosters to use.
// Runs the booster bar of a level.
class BoosterBarController {
 public:
  void Init(HudController& /*hudController*/, Ref<BoosterBarUI> /*boosterBarUI*/,
            LevelsBasedGameplay& /*gameplay*/) {}
  void Deinit() {}
  void ActivateBooster(Boosters::BoosterTypes, Action onFinishCallback) { CallIfSet(onFinishCallback); }
  void EnableBoosters() {}
  void DisableBoosters() {}
  BoosterSelectedController& GetBoosterSelectedController() { return _boosterSelectedController; }

 private:
  BoosterSelectedController _boosterSelectedController;
};
