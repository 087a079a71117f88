#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace CityBuilder {

class IBuilding;
class RoadBuilder;

// Tells a citizen where to walk next.
class IDestinationSource {
 public:
  virtual ~IDestinationSource() = default;
  // A `forceGridSize` above 0 takes the place of the source's own.
  virtual Vec3 NextPosition(Vec3 offset, float forceGridSize) const = 0;
};
using DestinationSource = std::shared_ptr<const IDestinationSource>;

// Points on a building's footprint, as if its cells were `gridSize` wide.
class BuildingDestinationSource : public IDestinationSource {
 public:
  BuildingDestinationSource(Ref<IBuilding> building, float gridSize)
      : _building(building), _gridSize(gridSize) {}
  Vec3 NextPosition(Vec3 offset, float forceGridSize) const override;

 private:
  Ref<IBuilding> _building;
  float _gridSize;
};

// Any piece of road; the middle of the map while there is none.
class RoadDestinationSource : public IDestinationSource {
 public:
  explicit RoadDestinationSource(Ref<RoadBuilder> roadBuilder) : _roadBuilder(roadBuilder) {}
  Vec3 NextPosition(Vec3 offset, float forceGridSize) const override;

 private:
  Ref<RoadBuilder> _roadBuilder;
};

}  // namespace CityBuilder
