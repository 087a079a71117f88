#pragma once

// The kinds of chest, which the chests' settings, their rewards and their pictures name.
enum class ChestKind {
  None = 0,
  Small = 1,
  Premium = 2,
  Tier1 = 3,
  Tier2 = 4,
  Tier3 = 5,
  Tier4 = 6,
  Balloon = 7
};
