#include "features/daily_bonus/daily_bonus_settings.h"

#include "core/config/remote_settings_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/base/rng.h"
#include "features/sheets/feature_records.h"

namespace rcm = Halvex::Data::Remote::Config::Model;

void DailyBonusSettings::Init(const RemoteSettingsSystem& remoteSettingsSystem) {
  _rcmDailyBonusSettings = remoteSettingsSystem.GetConfigModel<rcm::RCM_DailyBonus>();
}

bool DailyBonusSettings::ForceOpenScreenOnStart() const {
  return _rcmDailyBonusSettings && _rcmDailyBonusSettings->forceOpenScreenOnGameStart;
}

int DailyBonusSettings::NotificationLocalTimeHoursMin() const {
  return _rcmDailyBonusSettings ? _rcmDailyBonusSettings->notificationLocalTimeHoursMin : 0;
}

int DailyBonusSettings::NotificationLocalTimeHoursMax() const {
  return _rcmDailyBonusSettings ? _rcmDailyBonusSettings->notificationLocalTimeHoursMax : 0;
}

int DailyBonusSettings::RewardsDaysCount() const {
  return _rcmDailyBonusSettings ? int(_rcmDailyBonusSettings->rewardsFirst.size()) : 0;
}

int DailyBonusSettings::GetRandomRewardListIndex() { return rng::Range(0, 3); }

const DailyBonusSettings::RewardList& DailyBonusSettings::GetRandomRewardList(int index) const {
  if (index == 2) return _rcmDailyBonusSettings->rewardsThird;
  if (index == 1) return _rcmDailyBonusSettings->rewardsSecond;
  return _rcmDailyBonusSettings->rewardsFirst;
}

// The first pass always comes from the first list; later passes count their position with its length.
DailyBonusDayNRewards DailyBonusSettings::GetDailyReward(int day, int index) const {
  const int length = RewardsDaysCount();
  if (length <= 0) return DailyBonusDayNRewards({}, day);
  // The debug page can set day 0, which would stand before the start of the list.
  day = std::max(day, 1);
  const RewardList& list = day <= length ? _rcmDailyBonusSettings->rewardsFirst : GetRandomRewardList(index);
  const int cycle = day % length;
  const size_t position = size_t((cycle == 0 ? length : cycle) - 1);
  // A shorter second or third list has no entry there: such a day gives nothing.
  if (position >= list.size() || !list[position]) return DailyBonusDayNRewards({}, day);
  return DailyBonusDayNRewards(CreateRewards(list[position]->predefinedRewards), day);
}

std::vector<RewardDefinition> DailyBonusSettings::CreateRewards(
    const std::vector<const rcm::RCM_Reward*>& remoteRewards) {
  return RewardDefinition::CreateRewards(remoteRewards);
}
