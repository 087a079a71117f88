/*
 * Picks the points citizens walk to: a random spot on a building's footprint, brought onto the
 * navigation mesh where that is near, or the position of a random piece of road.
 */
#include "city/citizens/destination_source.h"

#include "city/state/building_definition.h"
#include "city/world/road_builder.h"
#include "core/utils/list_extensions.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/node.h"

namespace CityBuilder {

Vec3 BuildingDestinationSource::NextPosition(Vec3 offset, float forceGridSize) const {
  constexpr float kSnapDistance = 0.75f;
  // Half the footprint, as the position is its middle: size 2 with cells 1.5 wide reaches 1.5
  // either way.
  const Vec3 reach =
      Vec3(_building->Definition().Size()) * (forceGridSize > 0 ? forceGridSize : _gridSize) / 2.f;
  const Vec3 within{rng::Range(-reach.x, reach.x), 0, rng::Range(-reach.z, reach.z)};
  const Vec3 point = _building->Position() + offset + within;
  return NavMesh::NearestPoint(point, kSnapDistance).value_or(point);
}

Vec3 RoadDestinationSource::NextPosition(Vec3 offset, float /*forceGridSize*/) const {
  const Ref<Road> road = ListExtensions::GetRandomObject(_roadBuilder->Roads());
  return road ? road->GetNode().Position() + offset : offset;
}

}  // namespace CityBuilder
