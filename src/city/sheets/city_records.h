#pragma once

#include <string>
#include <vector>

#include "core/config/config_model.h"
#include "economy/sheets/economy_records.h"

namespace Halvex::Data::Remote::Config::Model {

// Which building and citizen settings the city uses.
struct RCM_CitySettings : IConfigModel {
  std::string buildingSettingsId;
  std::string citizenSettingsId;

  void Fields(Archive& archive) override;
};

// Which buildings are offered, and what placing one gives.
struct RCM_BuildingSelectionSettings : IConfigModel {
  std::vector<std::string> buildingChances;  // "type:weight", such as "Park:20".
  std::vector<std::string> defaultReward;    // "kind:amount" or "kind:min-max", such as "Coins:10-20".
  std::vector<std::string> specialReward;
  std::vector<std::string> premiumReward;
  bool rV = false;  // Whether a video may refresh the choice.
  bool rewards = false;

  void Fields(Archive& archive) override;
};

// How often the thief comes and what catching him gives.
struct RCM_CatchTheThief : IConfigModel {
  int thiefCooldown = 0;
  const RCM_Reward* normalPackage = nullptr;
  int rvCoinsMultiplier = 0;

  void Fields(Archive& archive) override;
};

// When fruit levels are offered, and the coins they give.
struct RCM_BonusFruitLevels : IConfigModel {
  int specialBuildingsToUnlockFruitLevels = 0;
  int cooldown = 0;
  int refreshCooldown = 0;
  int reward = 0;

  void Fields(Archive& archive) override;
};

// The coins that the city earns by itself.
struct RCM_IdleRewardSettings : IConfigModel {
  int coinsRewarded = 0;
  int cooldown = 0;
  int refreshCooldown = 0;

  void Fields(Archive& archive) override;
};

// Whether the pets are an objective of play.
struct RCM_PetsSettings : IConfigModel {
  bool gameplayObjective = false;

  void Fields(Archive& archive) override;
};

// One point of interest on the city map.
struct RCM_PointOfInterestRewards : IConfigModel {
  std::vector<const RCM_Reward*> rewards;
  std::string chestType;
  int ruleDistance = 0;
  std::vector<int> ruleDirection;  // Two numbers.

  void Fields(Archive& archive) override;
};

// Where and how often points of interest appear.
struct RCM_PointOfInterest : IConfigModel {
  std::vector<const RCM_PointOfInterestRewards*> predefinedRewards;  // The first ones, in order.
  std::vector<int> ruleRandomDistance;  // From the first number up to, but not including, the second.
  std::vector<const RCM_PointOfInterestRewards*> randomRewards;
  int cooldown = 0;
  int maxRewardsAmount = 0;

  void Fields(Archive& archive) override;
};

// The wait before the balloons appear.
struct RCM_BalloonReward : IConfigModel {
  int spawnDelay = 0;

  void Fields(Archive& archive) override;
};

}  // namespace Halvex::Data::Remote::Config::Model
