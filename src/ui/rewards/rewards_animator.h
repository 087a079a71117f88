#pragma once

#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

// Flies granted rewards to their counters.
// Switched off: the flights; everything arrives at once.
class RewardsAnimator : public Component {
 public:
  void AnimateItems(const std::vector<RewardDefinition>& /*rewards*/, Action onFinished) {
    CallIfSet(onFinished);
  }
};
