#pragma once

#include <string>

// The numbers and the names of these enumerations are fixed: analytics receives the names as text,
// misspellings included. ToString gives that name, or the number of a value that has none.

// Where in the game an economy change happens. A transaction made without a location holds 0.
enum class TransactionLocation {
  SyncFb = -3,
  Setup = -2,
  Cheat = -1,
  Store = 1,
  StarChest = 2,
  GoldenBall = 3,
  EGP = 4,
  Seeding = 5,
  PreLevelBoosters = 6,
  NoMoreLives = 7,
  InGameBoosters = 8,
  PiggyBank = 9,
  NoAds = 10,
  DailyBonus = 11,
  IdleReward = 12,
  PremiumChestShop = 13,
  FreeChestShop = 14,
  PreSeasonPass = 15,
  AchievementOffer = 16,
  DailyBonusRV = 17,
  CatchTheThief = 18,
  Balloon = 19,
  BonusLevels = 20,
  SeasonPass = 21,
  SeaonPassEGP = 22,
  SeaonPassLastCall = 23,
  PointOfInterest = 24,
  Duels = 25,
  BuildingPlacement = 26,
  Quests = 27,
  PromoIAP = 28,
  WeeklyRace = 29,
};

std::string ToString(TransactionLocation location);

namespace Tracking {

// What a transaction is reported under. Null is reported as "NULL".
enum class TransactionPlacement {
  Null = 0,
  cheat = 1,
  sync = 2,
  iap = 3,
  chest_coins = 4,
  chest_rv = 5,
  chest_rv_coins_x2 = 6,
  lives_popup = 7,
  city_hall = 8,
  special_tile = 9,
  thief = 10,
  thief_rv = 11,
  balloons = 12,
  balloons_rv = 13,
  daily_bonus = 14,
  daily_bonus_rv = 15,
  glimmerfold_pass = 16,
  glimmerfold_pass_rv = 17,
  glimmerfold_pass_premium = 18,
  glimmerfold_pass_premium_rv = 19,
  glimmerfold_pass_chest = 20,
  glimmerfold_pass_chest_rv = 21,
  glimmerfold_pass_premium_chest = 22,
  glimmerfold_pass_premium_chest_rv = 23,
  pre_game_booster_popup = 24,
  in_game_booster_popup = 25,
  egp = 26,
  level_end = 27,
  level_end_rv = 28,
  initial_seeding = 29,
  duels_popup = 30,
  quests = 31,
  glimmerfold_pass_end = 32,
  gameplay = 33,
  season_pass_unlock_rv = 34,
  star_contest = 35,
  star_contest_win_streak = 36,
  preglimmerfold_pass = 37,
};

// How the player came to the placement. Null is reported as "NULL".
enum class TransactionSubPlacement {
  Null = 0,
  shop_from_meta = 1,
  shop_from_meta_lives_popup = 2,
  shop_from_meta_add_coins = 3,
  shop_from_level_pre_game_booster_popup = 4,
  shop_from_level_in_game_booster_popup = 5,
  shop_from_level_egp = 6,
  shop_from_level_lives_popup = 7,
  no_ads_popup_from_meta = 8,
  no_ads_popup_from_level = 9,
  piggy_from_events = 10,
  piggy_from_popup = 11,
  golden_offer_from_events = 12,
  golden_offer_from_popup = 13,
  from_meta = 14,
  from_level = 15,
  from_events = 16,
  from_level_egp_1 = 17,
  from_level_egp_2 = 18,
  from_level_egp_3 = 19,
  from_level_egp_4 = 20,
  from_level_egp_5 = 21,
  from_level_egp_6 = 22,
  from_level_egp_7 = 23,
  from_level_egp_8 = 24,
  glimmerfold_pass_from_events = 25,
  promo_iap_from_button = 26,
  promo_iap_automatic_shown = 27,
  from_season_pass = 28,
  from_retry_level = 29,
};

// What a purchase was paid with.
enum class TransactionCurrency {
  iap = 0,
  coins = 1,
};

// What a transaction moves.
enum class TransactionItem {
  unknown = 0,
  coins = 1,
  rocket = 2,
  dynamite = 3,
  bottle = 4,
  star = 5,
  hammer = 6,
  glove = 7,
  drums = 8,
  magic_wand = 9,
  stars = 10,
};

std::string ToString(TransactionPlacement placement);
std::string ToString(TransactionSubPlacement subPlacement);
std::string ToString(TransactionCurrency currency);
std::string ToString(TransactionItem item);

}  // namespace Tracking
