#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

// Replaces the loaded scenes by another, a frame after it starts.
class SceneLoader : public Component {
 public:
  std::string SceneToLoad;

  void OnStarted() override;
};

// Puts up the loading bar, and makes the objects that the rest of the start-up counts on.
class AddressablesLoaderOnStart : public Component {
 public:
  // Keys of templates.
  explicit AddressablesLoaderOnStart(std::vector<std::string> addressablesToLoad = {})
      : _addressablesToLoad(std::move(addressablesToLoad)) {}

  void OnStarted() override;

 private:
  std::vector<std::string> _addressablesToLoad;
};
