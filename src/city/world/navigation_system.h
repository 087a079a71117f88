#pragma once

#include <optional>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace CityBuilder {

// Owns the mesh that the citizens walk on, for as long as it is live.
class NavigationSystem : public Component {
 public:
  // From every NavSource that there is now: at once, or over the next frames.
  void UpdateNavMesh(bool asyncUpdate);
  bool IsBuilding() const { return _navMesh && _navMesh->IsBuilding(); }
  // Its middle snaps to tenths of its size, so that a small move rebuilds nothing.
  Bounds QuantizedBounds() const;
  static Vec3 Quantize(Vec3 v, Vec3 quant) { return quant * glm::floor(v / quant); }

  void OnActivated() override;
  void OnDeactivated() override { _navMesh.reset(); }

 private:
  Vec3 _size{80, 20, 80};
  std::optional<NavMesh> _navMesh;
};

}  // namespace CityBuilder
