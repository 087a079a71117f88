/*
 * Builds the navigation mesh on activation and rebuilds it on request, doing nothing while
 * inactive.
 */
#include "city/world/navigation_system.h"

#include "engine/navigation/nav_source.h"
#include "engine/scene/node.h"

namespace CityBuilder {

void NavigationSystem::OnActivated() {
  _navMesh.emplace();
  UpdateNavMesh(false);
}

void NavigationSystem::UpdateNavMesh(bool asyncUpdate) {
  if (!_navMesh) return;
  if (asyncUpdate) {
    _navMesh->BuildOverFrames(NavSource::Collect(), QuantizedBounds());
  } else {
    _navMesh->Build(NavSource::Collect(), QuantizedBounds());
  }
}

Bounds NavigationSystem::QuantizedBounds() const {
  // In steps of 8 on x, a node at 13 gives floor(1.625) * 8 = 8.
  return {Quantize(GetNode().Position(), _size * 0.1f), _size / 2.f};
}

}  // namespace CityBuilder
