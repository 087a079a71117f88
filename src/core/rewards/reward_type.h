#pragma once

#include <optional>
#include <string_view>

// The kinds of reward. The numbers are stored in saves, sheets and analytics and must not change.
// For the "Infinite" kinds a reward's amount is a duration in seconds.
enum class ERewardType {
  Empty = -1,
  None = 0,
  Coins = 1,
  Moves = 2,
  EgpPrelevelBoosters = 3,
  EgpIngameBoosters = 4,
  FullLives = 50,
  OneLive = 51,
  InfiniteLives = 52,
  BoosterHammer = 100,
  BoosterVerticalLineBlast = 101,
  BoosterHorizontalLineBlast = 102,
  BoosterMagicWand = 103,
  PreLevelBoosterFirework = 200,
  PreLevelBoosterDynamite = 201,
  PreLevelBoosterStar = 202,
  PreLevelBoosterSuperStar = 203,
  InfinitePreLevelBoosterFirework = 250,
  InfinitePreLevelBoosterDynamite = 251,
  InfinitePreLevelBoosterStar = 252,
  InfinitePreLevelBoosterSuperStar = 253,
  NoAds = 300,
  SomeCoins = 400,
  SeasonPass = 500,
  SeasonPassClaimed = 501,
  SpecialBuilding = 502,
  StarLevel = 600,
  PiggyBank = 650,
};

// The enumerator's own name, as the tutorial configuration writes it ("BoosterHammer"); empty for none.
std::string_view EnumeratorName(ERewardType type);
// By the enumerator's name, ignoring case.
std::optional<ERewardType> ParseEnumeratorName(std::string_view name);
// By the name that the configuration sheets give it ("Hammer"), exactly; None for any other text.
ERewardType RewardTypeFromConfigurationName(std::string_view name);
