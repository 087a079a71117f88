#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "city/world/place.h"
#include "engine/scene/component.h"

namespace CityBuilder {

namespace Data {
class BuildingSettings;
struct BuildingState;
class CitySettings;
}  // namespace Data

class BuildingFactory;
class BuildingLogic;
class CityCamera;
class Cloud;
class Forest;

// Where a new building may go, and the cells of all those spaces.
struct BuildSpaces {
  std::vector<Space> spaces;
  PlaceList places;
};

// The map: a square grid centred on the origin, with the buildings, trees and clouds on it. Cells and sizes
// use x and z. Lists of places hold no cell twice and none outside the grid.
class City : public Component {
 public:
  explicit City(Ref<CityCamera> camera);
  ~City() override;
  void Build(Node& root);

  void Init(const Data::BuildingSettings& buildingSettings);
  void CleanUp();

  const Data::CitySettings& Settings() const { return _settings; }
  CityCamera& CameraController() const { return *_cityCamera; }
  Node& TreesRoot() const { return *_treesRoot; }
  Node& HousesRoot() const { return *_housesRoot; }
  Node& CharactersRoot() const { return *_charactersRoot; }
  Node& CloudsRoot() const { return *_cloudsRoot; }
  Ref<BuildingLogic> TownHall() const { return _townHall; }
  // In placing order, the town hall first.
  const std::vector<std::unique_ptr<BuildingLogic>>& Buildings() const { return _buildings; }

  // Null unless the footprint is a build space.
  Ref<IBuilding> PlaceBuilding(const BuildingDefinition& definition, Vec3Int start, bool animated);
  Ref<IBuilding> PlaceBuildingUnchecked(const BuildingDefinition& definition, Vec3Int start, bool animated);
  // True if an unknown id was replaced by that of a basic building.
  bool GenerateBuildings(std::vector<Data::BuildingState>& states);
  // A model that belongs to no building; the caller destroys it.
  Ref<BuildingVisuals> LoadBuildingVisuals(const BuildingDefinition& definition);
  // On every free cell that is not one of `buildPlaces`.
  void GenerateTrees(const PlaceList& buildPlaces);
  void AddClouds(const PlaceList& buildPlaces);
  void HideCloudsIfNeeded(Vec3Int start, Vec3Int size);
  // Makes the template, whose root has a MapReward, on cells that it clears first.
  Ref<MapReward> PlaceMapReward(std::string_view templateKey, Vec3Int pivot);

  // The cell under a point; it may lie outside the grid.
  Vec3Int GetGrid(Vec3 world) const;
  Vec3 GetWorldPosition(Vec3Int cell) const;
  Vec3 GetCenter(Vec3Int start, Vec3Int size) const;
  Vec3 GetCenter(const Space& space) const { return GetCenter(space.start, space.size); }
  Vec3Int GetCenterTile() const;
  // Null outside the grid.
  Place* GetPlace(Vec3Int cell) const;
  Place* GetPlace(Vec3 world) const { return GetPlace(GetGrid(world)); }

  bool IsValidGrid(Vec3Int cell) const;
  bool IsValidSpace(Vec3Int start, Vec3Int size) const;
  // Inside the grid and without a building; without anything at all.
  bool IsBuildSpace(Vec3Int start, Vec3Int size) const;
  bool IsFreeSpace(Vec3Int start, Vec3Int size = {1, 0, 1}) const;
  // Whether a cell along one of the footprint's sides is free.
  bool IsSpaceUnlock(Vec3Int center, Vec3Int size) const;

  PlaceList GetBuildPlaces(Vec3Int start, Vec3Int size) const;
  // Every space of that size that shares an edge with a building.
  BuildSpaces GetBuildSpaces(Vec3Int size) const;
  // The cells without a building that touch one, at a corner too.
  PlaceList GetPlacesAroundBuildings() const;
  // The footprint grown by a cell on each side, whatever stands there.
  PlaceList GetPlacesAroundBuilding(const IBuilding& building) const;
  PlaceList GetPlacesAroundBuilding(Vec3Int size, Vec3 center) const;
  // The cells without a building in the three by three block around each place.
  PlaceList GetPlacesAroundPlace(const PlaceList& places) const;
  // The active trees on those.
  std::vector<Ref<ITree>> GetTreePlacesAroundBuildings(const PlaceList& places) const;
  // The distance in cells to the nearest of the places that has no building.
  static float GetClosestSpace(Vec3 cell, const PlaceList& places);
  PlaceList GetRewardPlaces(int distance) const;

  void PlaceObject(Ref<ICityEntity> entity, Vec3 center, Vec3Int size);
  // Takes what stands there off the grid, and destroys all of it but the clouds.
  void ClearPlaces(const PlaceList& toClear, bool excludeBuilding);
  void ClearSpace(Vec3Int start, Vec3Int size) { ClearPlaces(GetBuildPlaces(start, size), false); }

  void OnCreated() override;
  void OnLateFrame() override;
  void OnDestroyed() override { CleanUp(); }

 private:
  BuildingLogic& CreateBuilding(const BuildingDefinition& definition, Vec3Int start);
  void DestroyObjects(const EntityList& entities);
  Vec3Int StartOf(Vec3 center, Vec3Int size) const { return GetGrid(center) - size / 2; }
  Space VisibleCells() const;

  const Data::CitySettings& _settings;
  const Data::BuildingSettings* _buildingSettings = nullptr;
  Ref<CityCamera> _cityCamera;
  Ref<Node> _treesRoot;
  Ref<Node> _housesRoot;
  Ref<Node> _charactersRoot;
  Ref<Node> _cloudsRoot;
  std::vector<std::unique_ptr<Place>> _places;  // By x, then z.
  std::unique_ptr<BuildingFactory> _buildingFactory;
  std::vector<std::unique_ptr<BuildingLogic>> _buildings;
  Ref<BuildingLogic> _townHall;
  std::unique_ptr<Forest> _forest;
  std::vector<std::unique_ptr<Cloud>> _clouds;
};

}  // namespace CityBuilder
