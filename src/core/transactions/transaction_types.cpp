/*
 * Turns the transaction enumerations into the text that analytics receives. Each enumeration has a
 * table of names in the order of its values, and every ToString passes its table to one shared
 * lookup, which subtracts the first value to get the index. A table and its enumeration must
 * therefore change together: the compiler does not compare them, and a name put in the wrong place
 * shifts the names after it.
 */
#include "core/transactions/transaction_types.h"

#include <span>
#include <string_view>

#include "core/transactions/item_transaction.h"

namespace {

// The table starts at SyncFb, which is -3, so a name stands at its value plus 3: Cheat (-1) is at
// index 2 and WeeklyRace (29) at index 32. The entry "0" fills the gap between Cheat and Store,
// since the enumeration has no constant for 0. Without it Store and all later locations would be
// reported under the name of their successor. It also equals the text that the lookup gives for a
// value without a name.
constexpr std::string_view kLocations[] = {"SyncFb",
                                           "Setup",
                                           "Cheat",
                                           "0",
                                           "Store",
                                           "StarChest",
                                           "GoldenBall",
                                           "EGP",
                                           "Seeding",
                                           "PreLevelBoosters",
                                           "NoMoreLives",
                                           "InGameBoosters",
                                           "PiggyBank",
                                           "NoAds",
                                           "DailyBonus",
                                           "IdleReward",
                                           "PremiumChestShop",
                                           "FreeChestShop",
                                           "PreSeasonPass",
                                           "AchievementOffer",
                                           "DailyBonusRV",
                                           "CatchTheThief",
                                           "Balloon",
                                           "BonusLevels",
                                           "SeasonPass",
                                           "SeaonPassEGP",
                                           "SeaonPassLastCall",
                                           "PointOfInterest",
                                           "Duels",
                                           "BuildingPlacement",
                                           "Quests",
                                           "PromoIAP",
                                           "WeeklyRace"};

// Here the index is the value itself: "lives_popup" is at 7 and "preglimmerfold_pass" at 37. A new
// placement belongs at the end, with the next number, so that the existing names keep their
// places.
constexpr std::string_view kPlacements[] = {"NULL",
                                            "cheat",
                                            "sync",
                                            "iap",
                                            "chest_coins",
                                            "chest_rv",
                                            "chest_rv_coins_x2",
                                            "lives_popup",
                                            "city_hall",
                                            "special_tile",
                                            "thief",
                                            "thief_rv",
                                            "balloons",
                                            "balloons_rv",
                                            "daily_bonus",
                                            "daily_bonus_rv",
                                            "glimmerfold_pass",
                                            "glimmerfold_pass_rv",
                                            "glimmerfold_pass_premium",
                                            "glimmerfold_pass_premium_rv",
                                            "glimmerfold_pass_chest",
                                            "glimmerfold_pass_chest_rv",
                                            "glimmerfold_pass_premium_chest",
                                            "glimmerfold_pass_premium_chest_rv",
                                            "pre_game_booster_popup",
                                            "in_game_booster_popup",
                                            "egp",
                                            "level_end",
                                            "level_end_rv",
                                            "initial_seeding",
                                            "duels_popup",
                                            "quests",
                                            "glimmerfold_pass_end",
                                            "gameplay",
                                            "season_pass_unlock_rv",
                                            "star_contest",
                                            "star_contest_win_streak",
                                            "preglimmerfold_pass"};

// Index and value are the same here too. The names from_level_egp_1 to from_level_egp_8 stand at
// 17 to 24, so offer n is at 16 + n. TransactionInfo sends these texts, not the numbers, as the
// sub-placement.
constexpr std::string_view kSubPlacements[] = {"NULL",
                                               "shop_from_meta",
                                               "shop_from_meta_lives_popup",
                                               "shop_from_meta_add_coins",
                                               "shop_from_level_pre_game_booster_popup",
                                               "shop_from_level_in_game_booster_popup",
                                               "shop_from_level_egp",
                                               "shop_from_level_lives_popup",
                                               "no_ads_popup_from_meta",
                                               "no_ads_popup_from_level",
                                               "piggy_from_events",
                                               "piggy_from_popup",
                                               "golden_offer_from_events",
                                               "golden_offer_from_popup",
                                               "from_meta",
                                               "from_level",
                                               "from_events",
                                               "from_level_egp_1",
                                               "from_level_egp_2",
                                               "from_level_egp_3",
                                               "from_level_egp_4",
                                               "from_level_egp_5",
                                               "from_level_egp_6",
                                               "from_level_egp_7",
                                               "from_level_egp_8",
                                               "glimmerfold_pass_from_events",
                                               "promo_iap_from_button",
                                               "promo_iap_automatic_shown",
                                               "from_season_pass",
                                               "from_retry_level"};

// The two ways to build a PurchaseInfo lead to these two names: a store purchase to "iap", a price
// in coins to "coins".
constexpr std::string_view kCurrencies[] = {"iap", "coins"};

// "star" (5) and "stars" (10) are two different items. The first is what the booster Star is
// converted to.
constexpr std::string_view kItems[] = {"unknown", "coins", "rocket", "dynamite",   "bottle", "star",
                                       "hammer",  "glove", "drums",  "magic_wand", "stars"};

// "unknown" comes last here, at 5, while it comes first among the items. A zero ItemType therefore
// means soft_currency, and an unknown one has to be set explicitly.
constexpr std::string_view kItemTypes[] = {"soft_currency", "hard_currency", "consumable",
                                           "persistent",    "other",         "unknown"};

// The direction of a transaction: 0 is "In", a gain, and 1 is "Out", a spending.
constexpr std::string_view kTransactionTypes[] = {"In", "Out"};

// `names` lists the values from `first` on without a gap.
template <class Enum>
std::string NameIn(std::span<const std::string_view> names, Enum value, Enum first = {}) {
  // Both values are widened to 64 bits before the subtraction, so that it cannot overflow with
  // enumerations based on int. `first` defaults to the value 0, which suits the tables that start
  // there.
  const int64_t index = static_cast<int64_t>(value) - static_cast<int64_t>(first);
  // The index has to be signed for the test below 0 to work, and ssize gives a signed length to
  // match. Location 30 yields index 33 in a table of 33 names and is returned as "30"; location -4
  // yields index -1 and is returned as "-4". The number comes from the value, not from the index.
  if (index < 0 || index >= std::ssize(names)) return std::to_string(static_cast<int>(value));
  return std::string(names[index]);
}

}  // namespace

std::string ToString(TransactionLocation location) {
  // The explicit start is essential: counted from 0, Store (1) would be reported as "Setup", and
  // the negative locations as bare numbers.
  return NameIn(kLocations, location, TransactionLocation::SyncFb);
}

namespace Tracking {

// This overload and the next three live in the namespace of their enumerations, so an unqualified
// ToString finds them through the type of its argument.
std::string ToString(TransactionPlacement placement) { return NameIn(kPlacements, placement); }
std::string ToString(TransactionSubPlacement subPlacement) { return NameIn(kSubPlacements, subPlacement); }
std::string ToString(TransactionCurrency currency) { return NameIn(kCurrencies, currency); }
std::string ToString(TransactionItem item) { return NameIn(kItems, item); }

}  // namespace Tracking

namespace Halvex::Tavik::Internal::Analytics {

// Declared in item_transaction.h but defined here, where the lookup and the tables are within
// reach.
std::string ToString(ItemType type) { return NameIn(kItemTypes, type); }
std::string ToString(TransactionType type) { return NameIn(kTransactionTypes, type); }

}  // namespace Halvex::Tavik::Internal::Analytics
