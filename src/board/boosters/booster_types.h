#pragma once

namespace Boosters {

// The boosters used inside a level. The numbers are saved and tracked.
enum class BoosterTypes {
  INVALID = 0,
  HAMMER = 1,
  HORIZONTAL_LINE_BLAST = 2,
  VERTICAL_LINE_BLAST = 3,
  MAGIC_WAND = 4
};

}  // namespace Boosters
