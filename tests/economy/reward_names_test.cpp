/*
 * Checks the two ways from a text to a reward kind, and the way back from a kind to its
 * enumerator's name.
 */
#include <gtest/gtest.h>

#include "economy/rewards/reward_definition.h"

namespace {

using enum ERewardType;

// The sheets name a kind one way, exactly; the tutorials' configuration by its enumerator, in any case.
TEST(RewardNames, EachKindIsFoundByTheNameItsSourceGivesIt) {
  // The last four rows must find nothing: a wrong case, an enumerator's name, a kind with no sheet
  // name and an empty text all give None.
  const std::pair<const char*, ERewardType> sheetNames[] = {
      {"Hammer", BoosterHammer},
      {"VBlast", BoosterVerticalLineBlast},
      {"HBlast", BoosterHorizontalLineBlast},
      {"Wand", BoosterMagicWand},
      {"SuperStar", PreLevelBoosterSuperStar},
      {"InfiniteStar", InfinitePreLevelBoosterStar},
      {"Empty", Empty},
      {"PiggyBank", PiggyBank},
      {"hammer", None},
      {"BoosterHammer", None},
      {"OneLive", None},
      {"", None},
  };
  for (const auto& [name, type] : sheetNames) {
    EXPECT_EQ(RewardDefinition::GetRewardTypeFromName(name), type) << name;
  }

  // Here an unknown name gives no value at all, so it cannot be mistaken for the kind None.
  // "Hammer" is a sheet name only and is not found.
  const std::pair<const char*, std::optional<ERewardType>> enumeratorNames[] = {
      {"BoosterHammer", BoosterHammer},
      {"boostermagicwand", BoosterMagicWand},
      {"PRELEVELBOOSTERSUPERSTAR", PreLevelBoosterSuperStar},
      {"OneLive", OneLive},
      {"Hammer", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, type] : enumeratorNames) EXPECT_EQ(ParseEnumeratorName(name), type) << name;
  EXPECT_EQ(EnumeratorName(InfinitePreLevelBoosterDynamite), "InfinitePreLevelBoosterDynamite");
}

}  // namespace
