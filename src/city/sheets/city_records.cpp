/*
 * Names the fields of each city settings record to the archive and lists the record classes for
 * the loader. Each Fields method pairs keys with the members of the same name, and the static
 * object at the end passes the list on while the program starts. A new record needs both its
 * Fields and its entry in the list.
 */
#include "city/sheets/city_records.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

void RCM_CitySettings::Fields(Archive& archive) {
  archive("buildingSettingsId", buildingSettingsId);
  archive("citizenSettingsId", citizenSettingsId);
}

void RCM_BuildingSelectionSettings::Fields(Archive& archive) {
  archive("buildingChances", buildingChances);
  archive("defaultReward", defaultReward);
  archive("specialReward", specialReward);
  archive("premiumReward", premiumReward);
  archive("rV", rV);
  archive("rewards", rewards);
}

void RCM_CatchTheThief::Fields(Archive& archive) {
  archive("thiefCooldown", thiefCooldown);
  // A pointer to a record of another type, not a value held here; it is null until set.
  archive("normalPackage", normalPackage);
  archive("rvCoinsMultiplier", rvCoinsMultiplier);
}

void RCM_BonusFruitLevels::Fields(Archive& archive) {
  archive("specialBuildingsToUnlockFruitLevels", specialBuildingsToUnlockFruitLevels);
  archive("cooldown", cooldown);
  archive("refreshCooldown", refreshCooldown);
  archive("reward", reward);
}

void RCM_IdleRewardSettings::Fields(Archive& archive) {
  archive("coinsRewarded", coinsRewarded);
  archive("cooldown", cooldown);
  archive("refreshCooldown", refreshCooldown);
}

void RCM_PetsSettings::Fields(Archive& archive) { archive("gameplayObjective", gameplayObjective); }

void RCM_PointOfInterestRewards::Fields(Archive& archive) {
  archive("rewards", rewards);
  archive("chestType", chestType);
  archive("ruleDistance", ruleDistance);
  archive("ruleDirection", ruleDirection);
}

void RCM_PointOfInterest::Fields(Archive& archive) {
  // These point to RCM_PointOfInterestRewards records, whose own rewards point on to RCM_Reward,
  // so two steps lead from here to what is given.
  archive("predefinedRewards", predefinedRewards);
  archive("ruleRandomDistance", ruleRandomDistance);
  archive("randomRewards", randomRewards);
  archive("cooldown", cooldown);
  archive("maxRewardsAmount", maxRewardsAmount);
}

void RCM_BalloonReward::Fields(Archive& archive) { archive("spawnDelay", spawnDelay); }

namespace {

// The classes of this folder's sheets, known to the loader before any sheet is read.
void ListClasses(RecordTypes<IConfigModel>& classes) {
  // The names leave off the RCM_ prefix of the classes.
  classes.Add<RCM_CitySettings>("CitySettings")
      .Add<RCM_BuildingSelectionSettings>("BuildingSelectionSettings")
      .Add<RCM_CatchTheThief>("CatchTheThief")
      .Add<RCM_BonusFruitLevels>("BonusFruitLevels")
      .Add<RCM_IdleRewardSettings>("IdleRewardSettings")
      .Add<RCM_PetsSettings>("PetsSettings")
      .Add<RCM_PointOfInterestRewards>("PointOfInterestRewards")
      .Add<RCM_PointOfInterest>("PointOfInterest")
      .Add<RCM_BalloonReward>("BalloonReward");
}

// Nothing here reads this object; it exists for its constructor, which receives the list during
// static initialisation.
const SheetRecordClasses kListed(ListClasses);

}  // namespace

}  // namespace Halvex::Data::Remote::Config::Model
