#pragma once

#include <optional>
#include <vector>

#include "economy/rewards/reward_definition.h"

class SeasonPassConfigNRewards;
class SeasonPassData;

// One tier's slot on one track.
struct SeasonPassMilestone {
  int milestoneId = 0;
  bool free = true;
};

// What one tier left unclaimed on one track.
class RewardsNChest {
 public:
  RewardsNChest(int milestoneId, std::vector<RewardDefinition> rewards, ChestSettings::ChestType chestType,
                bool isFree)
      : _milestoneId(milestoneId), _rewards(std::move(rewards)), _chestType(chestType), _isFree(isFree) {}

  int MilestoneId() const { return _milestoneId; }
  const std::vector<RewardDefinition>& Rewards() const { return _rewards; }
  ChestSettings::ChestType ChestType() const { return _chestType; }
  bool IsFree() const { return _isFree; }

 private:
  int _milestoneId;
  std::vector<RewardDefinition> _rewards;
  ChestSettings::ChestType _chestType;
  bool _isFree;
};

// The rewards of an ending season that were reached and not claimed: plain rewards, merged by type, and the
// chests and special buildings, which are handed out one after the other.
class SeasonPassRewards {
 public:
  SeasonPassRewards(SeasonPassData& data, const SeasonPassConfigNRewards& seasons)
      : _data(data), _seasons(seasons) {}

  // Every tier reached, the last one included.
  void FillFreeRewardList();
  void FillPremiumRewardList();
  // Sorts what was filled into chests, special buildings and plain rewards.
  void FillRewardLists();
  void SimplifyRewardsNotClaimed();

  const std::vector<RewardDefinition>& RewardsNotClaimed() const { return _rewardsNotClaimed; }
  const std::vector<RewardsNChest>& RewardChestsNotClaimed() const { return _rewardsNChestsNotClaimed; }
  const std::vector<RewardsNChest>& SpecialRewardsNotClaimed() const { return _specialRewardsNotClaimed; }
  // Each takes the first one off its list.
  std::optional<RewardsNChest> GetNextChest();
  std::optional<RewardsNChest> GetNextSpecialReward();

  void ClaimChest(const RewardsNChest& chest) { Claim(chest.MilestoneId(), chest.IsFree()); }
  void ClaimSpecialReward(const RewardsNChest& specialReward) { ClaimChest(specialReward); }
  // The tiers whose plain rewards were gathered.
  void ClaimMilestoneRewards();

 private:
  void FillRewardList(bool free);
  void Claim(int milestoneId, bool free);

  SeasonPassData& _data;
  const SeasonPassConfigNRewards& _seasons;
  std::vector<RewardDefinition> _rewardsNotClaimed;
  std::vector<SeasonPassMilestone> _milestonesNotClaimed;
  std::vector<RewardsNChest> _rewardsNChestsNotClaimed;
  std::vector<RewardsNChest> _specialRewardsNotClaimed;
};
