#pragma once

#include <vector>

#include "features/daily_bonus/daily_bonus_data.h"

class RemoteSettingsSystem;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_DailyBonus;
struct RCM_PredefinedRewards;
struct RCM_Reward;
}  // namespace Halvex::Data::Remote::Config::Model

// The daily bonus's sheet: its three lists of days and the hours in which its reminder may come.
class DailyBonusSettings {
 public:
  using RewardList = std::vector<const Halvex::Data::Remote::Config::Model::RCM_PredefinedRewards*>;

  void Init(const RemoteSettingsSystem& remoteSettingsSystem);
  bool IsLoaded() const { return _rcmDailyBonusSettings != nullptr; }

  bool ForceOpenScreenOnStart() const;
  int NotificationLocalTimeHoursMin() const;
  int NotificationLocalTimeHoursMax() const;
  // The length of a pass through the days.
  int RewardsDaysCount() const;
  static int GetRandomRewardListIndex();
  const RewardList& GetRandomRewardList(int index) const;
  DailyBonusDayNRewards GetDailyReward(int day, int index) const;
  static std::vector<RewardDefinition> CreateRewards(
      const std::vector<const Halvex::Data::Remote::Config::Model::RCM_Reward*>& remoteRewards);

 private:
  const Halvex::Data::Remote::Config::Model::RCM_DailyBonus* _rcmDailyBonusSettings = nullptr;
};
