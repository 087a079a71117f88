/*
 * Builds the node tree of the city and, before that, can warm up the models a saved town will
 * need. BuildCityWorld creates the components in the order of their dependencies and returns
 * references to them; BuildCityScene hands that result to the controller. PrepareSavedTown reads
 * the save on its own, without touching a running town, and turns what it finds into small steps
 * spread over frames.
 */
#include "city/city_scene.h"

#include "city/art/building_model.h"
#include "city/art/landscape.h"
#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/overlays/emojis_controller.h"
#include "city/state/building_definition.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "city/world/city.h"
#include "city/world/navigation_system.h"
#include "city/world/road_builder.h"
#include "core/utils/layers.h"
#include "engine/async/waits.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/system/prefs.h"

namespace CityBuilder {

// The order matters, as a component takes the earlier ones in its constructor: the city needs the
// camera, the roads need the city, and the citizens need city, roads and emojis.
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
  // The world is an argument of Add, so it is complete before the controller is constructed.
  root.AddChild("City", [](Node& node) { node.Add<CityController>(BuildCityWorld(node)); });
}

namespace {

// The templates of the town hall and of the buildings of the saved town. A damaged save lists none: the
// town's own load tells of it.
std::vector<std::string> SavedTownTemplates() {
  const Data::BuildingSettings& settings = Data::CitySettings::Get().GetBuildingSettings();
  std::vector<std::string> keys{settings.Main().BuildingAsset()};
  Data::CityState state;
  try {
    // A missing save reads as an empty object, not as a damaged one.
    records::Read(Json::Parse(prefs::GetString(Data::CityState::kSaveKey, "{}")), state);
  } catch (const DataError&) {
    return keys;
  }
  for (const Data::BuildingState& building : state.Buildings()) {
    const auto* definition = settings.FindBuilding(building.id);
    // An id that the catalogue no longer knows is skipped, and an asset is listed once however
    // many buildings use it.
    if (definition && std::ranges::find(keys, definition->BuildingAsset()) == keys.end())
      keys.push_back(definition->BuildingAsset());
  }
  return keys;
}

}  // namespace

Task<> PrepareSavedTown() {
  // Without drawing nobody sees a frame, and the town is built at once, in the same frame on every run.
  if (!render::Draws()) co_return;
  constexpr auto kPerFrame = std::chrono::milliseconds(2);
  std::vector<std::function<void()>> steps{art::PrepareLandscape};
  for (std::string& key : SavedTownTemplates()) {
    // The step owns its key, since the list it came from is gone once the loop ends.
    steps.emplace_back([key = std::move(key)] { art::PrepareBuilding(key); });
  }
  size_t next = 0;
  co_await SpreadOverFrames(
      [&steps, &next] {
        // One step a call, the result telling whether more are left: with four steps the first
        // three calls return true and the fourth false. Both captured locals live on in the
        // coroutine while it waits.
        if (next < steps.size()) steps[next++]();
        return next < steps.size();
      },
      kPerFrame);
}

}  // namespace CityBuilder
