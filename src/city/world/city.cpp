/*
 * Fills the grid with buildings, clouds, trees and map rewards, and empties it again. Build makes
 * the root nodes, then Init the cells, the factory and the forest; the placing calls use these
 * without a null check, so both must have run, in that order. Buildings, clouds and rewards are
 * registered on their cells through PlaceObject, which is how clearing and cloud hiding find them
 * later.
 */
#include "city/world/city.h"

#include "city/controller/city_camera.h"
#include "city/objects/building_logic.h"
#include "city/objects/building_visuals.h"
#include "city/objects/tiles.h"
#include "city/rewards/map_reward.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "city/world/decor.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "level/effects/haptic_manager.h"
#include "publisher/ads/ad.h"

namespace CityBuilder {

City::City(Ref<CityCamera> camera) : _settings(Data::CitySettings::Get()), _cityCamera(camera) {}

// Defined here because the header only declares the types that the unique_ptr members delete.
City::~City() = default;

void City::Build(Node& root) {
  _treesRoot = root.AddChild("Trees");
  _housesRoot = root.AddChild("Houses");
  _charactersRoot = root.AddChild("Characters");
  _cloudsRoot = root.AddChild("Clouds");
}

void City::OnCreated() {
  Own(GraphicStyle::Subscribe([this](const GraphicStyle& style) {
    if (_forest) _forest->UpdateTrees(style);
  }));
}

void City::Init(const Data::BuildingSettings& buildingSettings) {
  BreadcrumbsLogger::Log("City::Init");
  // The old cells lead to the objects on them, so they are emptied before the list is replaced.
  // Place pointers from before an Init dangle after it.
  CleanUp();
  _buildingSettings = &buildingSettings;
  _places.clear();
  for (int x = 0; x < _settings.size; ++x) {
    // Cell (x, z) lands at index x * size + z: with 20 cells to a side, (3, 5) is at 65.
    for (int z = 0; z < _settings.size; ++z) _places.push_back(std::make_unique<Place>(x, z));
  }
  _buildingFactory = std::make_unique<BuildingFactory>(_housesRoot);
  _forest = std::make_unique<Forest>(*this);
  AD::OpenBanner();
}

void City::CleanUp() {
  for (const auto& place : _places) place->DestroyAll();
  for (const auto& cloud : _clouds) cloud->Destroy();
  _clouds.clear();
  _buildings.clear();
  _forest.reset();
  if (_buildingFactory) _buildingFactory->DeInit();
}

BuildingLogic& City::CreateBuilding(const BuildingDefinition& definition, Vec3Int start) {
  const Vec3 center = GetCenter(start, definition.Size());
  // Each building has its own allocation, so the reference outlives the growth of the vector.
  BuildingLogic& building = *_buildings.emplace_back(
      std::make_unique<BuildingLogic>(*_buildingFactory, definition, center, _settings.gridSize));
  PlaceObject(building, center, definition.Size());
  // The town hall is known by address, so a copy of its definition would not count.
  if (&definition == &_buildingSettings->Main()) _townHall = building;
  return building;
}

Ref<IBuilding> City::PlaceBuilding(const BuildingDefinition& definition, Vec3Int start, bool animated) {
  BreadcrumbsLogger::Log("City:: PlaceBuilding");
  if (!IsBuildSpace(start, definition.Size())) return nullptr;
  return PlaceBuildingUnchecked(definition, start, animated);
}

Ref<IBuilding> City::PlaceBuildingUnchecked(const BuildingDefinition& definition, Vec3Int start,
                                            bool animated) {
  BuildingLogic& building = CreateBuilding(definition, start);
  if (!animated) return building;
  if (const Ref<BuildingVisuals> visuals = building.SpawnBuilding()) {
    visuals->AnimatorController().Place(_settings.buildingSpawnFx);
  }
  if (const auto haptics = Orvalis::ServiceLocator::TryGetService<HapticManager>()) {
    haptics->ApplyHaptic(HapticManager::HapticDuration::PlacingBuilding);
  }
  HideCloudsIfNeeded(start, definition.Size() + static_cast<int>(_settings.treesCloudsDistanceOfffset));
  return building;
}

bool City::GenerateBuildings(std::vector<Data::BuildingState>& states) {
  bool replacedAny = false;
  for (Data::BuildingState& state : states) {
    const BuildingDefinition* definition = _buildingSettings->FindBuilding(state.id);
    if (!definition) {
      definition = _buildingSettings->FindRandomBasicBuilding();
      if (!definition) continue;
      // The new id goes back into the caller's state; unless that is saved, the next load picks a
      // replacement again.
      state.id = definition->ID();
      replacedAny = true;
    }
    PlaceBuildingUnchecked(*definition, {state.x, 0, state.z}, false);
  }
  return replacedAny;
}

Ref<BuildingVisuals> City::LoadBuildingVisuals(const BuildingDefinition& definition) {
  return _buildingFactory->GetBuilding(definition);
}

void City::GenerateTrees(const PlaceList& buildPlaces) { _forest->Generate(buildPlaces); }

void City::AddClouds(const PlaceList& buildPlaces) {
  const Vec3Int box(CloudTile::SpawnBoxSize());
  for (const auto& place : _places) {
    const Vec3Int cell = place->Cell();
    if (!IsBuildSpace(cell, box)) continue;
    // The limit itself is too near: at 3, a cell exactly 3 away gets no cloud.
    if (GetClosestSpace(cell, buildPlaces) <= _settings.treesCloudsDistanceOfffset) continue;
    if (rng::Value() >= _settings.cloudsRate) continue;
    const Vec3 center = GetCenter(cell, box);
    const Ref<Node> node = Instantiate(_settings.cloudTile, _cloudsRoot);
    node->SetPosition(center + node->LocalPosition());
    PlaceObject(*_clouds.emplace_back(std::make_unique<Cloud>(node)), center, box);
  }
}

void City::HideCloudsIfNeeded(Vec3Int start, Vec3Int size) {
  for (const Place* place : GetBuildPlaces(start, size)) {
    for (const Ref<ICityEntity>& entity : place->Objects()) {
      // Hidden, not destroyed: the cloud stays in _clouds until CleanUp. Touching one cell of its
      // box hides the whole cloud.
      if (entity.As<Cloud>()) entity->SetActive(false);
    }
  }
}

Ref<MapReward> City::PlaceMapReward(std::string_view templateKey, Vec3Int pivot) {
  const Ref<MapReward> reward = Instantiate<MapReward>(templateKey, _housesRoot);
  if (!reward) return nullptr;
  const Vec3Int size = reward->Size();
  // Clouds are hidden before the clearing takes them off the grid, since they are found through
  // their cells. The reward is registered last, or the clearing would destroy it too.
  HideCloudsIfNeeded(pivot, size);
  ClearSpace(pivot, size);
  reward->GetNode().SetPosition(GetCenter(pivot, size));
  reward->PivotTile = pivot;
  PlaceObject(reward, GetCenter(pivot, size), size);
  return reward;
}

void City::DestroyObjects(const EntityList& entities) {
  for (const Ref<ICityEntity>& entity : entities) {
    if (!entity || entity.As<Cloud>()) continue;
    entity->Destroy();
    if (const Ref<FakeTree> tree = entity.As<FakeTree>()) _forest->Remove(*tree);
    // This frees a building, so it comes after the other uses of the entity. For anything else it
    // matches nothing.
    std::erase_if(_buildings, [&entity](const auto& building) { return building.get() == entity.Get(); });
  }
}

void City::OnLateFrame() {
  if (_forest && _treesRoot->IsActive()) _forest->Draw(VisibleCells());
}

// The cells under the camera's view, as far as it watches, and a margin for the trees that reach into it.
Space City::VisibleCells() const {
  const Vec2 screen = display::Size();
  const Vec2 beyond = screen * _cityCamera->GetCamera().WatchedReach();
  const Vec2 first = -beyond;
  const Vec2 last = screen + beyond;
  const Vec3 center = _cityCamera->GroundCenter();
  Vec3 reach(0);
  for (const Vec2& corner : {first, Vec2(last.x, first.y), Vec2(first.x, last.y), last}) {
    // The largest distance on each axis serves both sides: corners at -3 and 5 from the centre
    // give a reach of 5 each way. A corner that misses the ground counts as the world's origin.
    reach = glm::max(reach, glm::abs(_cityCamera->GroundCast(corner).value_or(Vec3(0)) - center));
  }
  reach += _settings.gridSize;
  // The end is excluded, so it may equal the grid's size; one less would lose the last row. Low 3
  // and high 9 give the six cells 3 to 8, and a view wholly off the grid gives none.
  const Vec3Int low = glm::clamp(GetGrid(center - reach), 0, _settings.size);
  const Vec3Int high = glm::clamp(GetGrid(center + reach), 0, _settings.size);
  return {low, high - low};
}

}  // namespace CityBuilder
