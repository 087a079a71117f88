#pragma once

#include <map>
#include <memory>
#include <vector>

#include "city/world/place.h"

class CullingGroup;
class Node;

namespace CityBuilder {

// The models of one building that are not in use, parked out of sight.
class BuildingPool {
 public:
  BuildingPool(const BuildingDefinition& definition, Ref<Node> root) : _definition(definition), _root(root) {}

  // Null if the model has no template.
  Ref<BuildingVisuals> GetBuilding();
  void FreeBuilding(Ref<BuildingVisuals> visuals);
  void Dispose();

 private:
  const BuildingDefinition& _definition;
  Ref<Node> _root;
  std::vector<Ref<BuildingVisuals>> _freeBuildings;
};

// Hands out the models of buildings, from a pool for each id.
class BuildingFactory {
 public:
  explicit BuildingFactory(Ref<Node> root) : _root(root) {}

  Ref<BuildingVisuals> GetBuilding(const BuildingDefinition& definition);
  void FreeBuilding(int id, Ref<BuildingVisuals> visuals);
  void DeInit();

 private:
  Ref<Node> _root;
  std::map<int, BuildingPool> _pools;
};

// A placed building. It has a model only while the main camera sees it; the town hall always has.
class BuildingLogic : public Object, public IBuilding {
 public:
  static constexpr int TownHallId = 999;

  // The factory must outlive it.
  BuildingLogic(BuildingFactory& factory, const BuildingDefinition& definition, Vec3 position,
                float gridSize);
  ~BuildingLogic() override;

  // Gives it its model now, seen or not.
  Ref<BuildingVisuals> SpawnBuilding();

  const BuildingDefinition& Definition() const override { return _definition; }
  Vec3 Position() const override { return _position; }
  Ref<BuildingVisuals> GetBuildingVisuals() const override { return _buildingVisuals; }
  void Destroy() override;
  void SetActive(bool active) override;
  bool IsActive() const override { return bool(_buildingVisuals); }

 private:
  void OnVisibilityChanged(bool visible);

  BuildingFactory& _factory;
  const BuildingDefinition& _definition;
  Vec3 _position;
  Ref<BuildingVisuals> _buildingVisuals;
  std::unique_ptr<CullingGroup> _culling;
};

}  // namespace CityBuilder
