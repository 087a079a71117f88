#pragma once

#include "board/boosters/booster_types.h"
#include "economy/rewards/reward_type.h"

namespace Boosters {

// Switched off: all but the kinds of reward.
// The service of the boosters used inside a level.
class BoostersSystem {
 public:
  // INVALID for a reward that is no such booster.
  static BoosterTypes GetBoosterType(ERewardType reward) {
    switch (reward) {
      case ERewardType::BoosterHammer: return BoosterTypes::HAMMER;
      case ERewardType::BoosterVerticalLineBlast: return BoosterTypes::VERTICAL_LINE_BLAST;
      case ERewardType::BoosterHorizontalLineBlast: return BoosterTypes::HORIZONTAL_LINE_BLAST;
      case ERewardType::BoosterMagicWand: return BoosterTypes::MAGIC_WAND;
      default: return BoosterTypes::INVALID;
    }
  }
};

}  // namespace Boosters
