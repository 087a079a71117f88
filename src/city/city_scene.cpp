#include "city/city_scene.h"

#include "city/art/landscape.h"
#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/overlays/emojis_controller.h"
#include "city/world/city.h"
#include "city/world/navigation_system.h"
#include "city/world/road_builder.h"
#include "core/utils/layers.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace CityBuilder {

CityWorld BuildCityWorld(Node& root) {
  root.SetLayer(Layers::CITY_INT);
  CityWorld world;
  root.AddChild("Camera", [&](Node& node) {
    world.camera = node.Add<CityCamera>();
    world.camera->Build(node);
  });
  root.AddChild("Map", [&](Node& node) {
    world.city = node.Add<City>(world.camera);
    world.city->Build(node);
  });
  art::AddIsland(root);
  world.roadBuilder = root.AddChild("Roads").Add<RoadBuilder>(world.city);
  world.navigation = root.AddChild("Navigation").Add<NavigationSystem>();
  world.emojisController = root.AddChild("Emojis").Add<EmojisController>(world.camera);
  world.charactersController =
      root.AddChild("Citizens")
          .Add<CharactersController>(world.city, world.roadBuilder, world.emojisController);
  return world;
}

void BuildCityScene(Node& root) {
  root.AddChild("City", [](Node& node) { node.Add<CityController>(BuildCityWorld(node)); });
}

}  // namespace CityBuilder
