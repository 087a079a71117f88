/*
 * Raises the curtain, hands the rewards to the animator and takes the curtain away in its
 * callback.
 */
#include "ui/rewards/reward_giver_with_black_curtain.h"

#include "ui/rewards/rewards_animator.h"
#include "ui/tweens/mb_tween_animation.h"

void RewardGiverWithBlackCurtain::AnimateRewards(const std::vector<RewardDefinition>& rewards,
                                                 Action onFinished) {
  ShowFade(true);
  _purchaseAnimator->AnimateItems(rewards, [giver = Ref(this), onFinished] {
    // The giver may be gone when the callback comes; onFinished is called even then.
    if (giver) giver->ShowFade(false);
    CallIfSet(onFinished);
  });
}

void RewardGiverWithBlackCurtain::ShowFade(bool fadeIn) {
  if (std::exchange(_fadeState, fadeIn) == fadeIn) return;
  if (fadeIn) {
    _blackCurtain->SetEndState();
  } else {
    _blackCurtain->SetBeginState();
  }
}
