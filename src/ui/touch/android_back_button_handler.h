#pragma once

#include "engine/scene/component.h"

// The back key, Escape on a keyboard: during play it asks to leave the level, outside a level to leave the
// game. It closes no popup.
class AndroidBackButtonHandler : public Component {
 public:
  void OnFrame() override;
};
