#pragma once

#include <string>

#include "core/services/system.h"

// Gathers everything that is saved into one JSON text, for the debug tools.
class LoadDataSystem : public Orvalis::System {
 public:
  static constexpr char kPlayerData[] = "playerData";
  static constexpr char kSeasonPass[] = "seasonPass";
  static constexpr char kCity[] = "city";
  static constexpr char kAbtest[] = "abtest";
  static constexpr char kAbtestSuffix[] = "suffix";
  static constexpr char kChallenges[] = "challenges";
  static constexpr char kCitySaveKey[] = "CITY_SAVE";

  // Writes what is pending first. Whatever has not been saved yet is left out.
  std::string GetPlayerData() const;
};
