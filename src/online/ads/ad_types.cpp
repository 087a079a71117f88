/*
 * Gives ad placements their names as text, which AdsSystem writes to the log and, for rewarded
 * videos, also hands to the SDK.
 */
#include "online/ads/ad_types.h"

std::string ToString(FSType type) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a newly added one.
  switch (type) {
    case FSType::MetaAfterBuilding: return "MetaAfterBuilding";
    case FSType::AfterLevelCompleted: return "AfterLevelCompleted";
    case FSType::BeforeRetry: return "BeforeRetry";
    case FSType::GoalPresentation: return "GoalPresentation";
    case FSType::Count: return "Count";
  }
  // Reached by a value without a case, such as a number cast to the enum; it comes out as digits.
  return std::to_string(int(type));
}

// The text repeats the enumerator's name. It goes along with the request for a video, so changing
// a string here changes what the SDK is told.
std::string ToString(RvType type) {
  switch (type) {
    case RvType::GetLive: return "GetLive";
    case RvType::GetEGP: return "GetEGP";
    case RvType::GetShooterBooster: return "GetShooterBooster";
    case RvType::GetFillOrb: return "GetFillOrb";
    case RvType::GetFreeChestDoubleCoin: return "GetFreeChestDoubleCoin";
    case RvType::GetIdleReward: return "GetIdleReward";
    case RvType::GetAdditionalDailyBonusReward: return "GetAdditionalDailyBonusReward";
    case RvType::SwapBall: return "SwapBall";
    case RvType::AdditionalGetLive: return "AdditionalGetLive";
    case RvType::ShopFreeChest: return "ShopFreeChest";
    case RvType::GetStars: return "GetStars";
    case RvType::ThiefCaught: return "ThiefCaught";
    case RvType::Balloon: return "Balloon";
    case RvType::BalloonChest: return "BalloonChest";
    case RvType::BonusFruitLevel: return "BonusFruitLevel";
    case RvType::DoubleStars: return "DoubleStars";
    case RvType::DuelsExtraTime: return "DuelsExtraTime";
    case RvType::PiggyBankMoreCoins: return "PiggyBankMoreCoins";
    case RvType::PremiumBuilding: return "PremiumBuilding";
    case RvType::SeasonPassDoubleReward: return "SeasonPassDoubleReward";
    case RvType::GoldenOffer: return "GoldenOffer";
    case RvType::Forced_RV: return "Forced_RV";
  }
  // The cases cover 0 to 21, so a cast 22 would give "22".
  return std::to_string(int(type));
}
