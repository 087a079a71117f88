/*
 * Gathers the reached but unclaimed slots of an ending season and sorts them for the hand-out. The
 * fill methods collect one group per tier and track, and FillRewardLists must follow them: it
 * leaves the chests in place and moves special buildings and plain rewards to their own lists.
 * Claims are written back to SeasonPassData separately from taking entries off the lists.
 */
#include "features/season_pass/season_pass_leftovers.h"

#include <algorithm>

#include "features/season_pass/season_pass_config.h"
#include "features/season_pass/season_pass_data.h"

namespace {

bool HoldsSpecialBuilding(const RewardsNChest& group) {
  return std::ranges::any_of(group.Rewards(), [](const RewardDefinition& reward) {
    return reward.Type == ERewardType::SpecialBuilding;
  });
}

template <class T>
std::optional<T> TakeFirst(std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  T first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace

void SeasonPassRewards::FillFreeRewardList() { FillRewardList(true); }

void SeasonPassRewards::FillPremiumRewardList() { FillRewardList(false); }

// With 10 tiers, a milestone count of 3 covers tiers 0 to 3, and a count of 12 stops at tier 9.
void SeasonPassRewards::FillRewardList(bool free) {
  // The tier just reached is claimable too, so it is handed out with the others.
  const int lastTier = std::min(_data.RewardsMilestoneCount(), _seasons.GetRewardsAmount() - 1);
  for (int tier = 0; tier <= lastTier; ++tier) {
    // The claims are asked by premium, the reverse of the flag used here.
    if (_data.IsClaimedMilestoneReward(tier, !free)) continue;
    _rewardsNChestsNotClaimed.emplace_back(tier, _seasons.GetMilestoneRewards(tier, free),
                                           _seasons.GetChestType(tier, free), free);
  }
}

void SeasonPassRewards::FillRewardLists() {
  // Walks backwards because entries are erased on the way: erase returns the one behind, and the
  // next step moves before it. The chests left keep their tier order.
  for (auto group = _rewardsNChestsNotClaimed.end(); group != _rewardsNChestsNotClaimed.begin();) {
    --group;
    if (group->ChestType() != ChestSettings::ChestType::None) continue;
    if (HoldsSpecialBuilding(*group)) {
      _specialRewardsNotClaimed.push_back(std::move(*group));
    } else {
      for (const RewardDefinition& reward : group->Rewards()) {
        if (reward.Type != ERewardType::SeasonPassClaimed) _rewardsNotClaimed.push_back(reward);
      }
      // Recorded even if no reward of the group was kept, so that the slot is still marked
      // claimed.
      _milestonesNotClaimed.push_back({group->MilestoneId(), group->IsFree()});
    }
    group = _rewardsNChestsNotClaimed.erase(group);
  }
  SimplifyRewardsNotClaimed();
}

void SeasonPassRewards::SimplifyRewardsNotClaimed() {
  std::vector<RewardDefinition> merged;
  for (const RewardDefinition& reward : _rewardsNotClaimed) {
    // Matched by type alone: 50 and 30 of one type become a single reward of 80.
    const auto same = std::ranges::find(merged, reward.Type, &RewardDefinition::Type);
    if (same == merged.end()) {
      merged.push_back(reward);
    } else {
      same->Amount += reward.Amount;
    }
  }
  _rewardsNotClaimed = std::move(merged);
}

std::optional<RewardsNChest> SeasonPassRewards::GetNextChest() {
  return TakeFirst(_rewardsNChestsNotClaimed);
}

std::optional<RewardsNChest> SeasonPassRewards::GetNextSpecialReward() {
  return TakeFirst(_specialRewardsNotClaimed);
}

void SeasonPassRewards::ClaimMilestoneRewards() {
  for (const SeasonPassMilestone& milestone : _milestonesNotClaimed)
    Claim(milestone.milestoneId, milestone.free);
}

void SeasonPassRewards::Claim(int milestoneId, bool free) {
  _data.ClaimMilestoneReward(milestoneId, !free, _seasons.GetRewardsAmount());
}
