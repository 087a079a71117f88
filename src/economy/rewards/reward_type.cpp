/*
 * Translates reward kinds to their names and back through one table, searched from the top in both
 * directions.
 */
#include "economy/rewards/reward_type.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using enum ERewardType;

// A kind missing here has an empty name and cannot be parsed, so a new enumerator needs its own
// row.
constexpr std::pair<ERewardType, std::string_view> kEnumeratorNames[] = {
    {Empty, "Empty"},
    {None, "None"},
    {Coins, "Coins"},
    {Moves, "Moves"},
    {EgpPrelevelBoosters, "EgpPrelevelBoosters"},
    {EgpIngameBoosters, "EgpIngameBoosters"},
    {FullLives, "FullLives"},
    {OneLive, "OneLive"},
    {InfiniteLives, "InfiniteLives"},
    {BoosterHammer, "BoosterHammer"},
    {BoosterVerticalLineBlast, "BoosterVerticalLineBlast"},
    {BoosterHorizontalLineBlast, "BoosterHorizontalLineBlast"},
    {BoosterMagicWand, "BoosterMagicWand"},
    {PreLevelBoosterFirework, "PreLevelBoosterFirework"},
    {PreLevelBoosterDynamite, "PreLevelBoosterDynamite"},
    {PreLevelBoosterStar, "PreLevelBoosterStar"},
    {PreLevelBoosterSuperStar, "PreLevelBoosterSuperStar"},
    {InfinitePreLevelBoosterFirework, "InfinitePreLevelBoosterFirework"},
    {InfinitePreLevelBoosterDynamite, "InfinitePreLevelBoosterDynamite"},
    {InfinitePreLevelBoosterStar, "InfinitePreLevelBoosterStar"},
    {InfinitePreLevelBoosterSuperStar, "InfinitePreLevelBoosterSuperStar"},
    {NoAds, "NoAds"},
    {SomeCoins, "SomeCoins"},
    {SeasonPass, "SeasonPass"},
    {SeasonPassClaimed, "SeasonPassClaimed"},
    {SpecialBuilding, "SpecialBuilding"},
    {StarLevel, "StarLevel"},
    {PiggyBank, "PiggyBank"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Names of different length are unequal, so a mere beginning such as "Coin" does not match
  // "Coins".
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view EnumeratorName(ERewardType type) {
  for (const auto& [value, name] : kEnumeratorNames) {
    if (value == type) return name;
  }
  return {};
}

// "coins" and "COINS" both give Coins. An unknown name gives nullopt, which keeps it apart from
// the text "None", a valid name with a kind of its own.
std::optional<ERewardType> ParseEnumeratorName(std::string_view name) {
  for (const auto& [value, enumerator] : kEnumeratorNames) {
    if (SameIgnoringCase(enumerator, name)) return value;
  }
  return std::nullopt;
}
