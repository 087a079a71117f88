/*
 * Places rewards around the city and hands them out once the city has reached them. A definition
 * gives either a fixed offset or a rule that searches along a direction; AddReward checks the
 * spot, places the reward and keeps it in a list. UnlockRewardsRoutine later takes the reached
 * ones off that list, one at a time.
 */
#include "city/rewards/map_rewards.h"

#include "city/world/city.h"
#include "engine/engine.h"

namespace CityBuilder {

namespace {

Vec2 OnGround(Vec3Int cell) { return {cell.x, cell.z}; }

float AngleBetween(Vec2 a, Vec2 b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp; a zero
  // vector counts as angle 0.
  return lengths < 1e-15f ? 0 : std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f));
}

}  // namespace

const Place* MapRewardDefPositionRule::GetPerimeterPlaceInDirection(const City& city) const {
  const PlaceList places = city.GetRewardPlaces(distance);
  if (places.empty()) return nullptr;
  return *std::ranges::min_element(places, {}, [&](const Place* place) {
    return AngleBetween(OnGround(place->Cell() - city.GetCenterTile()), OnGround(direction));
  });
}

Vec3Int MapRewardDefPositionRule::GetDistanceVector() const {
  const float length = glm::length(OnGround(direction));
  // The cast drops fractions: (0, 0, -3) becomes (0, 0, -1), but (1, 0, 1) becomes about 0.71 each
  // way and so zero.
  return length == 0 ? Vec3Int(0) : Vec3Int(Vec3(direction.x, 0, direction.z) / length);
}

std::optional<Vec3Int> MapRewardDefPositionRule::GetPosition(const City& city, Vec3Int size) const {
  const Place* first = GetPerimeterPlaceInDirection(city);
  if (!first) return std::nullopt;
  const Vec3Int step = GetDistanceVector();
  for (Vec3Int cell = first->Cell(); city.IsValidSpace(cell, size); cell += step) {
    if (city.IsBuildSpace(cell, size)) return cell;
    // With a zero step only the first cell is tried; the loop would otherwise stay on it forever.
    if (step == Vec3Int(0)) break;
  }
  return std::nullopt;
}

std::optional<Vec3Int> MapRewardDef::GetPosition(const City& city) const {
  if (directPosition) return city.GetCenterTile() + *directPosition;
  return rule.GetPosition(city, size);
}

Ref<MapReward> MapRewards::AddReward(const MapRewardDef& def) {
  const std::optional<Vec3Int> pivot = def.GetPosition(*_city);
  return pivot ? AddReward(def, *pivot) : nullptr;
}

Ref<MapReward> MapRewards::AddReward(const MapRewardDef& def, Vec3Int pivot) {
  if (!_city->IsBuildSpace(pivot, def.size)) return nullptr;
  const Ref<MapReward> reward = _city->PlaceMapReward(def.Template, pivot);
  if (reward) _rewards.push_back(reward);
  return reward;
}

bool MapRewards::IsCollected(const MapReward& reward) const {
  const Vec3Int center = _city->GetGrid(reward.GetNode().Position());
  if (reward.UnlockWhenBuildingIsOnSamePlace()) return !_city->IsBuildSpace(center, reward.Size());
  return _city->IsSpaceUnlock(center, reward.Size());
}

std::vector<Ref<MapReward>> MapRewards::GetRewardsOnTile(Vec3Int start, Vec3Int size) const {
  std::vector<Ref<MapReward>> found;
  for (const Place* place : _city->GetBuildPlaces(start, size)) {
    std::ranges::copy_if(_rewards, std::back_inserter(found), [&](const Ref<MapReward>& reward) {
      return reward && reward->PivotTile == place->Cell();
    });
  }
  return found;
}

Task<> MapRewards::UnlockRewardsRoutine() {
  // Walks a copy, since _rewards shrinks here and may change during the wait.
  const std::vector<Ref<MapReward>> waiting = _rewards;
  for (const Ref<MapReward>& reward : waiting) {
    if (!reward || !IsCollected(*reward)) continue;
    // Taken off before the wait, so that a run started in the meantime does not hand it out again.
    std::erase(_rewards, reward);
    const Completion<> handedOut;
    reward->OnReach([handedOut] { handedOut.Complete(); });
    co_await handedOut;
  }
}

}  // namespace CityBuilder
