#pragma once

#include "city/world/place.h"
#include "engine/scene/component.h"

namespace CityBuilder {

// Switched off: reaching and lifting it.
// Something to be won that stands on the grid outside the built area.
class MapReward : public Component, public ICityEntity {
 public:
  Vec3Int Size() const { return _size; }

  void Destroy() override {}
  void SetActive(bool /*active*/) override {}
  bool IsActive() const override { return false; }

  Vec3Int PivotTile{0};

 private:
  Vec3Int _size{1, 0, 1};
};

}  // namespace CityBuilder
