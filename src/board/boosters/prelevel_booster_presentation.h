#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

// Flies the selected boosters into the launcher before play.
// Switched off: the screen has no template, and nothing flies.
class PrelevelBoosterPresentation : public UiPackage::UiScreen {
 public:
  struct SlotInfo {
    ::Sprite Sprite;
    Action Callback;  // When it lands; may be empty.
  };

  void Init(std::vector<SlotInfo> /*infos*/, Vec3 /*target*/, Action end) { CallIfSet(end); }
};
