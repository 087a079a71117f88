#pragma once

#include <string>

#include "level/fs_type.h"

// What a rewarded video is watched for. The ad settings sheet and the tracking data hold these numbers.
enum class RvType {
  GetLive = 0,
  GetEGP = 1,
  GetShooterBooster = 2,
  GetFillOrb = 3,
  GetFreeChestDoubleCoin = 4,
  GetIdleReward = 5,
  GetAdditionalDailyBonusReward = 6,
  SwapBall = 7,
  AdditionalGetLive = 8,
  ShopFreeChest = 9,
  GetStars = 10,
  ThiefCaught = 11,
  Balloon = 12,
  BalloonChest = 13,
  BonusFruitLevel = 14,
  DoubleStars = 15,
  DuelsExtraTime = 16,
  PiggyBankMoreCoins = 17,
  PremiumBuilding = 18,
  SeasonPassDoubleReward = 19,
  GoldenOffer = 20,
  Forced_RV = 21,
};

std::string ToString(FSType type);
std::string ToString(RvType type);
