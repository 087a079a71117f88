#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"

class BuildingDefinition;

namespace CityBuilder {

class BuildingVisuals;
class MapReward;

// Anything that stands on the grid. Whatever implements it is an Object too.
class ICityEntity {
 public:
  virtual ~ICityEntity() = default;
  virtual void Destroy() = 0;
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
};

class ITree : public ICityEntity {
 public:
  // Tints it; white takes the tint off.
  virtual void IsGonnaBeRemoved(Color color) = 0;
};

class IBuilding : public ICityEntity {
 public:
  virtual const BuildingDefinition& Definition() const = 0;
  // The middle of the footprint.
  virtual Vec3 Position() const = 0;
  // Null while it is out of view.
  virtual Ref<BuildingVisuals> GetBuildingVisuals() const = 0;
};

using EntityList = std::vector<Ref<ICityEntity>>;

// A rectangle of cells, from the one with the smallest x and z.
struct Space {
  Vec3Int start{0};
  Vec3Int size{0};

  bool operator==(const Space&) const = default;
};

// One cell of the grid, and what stands on it. It owns none of that.
class Place {
 public:
  Place(int x, int z) : _cell(x, 0, z) {}

  int X() const { return _cell.x; }
  int Z() const { return _cell.z; }
  Vec3Int Cell() const { return _cell; }
  // In the order in which they came; one that has been destroyed since is null.
  const EntityList& Objects() const { return _objects; }
  Ref<IBuilding> Building() const { return _building; }

  bool IsFree() const { return _objects.empty(); }
  bool CanBuild() const { return !_building; }
  bool CanAddReward() const { return !_mapReward && !_building; }

  void Add(Ref<ICityEntity> entity);
  void Remove(const EntityList& entities);
  void DestroyAll();

 private:
  void Classify(Ref<ICityEntity> entity);

  Vec3Int _cell;
  EntityList _objects;
  Ref<IBuilding> _building;
  Ref<MapReward> _mapReward;
};

// The places are the city's, and last until it is initialised again.
using PlaceList = std::vector<Place*>;

}  // namespace CityBuilder
