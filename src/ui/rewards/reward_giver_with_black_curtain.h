#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/scene/component.h"

class RewardDefinition;
class RewardsAnimator;

namespace ZUVududo {
class MBTweenAnimation;
}

// Darkens the screen while rewards fly to their counters.
class RewardGiverWithBlackCurtain : public Component {
 public:
  RewardGiverWithBlackCurtain(Ref<RewardsAnimator> purchaseAnimator,
                              Ref<ZUVududo::MBTweenAnimation> blackCurtain)
      : _purchaseAnimator(purchaseAnimator), _blackCurtain(blackCurtain) {}

  void AnimateRewards(const std::vector<RewardDefinition>& rewards, Action onFinished);
  // Showing or hiding twice plays nothing.
  void ShowFade(bool fadeIn);

 private:
  Ref<RewardsAnimator> _purchaseAnimator;
  Ref<ZUVududo::MBTweenAnimation> _blackCurtain;
  bool _fadeState = false;
};
