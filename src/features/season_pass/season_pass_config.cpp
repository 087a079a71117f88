/*
 * Picks the season to play from two config lists, dated and looped, and turns its tiers into
 * reward definitions and chest types. The choice is kept as a pointer to the config record and, in
 * the season data, as an index plus an event name, from which UpdateSeasonPass finds it again. The
 * tier getters read the chosen season, so one has to be picked first. Pre-season bars are read in
 * the same way, but picked by milestone count.
 */
#include "features/season_pass/season_pass_config.h"

#include <algorithm>
#include <stdexcept>

#include "core/messages/meta_messages.h"
#include "core/utils/date_time.h"
#include "engine/async/broker.h"
#include "features/season_pass/season_pass_data.h"

namespace {

template <class T>
const T& InTurn(const std::vector<const T*>& list, int turn) {
  // Stops the modulo below from dividing by zero. Turns wrap around: with 3 entries, turn 4 gives
  // entry 1.
  if (list.empty()) throw std::runtime_error("SeasonPassConfig: a list of seasons or bars is empty");
  return *list[size_t(turn) % list.size()];
}

// Both ends are midnights. A window that ends before it starts spans the new year.
bool IsInWindow(const rcm::RCM_SeasonPass& season, DateTime now) {
  const auto thisYear = [&](const std::string& monthAndDay) {
    return DateTime::Parse(fmt::format("{}-{} 00:00:00", now.ToString("yyyy"), monthAndDay));
  };
  const std::optional<DateTime> start = thisYear(season.timePeriodStart);
  const std::optional<DateTime> end = thisYear(season.timePeriodEnd);
  if (!start || !end) return false;
  // For 12-20 to 01-05 the start is the later date within one year, so either half is enough:
  // December 25 passes the first test, January 3 the second, February 1 neither. The end day
  // counts only at its midnight.
  return *start <= *end ? *start <= now && now <= *end : *start <= now || now <= *end;
}

}  // namespace

void SeasonPassConfigNRewards::UpdateSeasonPass() {
  const std::string& name = _data.SeasonPassName();
  if (name.empty()) return SetNextSeasonPass();
  // The stored position may be one of either list.
  const int index = _data.SeasonPassIndex();
  const rcm::RCM_SeasonPass& listed = GetCurrentSeasonPass(index);
  // The name settles which list the index belongs to. The dated list wins if both entries carry
  // the name, and also if neither does.
  const bool isLooped = listed.eventName != name && GetSeasonPassLooped(index).eventName == name;
  Choose(index, isLooped ? GetSeasonPassLooped(index) : listed);
}

void SeasonPassConfigNRewards::SetNextSeasonPass() {
  int index = 0;
  if (const auto* dated = GetSeasonPassWitTimePeriod(index)) return Choose(index, *dated);
  // Uses the stored index, not the local one, which the failed search has reset to 0.
  Choose(_data.SeasonPassIndex(), GetSeasonPassLooped(_data.SeasonPassIndex()));
}

void SeasonPassConfigNRewards::OnSeasonPassEnd() {
  // Choosing first means the message carries the next season's style. A dated season still in its
  // window is chosen again here unless its id is already among the completed ones.
  SetNextSeasonPass();
  broker::Publish(GlobalGameMessages::SeasonPassEndsMessage{Season().graphicStyle});
}

void SeasonPassConfigNRewards::Choose(int index, const rcm::RCM_SeasonPass& season) {
  _settings = &season;
  _data.SetSeasonPassIndex(index, season.eventName);
}

const rcm::RCM_SeasonPass* SeasonPassConfigNRewards::GetSeasonPassWitTimePeriod(int& index) const {
  // Where windows overlap, the earliest unplayed entry in the list wins, and index is left at its
  // position.
  for (index = 0; index < std::ssize(_config.seasonPassList); ++index) {
    const rcm::RCM_SeasonPass* season = _config.seasonPassList[index];
    const bool wasPlayed = std::ranges::count(_data.SeasonPassCompletedName(), season->Id()) > 0;
    if (!wasPlayed && IsInWindow(*season, _debugDate.value_or(DateTime::LocalNow()))) return season;
  }
  index = 0;
  return nullptr;
}

const rcm::RCM_SeasonPass& SeasonPassConfigNRewards::GetSeasonPassLooped(int desiredIndex) const {
  return InTurn(_config.seasonPassLoopList, desiredIndex);
}

const rcm::RCM_SeasonPass& SeasonPassConfigNRewards::GetCurrentSeasonPass(int desiredIndex) const {
  return InTurn(_config.seasonPassList, desiredIndex);
}

const rcm::RCM_SeasonPass& SeasonPassConfigNRewards::Season() const {
  // Stands in until a season is chosen, so callers get empty settings instead of a null
  // dereference.
  static const rcm::RCM_SeasonPass none{};
  return _settings ? *_settings : none;
}

const rcm::RCM_SeasonPassRewards& SeasonPassConfigNRewards::Tier(int milestoneIndex) const {
  // Indexes past the end repeat the last tier: with 30 tiers, index 35 reads entry 29.
  return *Season().rewards.at(std::min(milestoneIndex, GetRewardsAmount() - 1));
}

std::vector<RewardDefinition> SeasonPassConfigNRewards::GetMilestoneRewards(int milestoneIndex,
                                                                            bool free) const {
  const rcm::RCM_SeasonPassRewards& tier = Tier(milestoneIndex);
  return GetRewardDefs(free ? tier.freeRewards : tier.premiumRewards);
}

ChestSettings::ChestType SeasonPassConfigNRewards::GetChestType(int milestoneIndex, bool free) const {
  const rcm::RCM_SeasonPassRewards& tier = Tier(milestoneIndex);
  return RewardDefinition::GetChestTypeFromName(free ? tier.freeChestType : tier.premiumChestType);
}

std::vector<RewardDefinition> SeasonPassConfigNRewards::GetRewardDefs(
    const std::vector<const rcm::RCM_SeasonPassReward*>& records) {
  std::vector<RewardDefinition> rewards;
  for (const rcm::RCM_SeasonPassReward* record : records) {
    rewards.emplace_back(RewardDefinition::Drawn{.type = record->type,
                                                 .amount = record->amount,
                                                 .rangeMin = record->rangeMin,
                                                 .rangeMax = record->rangeMax,
                                                 .specialId = record->specialId});
  }
  return rewards;
}

std::vector<RewardDefinition> PreSeasonPassRewards::CurrentRewards() const {
  return SeasonPassConfigNRewards::GetRewardDefs(CurrentBar().rewards);
}

ChestSettings::ChestType PreSeasonPassRewards::GetChestType() const {
  return RewardDefinition::GetChestTypeFromName(CurrentBar().freeChestType);
}

const rcm::RCM_DisabledSeasonPassRewards& PreSeasonPassRewards::CurrentBar() const {
  // The bars repeat once all have been used: with 3 bars, a count of 3 is back at the first.
  return InTurn(_config.preseasonPassRewards, _data.RewardsMilestoneCount());
}
