#pragma once

#include <functional>

#include "city/world/place.h"
#include "engine/async/event.h"
#include "engine/scene/node.h"

namespace CityBuilder {

// Something to be won that stands on the grid outside the built area. Its owner destroys it, never the grid.
class MapReward : public Component, public ICityEntity {
 public:
  // Must call `finish` exactly once: the city waits for it.
  using ReachAction = std::function<void(Ref<MapReward> reward, Action finish)>;

  void Init(ReachAction onReach) { _onReach = std::move(onReach); }
  void OnReach(Action finish);
  // Lifts it to that height, out of the way of a building's preview.
  virtual void TileAnimation(float height);

  Vec3Int Size() const { return _size; }
  // Otherwise it is reached as soon as a cell beside it is emptied.
  bool UnlockWhenBuildingIsOnSamePlace() const { return _unlockWhenBuildingIsOnSamePlace; }

  void Destroy() override {}
  void SetActive(bool /*active*/) override {}
  bool IsActive() const override { return false; }

  // The cell of its footprint with the smallest x and z.
  Vec3Int PivotTile{0};

 protected:
  // Set in the template.
  Vec3Int _size{1, 0, 1};
  bool _unlockWhenBuildingIsOnSamePlace = false;
  Ref<Node> _squareSprite;  // Marks the ground while it rests there.

 private:
  ReachAction _onReach;
};

}  // namespace CityBuilder
