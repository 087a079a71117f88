/*
 * Registers in one call the templates and screens from which the city's objects are made, from
 * houses, roads and citizens to overlays and reward icons. It has to run before the first of them
 * is asked for.
 */
#include "city/city_templates.h"

#include "city/art/building_model.h"
#include "city/art/effects.h"
#include "city/art/landscape.h"
#include "city/art/people.h"
#include "city/build/special_building_screen.h"
#include "city/build/tutorial_pointer.h"
#include "city/objects/tiles.h"
#include "city/overlays/arrow_helper.h"
#include "city/overlays/ui_overlay.h"
#include "city/rewards/map_reward_currency.h"
#include "city/stash/build_stash_button.h"
#include "engine/assets/templates.h"
#include "ui/screens/ui_system.h"

void RegisterCityTemplates() {
  using namespace CityBuilder;
  art::RegisterHouses();
  art::RegisterParks();
  art::RegisterLandmarks();
  art::RegisterRoadTemplates();
  art::RegisterTreeTemplates();
  art::RegisterCitizenTemplates();
  art::RegisterEffectTemplates();
  UiPackage::RegisterScreen<SpecialBuildingScreen>();
  templates::Register<BuildStashButton>(BuildStashButton::kTemplate);
  RegisterTutorialPages();
  templates::Register<ArrowHelperIcon>(ArrowHelperIcon::kTemplate);
  MapRewardCurrency::RegisterTemplates();
  // These three have their names written out here, so a renamed one must be changed wherever it is
  // requested as well.
  templates::Register<Tile>("City/Tile");
  templates::Register<CloudTile>("City/CloudTile");
  templates::Register<UI::CharacterOverlay>("City/CharacterOverlay");
}
