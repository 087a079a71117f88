#pragma once

#include <optional>
#include <string>
#include <vector>

#include "city/rewards/map_reward.h"
#include "engine/async/task.h"

namespace CityBuilder {

class City;

// Finds a place for a reward: on a ring around the buildings, in a direction from the middle of the map.
struct MapRewardDefPositionRule {
  // The first cell of the footprint; empty if the map has no room that way.
  std::optional<Vec3Int> GetPosition(const City& city, Vec3Int size) const;
  const Place* GetPerimeterPlaceInDirection(const City& city) const;
  // The step of the search, which is zero unless the direction lies along an axis.
  Vec3Int GetDistanceVector() const;

  int distance = 0;
  Vec3Int direction{0};
};

// A kind of map reward, and where it goes.
struct MapRewardDef {
  std::optional<Vec3Int> GetPosition(const City& city) const;

  std::string Template;
  Vec3Int size{1, 0, 1};  // That of the template.
  MapRewardDefPositionRule rule;
  std::optional<Vec3Int> directPosition;  // From the middle cell; it holds over the rule.
};

// The rewards that the city has yet to reach.
class MapRewards {
 public:
  explicit MapRewards(Ref<City> city) : _city(city) {}

  // Null if there is no room for it.
  Ref<MapReward> AddReward(const MapRewardDef& def);
  Ref<MapReward> AddReward(const MapRewardDef& def, Vec3Int pivot);

  bool IsCollected(const MapReward& reward) const;
  // Those placed and not yet reached, in the order they were placed.
  const std::vector<Ref<MapReward>>& Waiting() const { return _rewards; }
  // Those whose first cell lies in the rectangle.
  std::vector<Ref<MapReward>> GetRewardsOnTile(Vec3Int start, Vec3Int size) const;
  // Hands the reached ones to their owners, one after the other.
  Task<> UnlockRewardsRoutine();

 private:
  Ref<City> _city;
  std::vector<Ref<MapReward>> _rewards;
};

}  // namespace CityBuilder
