#pragma once

// What a kind of chest holds.
// Switched off: only the types of chest are here.
class ChestSettings {
 public:
  enum class ChestType {
    None = 0,
    Small = 1,
    Premium = 2,
    Tier1 = 3,
    Tier2 = 4,
    Tier3 = 5,
    Tier4 = 6,
    Balloon = 7
  };
};
