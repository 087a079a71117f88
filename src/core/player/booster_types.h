#pragma once

#include <array>
#include <string_view>

namespace Boosters {

// The boosters used inside a level. The numbers are saved and tracked.
enum class BoosterTypes {
  INVALID = 0,
  HAMMER = 1,
  HORIZONTAL_LINE_BLAST = 2,
  VERTICAL_LINE_BLAST = 3,
  MAGIC_WAND = 4
};

inline constexpr std::array kAllBoosterTypes = {BoosterTypes::HAMMER, BoosterTypes::HORIZONTAL_LINE_BLAST,
                                                BoosterTypes::VERTICAL_LINE_BLAST, BoosterTypes::MAGIC_WAND};

// The enumerator's own name, as buttons are named: "HAMMER".
constexpr std::string_view ToString(BoosterTypes type) {
  constexpr std::string_view kNames[] = {"INVALID", "HAMMER", "HORIZONTAL_LINE_BLAST", "VERTICAL_LINE_BLAST",
                                         "MAGIC_WAND"};
  const auto index = static_cast<size_t>(type);
  return index < std::size(kNames) ? kNames[index] : "INVALID";
}

}  // namespace Boosters
