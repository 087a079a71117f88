/*
 * Hands a reached reward to its callback, or finishes at once without one, so that the caller's
 * wait still ends.
 */
#include "city/rewards/map_reward.h"

#include "engine/engine.h"

namespace CityBuilder {

void MapReward::OnReach(Action finish) {
  if (!_onReach) return finish();
  _onReach(this, std::move(finish));
}

void MapReward::TileAnimation(float height) {
  const Vec3 position = GetNode().Position();
  GetNode().SetPosition({position.x, height, position.z});
  if (_squareSprite) _squareSprite->SetActive(height == 0);
}

}  // namespace CityBuilder
