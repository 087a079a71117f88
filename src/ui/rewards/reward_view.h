#pragma once

#include <vector>

#include "engine/base/subscription.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

class Image;
class Label;
class RewardDefinition;
class TweenPlayer;

namespace UiPackage {
class UiButton;
}

namespace _Game::Ui::Common {

// One reward: its icon and its amount.
class RewardView : public Component {
 public:
  static RewardView& AddTo(Node& parent, float size = 160);

  void SetupReward(const RewardDefinition& reward);

 private:
  Ref<Image> _rewardsSprite;
  Ref<Label> _rewardAmount;
};

}  // namespace _Game::Ui::Common

// A bubble that shows what a prize holds, from a tap on the prize until the next tap anywhere.
class RewardPreviewBalloon : public Component {
 public:
  // Makes `prize` its button, and stands above it, or below it where its top is near the screen's.
  static RewardPreviewBalloon& AddTo(Node& prize, Vec2 side = anchor::Top);

  void SetupRewards(const std::vector<RewardDefinition>& rewardDefs);
  void OnOpenButtonClicked();
  void OnStarted() override;

 private:
  Ref<TweenPlayer> _showAnimation;
  Ref<Node> _rewardsRoot;
  Ref<UiPackage::UiButton> _openButton;
  Subscription _clickDisposable;
};
