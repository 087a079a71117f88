/*
 * Gives the city tests a fresh world: the constructor registers the templates, builds the scene,
 * then hands the city its catalogue and the citizens their state. The order matters, as both Init
 * calls go through pointers that the build step fills in.
 */
#pragma once

#include "city/citizens/characters_controller.h"
#include "city/city_scene.h"
#include "city/city_templates.h"
#include "city/controller/city_camera.h"
#include "city/objects/building_logic.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "city/world/city.h"
#include "city/world/navigation_system.h"
#include "city/world/road_builder.h"
#include "support/engine_test.h"

// An empty map with the shipped settings, without the controller or any service.
class CityWorldTest : public EngineTest {
 protected:
  static constexpr int kCottage = 1;
  static constexpr int kCastle = 14;  // Two cells by two.
  static constexpr int kFountain = 22;

  CityWorldTest() {
    RegisterCityTemplates();
    Node::Create("City", [this](Node& root) { world = CityBuilder::BuildCityWorld(root); });
    GetCity().Init(Catalogue());
    world.charactersController->Init(state, Settings().GetCitizenSettings(), Settings().gridSize);
  }

  static CityBuilder::Data::CitySettings& Settings() { return CityBuilder::Data::CitySettings::Get(); }
  static CityBuilder::Data::BuildingSettings& Catalogue() { return Settings().GetBuildingSettings(); }
  CityBuilder::City& GetCity() const { return *world.city; }

  // The id must be in the catalogue, as the lookup is dereferenced at once. The result is null
  // when the spot is refused, for instance when it is taken or off the grid.
  Ref<CityBuilder::IBuilding> Put(int id, int x, int z) {
    return GetCity().PlaceBuilding(*Catalogue().FindBuilding(id), {x, 0, z}, false);
  }
  void PutTownHall() { GetCity().PlaceBuildingUnchecked(Catalogue().Main(), {9, 0, 9}, false); }

  // Stands before world, so it is destroyed after it.
  CityBuilder::Data::CityState state;
  CityBuilder::CityWorld world;
};
