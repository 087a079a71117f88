#pragma once

#include <string>

#include "engine/scene/component.h"

// Replaces the loaded scenes by another, a frame after it starts.
class SceneLoader : public Component {
 public:
  std::string SceneToLoad;

  void OnStarted() override;
};
