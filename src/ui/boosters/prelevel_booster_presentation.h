#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Archive;
class Image;

// How long the boosters' own flights take, from assets/tuning/BoosterEffects.json.
struct BoosterEffectsSettings {
  float _presentationFlyingTime = 0.5f;
  float _rvShooterFlyingTime = 0.5f;
  float actualSwapDelay = 0.25f;

  static const BoosterEffectsSettings& Get();
  void Fields(Archive& archive);
};

// One of the presentation's four places for a booster's icon.
class PrelevelBoosterPresentationSlot : public Component {
 public:
  void Build(Node& root);
  Image& Icon() const { return *_icon; }

 private:
  Ref<Image> _icon;
};

// Flies the selected boosters into the launcher before play. Its clip launches them one by one.
class PrelevelBoosterPresentation : public UiPackage::UiScreen {
 public:
  static constexpr char kProjectileTemplate[] = "Boosters/PresentationProjectile";

  struct SlotInfo {
    ::Sprite Sprite;
    Action Callback;  // When it lands; may be empty.
  };

  void Build(Node& root);
  // One to four of them. `end` runs when the last has landed.
  void Init(std::vector<SlotInfo> infos, Vec3 target, Action end);

  void Slot1ToPipe() { SlotToPipe(0); }
  void Slot2ToPipe() { SlotToPipe(1); }
  void Slot3ToPipe() { SlotToPipe(2); }
  void Slot4ToPipe() { SlotToPipe(3); }

 private:
  void SlotToPipe(size_t index);
  void OnBoosterArrive();

  std::vector<Ref<PrelevelBoosterPresentationSlot>> _slots;
  float _flyingTime = 0.5f;
  size_t _notifyCount = 0;
  std::vector<SlotInfo> _slotInfos;
  Vec3 _targetPosition{0};
  Action _animationEndCallback;
};

void RegisterPresentationProjectile();
