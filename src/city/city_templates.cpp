#include "city/city_templates.h"

#include "city/art/building_model.h"
#include "city/art/effects.h"
#include "city/art/landscape.h"
#include "city/art/people.h"
#include "city/build/special_building_screen.h"
#include "city/build/tutorial_pointer.h"
#include "city/features/catch_thief/catch_the_thief_screens.h"
#include "city/features/idle_reward/idle_reward.h"
#include "city/features/idle_reward/idle_reward_feature.h"
#include "city/features/pets/pets_feature.h"
#include "city/features/rescue/rescue_citizen_place.h"
#include "city/features/rescue/rescue_stick_men_feature.h"
#include "city/objects/tiles.h"
#include "city/overlays/arrow_helper.h"
#include "city/overlays/ui_overlay.h"
#include "city/rewards/map_reward_currency.h"
#include "city/stash/build_stash_button.h"
#include "engine/assets/templates.h"
#include "features/bonus_fruit/bonus_fruit_screens.h"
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
  UiPackage::RegisterScreen<CatchTheThiefPresentationScreen>();
  UiPackage::RegisterScreen<CatchTheThiefPresentationScreenPets>();
  UiPackage::RegisterScreen<ThiefCaughtScreen>();
  UiPackage::RegisterScreen<ThiefCaughtScreenPets>();
  RegisterPetsScreens();
  UiPackage::RegisterScreen<RescueStickMenTuto>();
  RegisterRescueCampTemplate();
  templates::Register<BuildStashButton>(BuildStashButton::kTemplate);
  RegisterTutorialPages();
  templates::Register<ArrowHelperIcon>(ArrowHelperIcon::kTemplate);
  MapRewardCurrency::RegisterTemplates();
  templates::Register<Tile>("City/Tile");
  templates::Register<CloudTile>("City/CloudTile");
  templates::Register<UI::CharacterOverlay>("City/CharacterOverlay");
  templates::Register<UI::IdleReward>(IdleRewardFeature::kTemplate);
  BonusFruitLevels::RegisterBonusFruitTemplates();
}
