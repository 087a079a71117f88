/*
 * Gives placed buildings their models only while they are in view, and reuses the models. A
 * BuildingLogic watches a sphere around its place; when that comes into view it takes a model from
 * the factory, and when it leaves it gives the model back. The factory keeps one pool for each
 * definition id, and a pool creates a model only when it has no free one.
 */
#include "city/objects/building_logic.h"

#include "city/objects/building_visuals.h"
#include "city/state/building_definition.h"
#include "engine/engine.h"
#include "engine/render/culling_group.h"

namespace CityBuilder {
namespace {

constexpr Vec3 kParkingPlace{100000, 0, 100000};
// The radius that is watched, as a share of the footprint's longer side.
constexpr float ContentMultiplier = 0.8f;

}  // namespace

// A reused model is not initialised again and still stands at the parking place, so the caller has
// to position it, as SpawnBuilding does.
Ref<BuildingVisuals> BuildingPool::GetBuilding() {
  if (!_freeBuildings.empty()) {
    const Ref<BuildingVisuals> visuals = _freeBuildings.back();
    _freeBuildings.pop_back();
    visuals->SetVisible(true);
    return visuals;
  }
  const Ref<BuildingVisuals> visuals = Instantiate<BuildingVisuals>(_definition.BuildingAsset(), _root);
  if (visuals) visuals->Init();
  return visuals;
}

void BuildingPool::FreeBuilding(Ref<BuildingVisuals> visuals) {
  // A model freed twice would be in the list twice and could then be handed to two buildings.
  if (std::ranges::find(_freeBuildings, visuals) != _freeBuildings.end()) return;
  _freeBuildings.push_back(visuals);
  visuals->GetNode().SetPosition(kParkingPlace);
  visuals->SetVisible(false);
}

void BuildingPool::Dispose() {
  for (const Ref<BuildingVisuals>& visuals : std::exchange(_freeBuildings, {})) {
    if (visuals) visuals->Destroy();
  }
}

Ref<BuildingVisuals> BuildingFactory::GetBuilding(const BuildingDefinition& definition) {
  // The pool is made at the first request for an id and keeps a reference to that definition,
  // which therefore has to outlive the pool.
  return _pools.try_emplace(definition.ID(), definition, _root).first->second.GetBuilding();
}

void BuildingFactory::FreeBuilding(int id, Ref<BuildingVisuals> visuals) {
  if (const auto pool = _pools.find(id); pool != _pools.end()) pool->second.FreeBuilding(visuals);
}

void BuildingFactory::DeInit() {
  for (auto& [id, pool] : _pools) pool.Dispose();
  _pools.clear();
}

BuildingLogic::BuildingLogic(BuildingFactory& factory, const BuildingDefinition& definition, Vec3 position,
                             float gridSize)
    : _factory(factory), _definition(definition), _position(position) {
  // The town hall gets no culling group, so no visibility change ever takes its model away.
  if (definition.ID() == TownHallId) {
    SpawnBuilding();
    return;
  }
  // A footprint of 4 by 6 cells with a grid size of 2 gives 6 * 2 * 0.8 = 9.6.
  const float radius = std::max(definition.Size().x, definition.Size().z) * gridSize * ContentMultiplier;
  _culling = std::make_unique<CullingGroup>(nullptr, position, radius,
                                            [this](bool visible) { OnVisibilityChanged(visible); });
}

// Defined here because the header only forward-declares CullingGroup, and unique_ptr needs the
// whole type to delete it.
BuildingLogic::~BuildingLogic() = default;

Ref<BuildingVisuals> BuildingLogic::SpawnBuilding() {
  if (_buildingVisuals) return _buildingVisuals;
  _buildingVisuals = _factory.GetBuilding(_definition);
  if (_buildingVisuals) _buildingVisuals->GetNode().SetPosition(_position);
  return _buildingVisuals;
}

void BuildingLogic::OnVisibilityChanged(bool visible) {
  if (visible) {
    SpawnBuilding();
  } else if (_buildingVisuals) {
    _factory.FreeBuilding(_definition.ID(), std::exchange(_buildingVisuals, nullptr));
  }
}

// The model is destroyed, not returned to the pool. Dropping the culling group ends the callbacks
// that would spawn a new one.
void BuildingLogic::Destroy() {
  if (_buildingVisuals) std::exchange(_buildingVisuals, nullptr)->Destroy();
  _culling.reset();
}

void BuildingLogic::SetActive(bool active) {
  if (_buildingVisuals) _buildingVisuals->SetActive(active);
}

}  // namespace CityBuilder
