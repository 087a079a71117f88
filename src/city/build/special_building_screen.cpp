/*
 * Fills the popup that announces a won building. Build makes the widgets and keeps the picture,
 * the label and the button; Init then sets them for one building, so Build has to come first.
 */
#include "city/build/special_building_screen.h"

#include "city/state/building_definition.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

void SpecialBuildingScreen::Build(Node& root) {
  const look::PopupParts popup = look::Popup(root, "ID_SPECIAL_BUILDING_OBTAINED");
  // Leaves the button below as the popup's own way out, so that closing goes through the callback
  // given to Init.
  popup.close.Hidden();
  const look::Widget picture = look::Icon(popup.body, "", 520);
  _buildingIcon = picture;
  look::Rays(picture);
  _buildingLabel = look::Heading(popup.body, "");
  _closeButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
}

void SpecialBuildingScreen::Init(const BuildingDefinition& buildingDefinition, Action buttonCallback) {
  _buildingIcon->SetSprite(buildingDefinition.SpriteAsset());
  _buildingLabel->SetTerm(buildingDefinition.BuildingKeyName());
  _closeButton->Init(
      [buttonCallback] { UiPackage::UiSystem::CloseScreen<SpecialBuildingScreen>(buttonCallback); });
  SoundsSystem::Play("meta_building_unlock");
  AD::DelayOpenPlaque(ADName::extra_win, 1);
}
