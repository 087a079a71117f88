/*
 * Makes rewards out of configured names and amounts, and merges them in lists. The constructors
 * for backend and sheet data look the kind up by name and hand over to the plain one, which sets a
 * fixed amount; only Drawn may then replace it with a random one.
 */
#include "economy/rewards/reward_definition.h"

#include "economy/sheets/economy_records.h"
#include "engine/base/rng.h"
#include "engine/data/archive.h"

namespace {

using enum ERewardType;
using ChestType = ChestSettings::ChestType;

constexpr std::pair<std::string_view, ChestType> kChestNames[] = {
    {"Small", ChestType::Small}, {"Premium", ChestType::Premium}, {"Tier1", ChestType::Tier1},
    {"Tier2", ChestType::Tier2}, {"Tier3", ChestType::Tier3},     {"Tier4", ChestType::Tier4},
};

// Drawn coins come in round numbers.
constexpr int kCoinStep = 25;

template <class Enum, size_t N>
Enum ValueOf(const std::pair<std::string_view, Enum> (&names)[N], std::string_view name) {
  for (const auto& [known, value] : names) {
    if (known == name) return value;
  }
  return Enum::None;
}

}  // namespace

// Equal ends mark a fixed amount, which GetTextFromReward shows as a single number.
RewardDefinition::RewardDefinition(ERewardType type, int amount)
    : Type(type), Amount(amount), RangeAmount(amount, amount) {}

RewardDefinition::RewardDefinition(std::string_view name, int amount)
    : Type(GetRewardTypeFromName(name)), Amount(amount) {}

RewardDefinition::RewardDefinition(const rcm::RCM_Reward& reward)
    : RewardDefinition(GetRewardTypeFromName(reward.type), reward.amount) {}

RewardDefinition::RewardDefinition(const Drawn& reward)
    : RewardDefinition(GetRewardTypeFromName(reward.type), reward.amount) {
  SpecialId = reward.specialId;
  // An unusable range, such as 0 to 0 or 5 to 5, keeps the fixed amount.
  if (reward.rangeMin < 1 || reward.rangeMin >= reward.rangeMax) return;
  RangeAmount = {reward.rangeMin, reward.rangeMax};
  Amount = rng::Range(reward.rangeMin, reward.rangeMax);
  if (Type == Coins && reward.rangeMin >= kCoinStep) {
    // A draw of 130 gives 5.2 steps and so 125, and 140 gives 5.6 and so 150. As the lowest draw
    // is at least one step, rounding cannot bring the amount to zero.
    Amount = math::RoundToInt(static_cast<float>(Amount) / kCoinStep) * kCoinStep;
  }
}

std::vector<RewardDefinition> RewardDefinition::CreateRewards(
    const std::vector<const rcm::RCM_Reward*>& rewards) {
  std::vector<RewardDefinition> created;
  for (const rcm::RCM_Reward* reward : rewards) {
    // Null entries are dropped, so positions may differ from those in the input.
    if (reward) created.emplace_back(*reward);
  }
  return created;
}

ERewardType RewardDefinition::GetRewardTypeFromName(std::string_view name) {
  return RewardTypeFromConfigurationName(name);
}

ChestType RewardDefinition::GetChestTypeFromName(std::string_view name) { return ValueOf(kChestNames, name); }

// Relies on the order of the enumerators: whatever stands between these two counts as timed.
bool RewardDefinition::IsInfiniteReward(ERewardType type) {
  return type == InfiniteLives ||
         (type >= InfinitePreLevelBoosterFirework && type <= InfinitePreLevelBoosterSuperStar);
}

void RewardDefinition::AddTo(std::vector<RewardDefinition>& rewards, ERewardType type, int amount) {
  // Only the first entry of the kind grows: adding 50 to Coins 100 leaves one entry of 150.
  const auto same = std::ranges::find(rewards, type, &RewardDefinition::Type);
  if (same == rewards.end()) {
    rewards.emplace_back(type, amount);
  } else {
    same->Amount += amount;
  }
}

void RewardDefinition::Fields(Archive& archive) {
  archive("Type", Type);
  archive("Amount", Amount);
  archive("RangeAmount", RangeAmount);
  archive("SpecialId", SpecialId);
}

void RewardReferencePrice::Fields(Archive& archive) {
  archive("type", type);
  archive("price", price);
}
