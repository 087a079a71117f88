#pragma once

#include <functional>

#include "economy/boosters/pre_level_booster_def.h"
#include "engine/async/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Shooter;

// The HUD's offers for a rewarded video. Each is built on a node that the HUD has placed.

// Switched off: the offer.
// A power-up for the next shot.
class RvShooterUi : public Component {
 public:
  using BoosterType = PreLevelBoosterDef::PreLevelBoosterType;

  void Build(Node& /*root*/) {}
  void Init(Sprite /*powerupSprite*/, BoosterType /*boosterType*/, bool /*showHand*/,
            std::function<void(BoosterType)> /*onRVShooterUi*/, std::function<void(bool)> /*onRVStarted*/) {}
  void UpdateShowHand(bool /*showHand*/) {}
  void Show(bool /*active*/) {}
  void Deinit() {}
};

// Switched off: the offer.
// A full orb.
class RvOrbUi : public Component {
 public:
  void Build(Node& /*root*/) {}
  void Init(bool /*showHand*/, Action /*onRVOrbUi*/, std::function<void(bool)> /*onRVStarted*/) {}
  void UpdateShowHand(bool /*showHand*/) {}
  void Show(bool /*active*/) {}
  void Deinit() {}
};

// Switched off: the offer.
// Another ball in the launcher.
class SwapBallRVUI : public Component {
 public:
  void Build(Node& /*root*/) {}
  void Init(Ref<Shooter> /*shooter*/) {}
  void SetInteractable(bool /*interactable*/) {}
};
