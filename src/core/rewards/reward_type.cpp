/*
 * Translates reward kinds to and from text through one constant table, which all three functions
 * scan from the top. A row carries two spellings because the same reward is "BoosterHammer" to one
 * reader and "Hammer" to the other. The two lookups by text also differ in how they report an
 * unknown name: one returns an empty optional, the other the kind None.
 */
#include "core/rewards/reward_type.h"

#include "core/utils/string_utils.h"

namespace StringUtils = Halvex::Oskerle::Utils::StringUtils;

namespace {

using enum ERewardType;

// Each kind with the enumerator's own name and the name that the configuration sheets give it; an empty
// sheet name is a kind that no sheet can name.
struct RewardNames {
  ERewardType type;
  std::string_view enumerator;
  std::string_view configuration;
};

// A new kind needs a row here: without one EnumeratorName gives an empty view, and neither lookup
// by text can find it.
constexpr RewardNames kNames[] = {
    {Empty, "Empty", "Empty"},
    {None, "None", ""},
    {Coins, "Coins", "Coins"},
    {Moves, "Moves", "Moves"},
    {EgpPrelevelBoosters, "EgpPrelevelBoosters", "EgpPrelevelBoosters"},
    {EgpIngameBoosters, "EgpIngameBoosters", "EgpIngameBoosters"},
    {FullLives, "FullLives", "FullLives"},
    {OneLive, "OneLive", ""},
    {InfiniteLives, "InfiniteLives", "InfiniteLives"},
    {BoosterHammer, "BoosterHammer", "Hammer"},
    {BoosterVerticalLineBlast, "BoosterVerticalLineBlast", "VBlast"},
    {BoosterHorizontalLineBlast, "BoosterHorizontalLineBlast", "HBlast"},
    {BoosterMagicWand, "BoosterMagicWand", "Wand"},
    {PreLevelBoosterFirework, "PreLevelBoosterFirework", "Firework"},
    {PreLevelBoosterDynamite, "PreLevelBoosterDynamite", "Dynamite"},
    {PreLevelBoosterStar, "PreLevelBoosterStar", "Star"},
    {PreLevelBoosterSuperStar, "PreLevelBoosterSuperStar", "SuperStar"},
    {InfinitePreLevelBoosterFirework, "InfinitePreLevelBoosterFirework", "InfiniteFirework"},
    {InfinitePreLevelBoosterDynamite, "InfinitePreLevelBoosterDynamite", "InfiniteDynamite"},
    {InfinitePreLevelBoosterStar, "InfinitePreLevelBoosterStar", "InfiniteStar"},
    {InfinitePreLevelBoosterSuperStar, "InfinitePreLevelBoosterSuperStar", "InfiniteSuperStar"},
    {NoAds, "NoAds", "NoAds"},
    {SomeCoins, "SomeCoins", "SomeCoins"},
    {SeasonPass, "SeasonPass", "SeasonPass"},
    {SeasonPassClaimed, "SeasonPassClaimed", "SeasonPassClaimed"},
    {SpecialBuilding, "SpecialBuilding", "SpecialBuilding"},
    {StarLevel, "StarLevel", "StarLevel"},
    {PiggyBank, "PiggyBank", "PiggyBank"},
};

}  // namespace

std::string_view EnumeratorName(ERewardType type) {
  for (const RewardNames& names : kNames) {
    if (names.type == type) return names.enumerator;
  }
  return {};
}

// "boosterhammer" gives BoosterHammer, while "Hammer" gives no value. The text "None" is a match
// and gives the kind None, so a caller can tell it from a failure.
std::optional<ERewardType> ParseEnumeratorName(std::string_view name) {
  for (const RewardNames& names : kNames) {
    if (StringUtils::Equals(names.enumerator, name, StringUtils::Comparison::IgnoreCase)) return names.type;
  }
  return std::nullopt;
}

ERewardType RewardTypeFromConfigurationName(std::string_view name) {
  for (const RewardNames& names : kNames) {
    // Skipping the empty sheet names of None and OneLive lets empty text fall through to None,
    // whatever the order of the rows.
    if (!names.configuration.empty() && names.configuration == name) return names.type;
  }
  return None;
}
