#pragma once

#include <vector>

#include "city/overlays/ui_overlay.h"
#include "engine/async/reactive.h"

class Animator;
class IdleRewardFeature;
class RewardsSystem;
class Label;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

namespace CityBuilder::UI {

// The bag of coins over the town hall: ready to tap, or counting down, with a video to skip the wait.
class IdleReward : public UIOverlay {
 public:
  static constexpr char kCoinsSound[] = "idle_reward_coins_appear";
  static constexpr char kSkipSound[] = "idle_reward_timer_skipped";
  static constexpr char IsFtux[] = "IsFTUX";
  static constexpr char IsReadyToCollect[] = "IsReadyToCollect";
  static constexpr char Collect[] = "Collect";
  static constexpr char Restart[] = "Restart";

  void Build(Node& root);
  void Init(IdleRewardFeature& feature);
  void SetAvailable(bool available);
  void CheckAvailability();
  // True once the bag is full.
  bool UpdateTimer();
  void ClearSubscriptions() { _disposable.Clear(); }
  void UpdateVisibility(bool visible);
  void Deinit();

  void OnCoinsClicked();
  void OnCoinsAnimationFinished();
  void OnRvWatched();
  void OnRVCancelled();

 private:
  Vec2 CoinIconScreenPosition() const;

  std::vector<Ref<Label>> _timerLabels;
  Ref<Node> _readyRoot;
  Ref<Node> _cooldownRoot;
  Ref<Node> _cooldownRootRV;
  Ref<UiPackage::UiButton> _coinButton;
  Ref<UiPackage::RvButton> _rvButton;
  Ref<Node> _coinIcon;
  Ref<Label> _coinsLabel;
  Ref<Animator> _animator;
  Ref<Node> _tutorialArrow;
  Ref<IdleRewardFeature> _idleRewardFeature;
  Ref<RewardsSystem> _rewardsSystem;
  SubscriptionGroup _disposable;
};

}  // namespace CityBuilder::UI
