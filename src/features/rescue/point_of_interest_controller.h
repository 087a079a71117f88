/*
 * Declares the controller that links saved points of interest to the objects standing on the map.
 * CreateLoadedPOI rebuilds the list for a city, CreateNextPOI can add to it and OnRewardCollected
 * takes from it, while the const look-up methods choose what a point holds and how it looks.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/chests/chest_settings.h"
#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/render/sprite.h"

class IconChestsData;
class IconRewardsData;
class RescueStickMenData;
class RescueStickmenTracking;
namespace CityBuilder {
class CityController;
class MapReward;
}  // namespace CityBuilder
namespace Halvex::Data::Remote::Config::Model {
struct RCM_PointOfInterest;
struct RCM_PointOfInterestRewards;
}  // namespace Halvex::Data::Remote::Config::Model

// Keeps the map's gifts of coins, boosters and chests, placed again from the save at each city load, and a
// new one whenever a cooldown slot allows.
class PointOfInterestController {
 public:
  using Settings = Halvex::Data::Remote::Config::Model::RCM_PointOfInterest;
  using RewardSet = Halvex::Data::Remote::Config::Model::RCM_PointOfInterestRewards;

  // Keeps the reward data beside the map object, so that it can still be granted once the object
  // is gone.
  struct MapRewardNIndex {
    // The saved point's own number, not a place in the list.
    int MapRewardIndex = 0;
    Ref<CityBuilder::MapReward> MapReward;
    std::vector<RewardDefinition> Rewards;
    ChestSettings::ChestType ChestType = ChestSettings::ChestType::None;
  };
  using CollectedCallback = std::function<void(const MapRewardNIndex& entry, Action finish)>;

  // The tables, data and tracking are held by reference and settings by pointer, so they must
  // outlive the controller. With null settings no point is placed.
  PointOfInterestController(const IconRewardsData& icons, const IconChestsData& chests,
                            const Settings* settings, RescueStickMenData& data,
                            CollectedCallback onRewardCollected, RescueStickmenTracking& tracking);

  void CreateLoadedPOI(CityBuilder::CityController& controller);
  void CreateNextPOI(CityBuilder::CityController& controller);
  void OnRewardCollected(Ref<CityBuilder::MapReward> mapReward, Action finish);

  // Also writes isRandom, which is true once the predefined sets are used up, even if the result
  // is null.
  const RewardSet* GetNextPoi(bool& isRandom) const;
  int GetRuleDistance(bool isRandom, const RewardSet& set) const;
  static Vec3Int GetRuleDirection(const RewardSet& set);
  // chestType is an output; None means that the rewards chose the template.
  std::string GetMapReward(const std::vector<RewardDefinition>& rewards, const std::string& chestName,
                           ChestSettings::ChestType& chestType) const;
  Sprite GetMapSprite(const std::vector<RewardDefinition>& rewards, ChestSettings::ChestType chestType,
                      bool& isInfinite) const;
  void OnArrowHelperClicked(Ref<CityBuilder::MapReward> reward);

  // The live list, so iterators into it do not survive a placement or a collection.
  const std::vector<MapRewardNIndex>& CurrentMapRewards() const { return _currentMapRewards; }
  int PredefinedCount() const;

 private:
  Ref<CityBuilder::MapReward> Place(CityBuilder::CityController& controller, const std::string& templateKey,
                                    Vec3Int cell, const std::vector<RewardDefinition>& rewards,
                                    ChestSettings::ChestType chestType, int index);

  const IconRewardsData& _iconsData;
  const IconChestsData& _iconChestsData;
  const Settings* _settings;
  RescueStickMenData& _data;
  // A saved point that could not be placed has no entry here.
  std::vector<MapRewardNIndex> _currentMapRewards;
  CollectedCallback _onRewardCollected;
  RescueStickmenTracking& _tracking;
  // Empty until a point is first created or loaded; arrow clicks do nothing until then.
  Ref<CityBuilder::CityController> _cityController;
};
