#pragma once

#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "ui/rewards/animated_reward.h"

class CoinsPanel;
class LivesPanel;

// Flies granted rewards from its node's middle to their counters. It grants nothing. Put it on the last
// child of a screen, so that they fly over everything.
class RewardsAnimator : public Component {
 public:
  // Calls back once all have arrived and the coin counter has played its pending transactions.
  void AnimateItems(const std::vector<RewardDefinition>& rewards, Action onFinished);

  // Set in the template; each may be left out. A reward without a target shrinks away where it appeared.
  Ref<CoinsPanel> _coinsPanel;
  Ref<LivesPanel> _livesPanel;
  Ref<Node> _coinsTarget;
  Ref<Node> _livesTarget;
  Ref<Node> _boostersTarget;

 private:
  Task<> Play(std::vector<RewardDefinition> rewards, Action onFinished);
  std::vector<AnimatedRewardData> CreateRewardDatas(const std::vector<RewardDefinition>& rewards,
                                                    bool& notifyLivesPanel) const;
  Task<> AnimateRewards(std::vector<AnimatedRewardData> datas);
  Task<> AnimatePanelCoins();
  void NotifyLivesPanel(bool notify, bool updateTimer) const;
  bool IsCoinsPanelVisible() const;
  Vec3 GetDestinationByType(ERewardType type) const;
};
