#pragma once

#include <optional>
#include <vector>

#include "core/utils/date_time.h"
#include "economy/rewards/reward_definition.h"
#include "features/sheets/feature_records.h"

class SeasonPassData;

// Chooses the running season, and says what its tiers hold. The season lists must not be empty.
class SeasonPassConfigNRewards {
 public:
  SeasonPassConfigNRewards(SeasonPassData& data, const rcm::RCM_SeasonPassConfig& config)
      : _data(data), _config(config) {}

  // Takes up the stored season again, or chooses the first.
  void UpdateSeasonPass();
  // The dated season of today, or else the loop's turn.
  void SetNextSeasonPass();
  void OnSeasonPassEnd();
  // The first season not yet played whose window holds the local time; null if there is none.
  const rcm::RCM_SeasonPass* GetSeasonPassWitTimePeriod(int& index) const;
  // The day that the dated seasons are chosen for in place of today; none for today.
  void SetDebugDate(std::optional<DateTime> date) { _debugDate = date; }
  const rcm::RCM_SeasonPass& GetSeasonPassLooped(int desiredIndex) const;
  const rcm::RCM_SeasonPass& GetCurrentSeasonPass(int desiredIndex) const;

  // Until one is chosen, a season without a name or tiers.
  const rcm::RCM_SeasonPass& Season() const;
  int GetRewardsAmount() const { return int(Season().rewards.size()); }
  // The chosen season's tiers, whatever the state of the season pass.
  const std::vector<const rcm::RCM_SeasonPassRewards*>& AllRewards() const { return Season().rewards; }
  int AllRewardsCount() const { return int(AllRewards().size()); }
  // The last tier serves those beyond it.
  const rcm::RCM_SeasonPassRewards& Tier(int milestoneIndex) const;
  std::vector<RewardDefinition> GetMilestoneRewards(int milestoneIndex, bool free) const;
  ChestSettings::ChestType GetChestType(int milestoneIndex, bool free) const;

  // Amounts with a range are drawn anew at each call.
  static std::vector<RewardDefinition> GetRewardDefs(
      const std::vector<const rcm::RCM_SeasonPassReward*>& records);

 private:
  void Choose(int index, const rcm::RCM_SeasonPass& season);

  SeasonPassData& _data;
  const rcm::RCM_SeasonPassConfig& _config;
  const rcm::RCM_SeasonPass* _settings = nullptr;
  std::optional<DateTime> _debugDate;
};

// The bars that stars fill before the first season. They repeat after the last; there must be one.
class PreSeasonPassRewards {
 public:
  PreSeasonPassRewards(const SeasonPassData& data, const rcm::RCM_SeasonPassConfig& config)
      : _data(data), _config(config) {}

  std::vector<RewardDefinition> CurrentRewards() const;
  int GetStarsToFinishCurrentBar() const { return CurrentBar().starsNeeded; }
  ChestSettings::ChestType GetChestType() const;

 private:
  const rcm::RCM_DisabledSeasonPassRewards& CurrentBar() const;

  const SeasonPassData& _data;
  const rcm::RCM_SeasonPassConfig& _config;
};
