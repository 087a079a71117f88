#pragma once

#include "ui/screens/ui_screen.h"

class BuildingDefinition;
class Image;
class Label;

namespace UiPackage {
class UiButton;
}

// Announces a special building that the player has won.
class SpecialBuildingScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // The callback runs once the screen has closed.
  void Init(const BuildingDefinition& buildingDefinition, Action buttonCallback);

 private:
  Ref<Image> _buildingIcon;
  Ref<Label> _buildingLabel;
  Ref<UiPackage::UiButton> _closeButton;
};
