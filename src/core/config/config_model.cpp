#include "core/config/config_model.h"

#include "core/config/city_records.h"
#include "core/config/economy_records.h"
#include "core/config/feature_records.h"
#include "core/config/level_records.h"
#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

void RCM_ABTestSuffix::Fields(Archive& archive) { archive("suffix", suffix); }

const RecordTypes<IConfigModel>& RecordClasses() {
  static const auto classes = RecordTypes<IConfigModel>()
                                  .Add<RCM_ABTestSuffix>("ABTestSuffix")
                                  .Add<RCM_Reward>("Reward")
                                  .Add<RCM_Offer>("Offer")
                                  .Add<RCM_Product>("Product")
                                  .Add<RCM_ProductsSettings>("ProductsSettings")
                                  .Add<RCM_RewardAmountPerChest>("RewardAmountPerChest")
                                  .Add<RCM_RewardWeight>("RewardWeight")
                                  .Add<RCM_PredefinedChests>("PredefinedChests")
                                  .Add<RCM_PredefinedRewards>("PredefinedRewards")
                                  .Add<RCM_ChestReward>("ChestReward")
                                  .Add<RCM_EgpSettings>("EgpSettings")
                                  .Add<RCM_AdsSettings>("AdsSettings")
                                  .Add<RCM_ShopChest>("ShopChest")
                                  .Add<RCM_PiggyBank>("PiggyBank")
                                  .Add<RCM_PromoIAPPackage>("PromoIAPPackage")
                                  .Add<RCM_PromoIAP>("PromoIAP")
                                  .Add<RCM_AchievementOffer>("AchievementOffer")
                                  .Add<RCM_LevelProgressionPath>("LevelProgressionPath")
                                  .Add<RCM_LevelCyclingSetting>("LevelCyclingSetting")
                                  .Add<RCM_LevelTweaks>("LevelTweaks")
                                  .Add<RCM_BoostersTutorials>("BoostersTutorials")
                                  .Add<RCM_GameplayTutorials>("GameplayTutorials")
                                  .Add<RCM_ClearScore>("ClearScore")
                                  .Add<RCM_FeatureAvailability>("FeatureAvailability")
                                  .Add<RCM_FeaturesSettings>("FeaturesSettings")
                                  .Add<RCM_SpeedUp>("SpeedUp")
                                  .Add<RCM_SeasonPassReward>("SeasonPassReward")
                                  .Add<RCM_SeasonPassRewards>("SeasonPassRewards")
                                  .Add<RCM_DisabledSeasonPassRewards>("DisabledSeasonPassRewards")
                                  .Add<RCM_SeasonPass>("SeasonPass")
                                  .Add<RCM_SeasonPassConfig>("SeasonPassConfig")
                                  .Add<RCM_SeasonPassLocalNotifications>("SeasonPassLocalNotifications")
                                  .Add<RCM_ChallengeDef>("ChallengeDef")
                                  .Add<RCM_Challenges>("Challenges")
                                  .Add<RCM_QuestsInfo>("QuestsInfo")
                                  .Add<RCM_QuestsFinalReward>("QuestsFinalReward")
                                  .Add<RCM_Quests>("Quests")
                                  .Add<RCM_QuestsLocalNotifications>("QuestsLocalNotifications")
                                  .Add<RCM_DuelsRewards>("DuelsRewards")
                                  .Add<RCM_DuelsEvents>("DuelsEvents")
                                  .Add<RCM_Duels>("Duels")
                                  .Add<RCM_DuelsDifficulty>("DuelsDifficulty")
                                  .Add<RCM_DuelsLocalNotifications>("DuelsLocalNotifications")
                                  .Add<RCM_DailyBonus>("DailyBonus")
                                  .Add<RCM_WeeklyRace>("WeeklyRace")
                                  .Add<RCM_RestingBonus>("RestingBonus")
                                  .Add<RCM_CitySettings>("CitySettings")
                                  .Add<RCM_BuildingSelectionSettings>("BuildingSelectionSettings")
                                  .Add<RCM_CatchTheThief>("CatchTheThief")
                                  .Add<RCM_BonusFruitLevels>("BonusFruitLevels")
                                  .Add<RCM_IdleRewardSettings>("IdleRewardSettings")
                                  .Add<RCM_PetsSettings>("PetsSettings")
                                  .Add<RCM_PointOfInterestRewards>("PointOfInterestRewards")
                                  .Add<RCM_PointOfInterest>("PointOfInterest")
                                  .Add<RCM_BalloonReward>("BalloonReward");
  return classes;
}

}  // namespace Halvex::Data::Remote::Config::Model
