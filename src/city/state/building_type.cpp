/*
 * Converts building types to their names and back, using one table for both directions.
 */
#include <array>

#include "city/state/building_definition.h"

namespace CityBuilder::Data {

namespace {

// The index is the enum's value, so both must keep the same order.
constexpr std::array kTypeNames{"Unselectable", "Basic", "Park", "Special", "Premium"};

}  // namespace

// A value outside the table throws std::out_of_range.
std::string ToString(EBuildingType type) { return kTypeNames.at(static_cast<size_t>(type)); }

EBuildingType GetBuildingType(std::string_view text) {
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    // "Park" and "2" both give Park; case matters.
    if (text == kTypeNames[i] || text == std::to_string(i)) return static_cast<EBuildingType>(i);
  }
  return EBuildingType::Unselectable;
}

}  // namespace CityBuilder::Data
