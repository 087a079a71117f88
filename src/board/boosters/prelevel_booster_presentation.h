#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Image;

// Flies the selected boosters into the launcher before play.
class PrelevelBoosterPresentation : public UiPackage::UiScreen {
 public:
  struct SlotInfo {
    ::Sprite Sprite;
    Action Callback;  // When it lands; may be empty.
  };

  void Build(Node& root);
  // One to four of them. `end` runs when the last has landed.
  void Init(std::vector<SlotInfo> infos, Vec3 target, Action end);

 private:
  void SlotToPipe(size_t index);
  void OnBoosterArrive();

  std::vector<Ref<Image>> _slots;
  std::vector<SlotInfo> _slotInfos;
  size_t _notifyCount = 0;
  Vec3 _targetPosition{0};
  Action _animationEndCallback;
};
