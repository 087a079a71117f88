#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "city/state/building_definition.h"
#include "economy/rewards/reward_definition.h"

class BoosterInventory;

namespace CityBuilder::Data {

using BuildingList = std::vector<const BuildingDefinition*>;

// One thing that placing a building may pay.
class BuildingPlacementReward {
 public:
  enum class EType { Coins = 0, Boosters = 1, UpBoosters = 2 };

  // An unknown type is Coins; a bound that is no integer throws. `max` itself is never drawn.
  BuildingPlacementReward(std::string_view type, std::string_view min, std::string_view max);

  // Of type None when it asks for a booster and none is unlocked.
  RewardDefinition GetReward(const BoosterInventory& boosters) const;

 private:
  ERewardType DrawType(const BoosterInventory& boosters) const;

  EType _type = EType::Coins;
  Vec2Int _amount{0};
};

// What special and premium buildings pay when they are placed.
class BuildingPlacementRewards {
 public:
  using List = std::vector<BuildingPlacementReward>;

  void SetRewards(List defaultRewards, List specialRewards, List premiumRewards);
  std::optional<RewardDefinition> GetReward(EBuildingType type) const;

 private:
  List _defaultRewards;
  List _specialRewards;
  List _premiumRewards;
};

// The building catalogue. The building selection feature sets the flags, the chances and the rewards.
class BuildingSettings {
 public:
  // In percent, in the order in which they were first set.
  using BuildingChances = std::vector<std::pair<EBuildingType, float>>;

  const BuildingDefinition& Main() const { return _main; }
  const std::vector<BuildingDefinition>& AllBuildings() const { return _allBuildings; }
  // The first special buildings to be handed out, in order.
  BuildingList SpecialBuildingsPreSeasonPass() const { return FindAll(_specialBuildingsPreSeasonPass); }

  // An unknown id is logged, and gives null.
  const BuildingDefinition* FindBuilding(int id) const;
  // By the number before the first underscore.
  const BuildingDefinition* FindBuildingByName(std::string_view name) const;
  const BuildingDefinition* FindRandomBasicBuilding() const;
  const BuildingDefinition* GetRandomBuilding() const;
  // Of different groups; a slot is null once the groups have run out.
  BuildingList GetRandomSelectableBuildingsByType(EBuildingType type, int amount) const;
  // The footprint may lie either way round.
  BuildingList GetSelectableBuildingsFromSizeAndType(Vec3Int size, EBuildingType type) const;
  // Given how many buildings have been built from a choice.
  bool ShouldAddPremiumBuilding(int buildings) const;

  const BuildingChances& BuildingChancesByType() const { return _buildingChances; }
  void SetBuildingChance(EBuildingType type, float percent);
  BuildingPlacementRewards& GetBuildingPlacementRewards() { return _buildingPlacementRewards; }

  void Fields(Archive& archive);

  bool EnableSelection = false;        // Three buildings are offered in place of one.
  bool BuildingRv = false;             // A premium building is paid with a video.
  bool EnableBuildingRewards = false;  // Choices carry placement rewards.
  bool NextPremium = false;            // The next offer holds a premium building.

 private:
  BuildingList FindAll(const std::vector<int>& ids) const;
  BuildingList SelectableOfType(EBuildingType type) const;

  BuildingDefinition _main;
  std::vector<BuildingDefinition> _allBuildings;
  std::vector<int> _selectableBuildings;
  std::vector<int> _specialBuildingsPreSeasonPass;
  int _buildingsForPremium = 0;
  BuildingChances _buildingChances;
  BuildingPlacementRewards _buildingPlacementRewards;
};

}  // namespace CityBuilder::Data
