#pragma once

#include <optional>
#include <string>

#include "core/services/system.h"

// Gathers everything that is saved into one JSON text, for the debug tools, and puts such a text back.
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
  // Overwrites the records that the text names, each in its own file, and reloads them; the player profile
  // is reset first. A section that is no JSON object, or names nothing saved, is skipped. Answers the A/B
  // suffix the text gives, or nothing when the text is not a JSON object, in which case nothing changes.
  std::optional<std::string> LoadPlayerData(const std::string& text) const;
};
