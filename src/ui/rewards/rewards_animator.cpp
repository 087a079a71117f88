/*
 * Plays granted rewards as flights to their counters and waits for the coin panel's own animation.
 * Play turns the rewards into destinations, starts the flights, asks the panel to play its pending
 * transactions and calls back when both are done. The lives panel is told not to update its timer
 * during that time.
 */
#include "ui/rewards/rewards_animator.h"

#include "economy/coins/coins_panel.h"
#include "economy/lives/lives_panel.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/screens/ui_system.h"

namespace {

bool IsCoins(ERewardType type) { return type == ERewardType::Coins || type == ERewardType::SomeCoins; }
bool IsLives(ERewardType type) {
  return type == ERewardType::FullLives || type == ERewardType::InfiniteLives;
}

}  // namespace

void RewardsAnimator::AnimateItems(const std::vector<RewardDefinition>& rewards, Action onFinished) {
  // Nothing can fly on a node that is switched off, and the caller must not wait for it.
  if (!GetNode().IsActive()) return CallIfSet(onFinished);
  Start(Play(rewards, std::move(onFinished)));
}

// Takes a copy of the rewards, because the coroutine may outlive the vector that the caller passed
// by reference.
Task<> RewardsAnimator::Play(std::vector<RewardDefinition> rewards, Action onFinished) {
  bool notifyLivesPanel = false;
  const Task<> flights = AnimateRewards(CreateRewardDatas(rewards, notifyLivesPanel));
  const Task<> coins = AnimatePanelCoins();
  // CreateRewardDatas has set the flag by now. The timer stays held until both waits below are
  // over.
  NotifyLivesPanel(notifyLivesPanel, false);
  co_await flights;
  co_await coins;
  NotifyLivesPanel(notifyLivesPanel, true);
  CallIfSet(onFinished);
}

std::vector<AnimatedRewardData> RewardsAnimator::CreateRewardDatas(
    const std::vector<RewardDefinition>& rewards, bool& notifyLivesPanel) const {
  const bool counterShowsCoins = IsCoinsPanelVisible();
  std::vector<AnimatedRewardData> datas;
  for (const RewardDefinition& reward : rewards) {
    // The visible panel shows the coins itself through AnimatePanelCoins, so no coin icon flies as
    // well.
    if (counterShowsCoins && IsCoins(reward.Type)) continue;
    if (_livesPanel && IsLives(reward.Type)) notifyLivesPanel = true;
    datas.push_back({reward, GetDestinationByType(reward.Type)});
  }
  return datas;
}

Task<> RewardsAnimator::AnimateRewards(std::vector<AnimatedRewardData> datas) {
  return AnimatedRewardsController(GetNode()).SpawnAnimatedRewards(std::move(datas));
}

Task<> RewardsAnimator::AnimatePanelCoins() {
  if (!_coinsPanel) return {};
  const Completion<> shown;
  _coinsPanel->RefreshPendingTransactions([shown] { shown.Complete(); });
  return shown;
}

void RewardsAnimator::NotifyLivesPanel(bool notify, bool updateTimer) const {
  if (notify && _livesPanel) _livesPanel->CanUpdateTimer(updateTimer);
}

// Visibility is a matter of position: the panel counts as visible when its node's point lies
// within the canvas on the screen, so one that has moved outside does not count.
bool RewardsAnimator::IsCoinsPanelVisible() const {
  if (!_coinsPanel) return false;
  const Vec3 point = UiPackage::UiSystem::UiToScreen(_coinsPanel->GetNode().Position());
  return UiRect::Of(UiPackage::UiSystem::Instance()->GetCanvas()->GetNode())
      .ScreenRect()
      .Contains(Vec2(point));
}

// Kinds other than coins and lives go to the boosters' target. A missing coin or lives target is
// not replaced by it but yields kNoDestination.
Vec3 RewardsAnimator::GetDestinationByType(ERewardType type) const {
  Ref<Node> target = _boostersTarget;
  if (IsCoins(type)) target = _coinsTarget;
  if (IsLives(type)) target = _livesTarget;
  return target ? target->Position() : AnimatedRewardData::kNoDestination;
}
