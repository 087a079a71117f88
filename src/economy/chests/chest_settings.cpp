/*
 * Works out the contents of a chest from its remote record. The first chests take fixed lists;
 * later ones draw a budget and spend it on weighted random entries that the level allows. What the
 * draws leave over becomes coins, which are then rounded to a multiple. The record is held by
 * pointer and must outlive the object.
 */
#include "economy/chests/chest_settings.h"

#include "core/config/remote_settings_system.h"
#include "economy/rewards/reward_definition.h"
#include "economy/sheets/economy_records.h"
#include "engine/engine.h"

namespace {

// Entries that cost nothing would otherwise be drawn for ever.
constexpr int kMaxDraws = 10000;

// Answers what is left of the budget.
int Spend(int budget, const ChestSettings::Entries& candidates, std::vector<RewardDefinition>& rewards) {
  // The first draw that costs too much ends the spending, even if a cheaper entry would fit. With
  // 100 to spend and two draws of 60, 40 are left for SettleCoins.
  for (int draw = 0; budget > 0 && draw < kMaxDraws; ++draw) {
    const ChestSettings::Entry& entry = ChestSettings::GetRandomItem(candidates);
    if (entry.costPerUnit > budget) break;
    RewardDefinition::AddTo(rewards, RewardDefinition::GetRewardTypeFromName(entry.type),
                            entry.timeInSeconds > 0 ? entry.timeInSeconds : entry.count);
    budget -= entry.costPerUnit;
  }
  return budget;
}

// An exact half rounds down.
int RoundToMultiple(int amount, int multiple) {
  // With a multiple of 50, 130 has a rest of 30 and becomes 150, while 125 becomes 100. `multiple`
  // must not be zero.
  const int rest = amount % multiple;
  return amount - rest + (2 * rest > multiple ? multiple : 0);
}

}  // namespace

ChestSettings::ChestSettings(const RemoteSettingsSystem& remoteSettingsSystem, std::string_view chestName)
    : _remoteChestReward(remoteSettingsSystem.GetConfigModel<Record>(chestName)) {}

std::vector<RewardDefinition> ChestSettings::GetRandomRewards(int chestNumber, int level) const {
  if (!_remoteChestReward) return {};
  const auto& predefined = _remoteChestReward->predefinedRewards;
  if (chestNumber >= 0 && chestNumber < std::ssize(predefined))
    return RewardDefinition::CreateRewards(predefined[chestNumber]->predefinedChest);

  Entries candidates = _remoteChestReward->chestRewards;
  std::erase_if(candidates, [level](const Entry* entry) { return entry->minLevel > level; });
  // Checked after the level filter, so it also catches an empty list, from which GetRandomItem
  // could not pick.
  if (!CheckCostConsistency(candidates)) {
    logging::Error(
        "Chest rewards cost not setup properly! Check if rewards have Count and costPerUnit set up!");
    return {};
  }

  std::vector<RewardDefinition> rewards;
  const int unspent = Spend(DrawBudget(chestNumber), candidates, rewards);
  for (RewardDefinition& reward : rewards) reward.Amount = std::max(reward.Amount, 1);
  SettleCoins(rewards, unspent);
  return rewards;
}

bool ChestSettings::CheckCostConsistency(const Entries& entries) {
  return std::ranges::any_of(entries, [](const Entry* entry) { return entry->costPerUnit > 0; });
}

const ChestSettings::Entry& ChestSettings::GetRandomItem(const Entries& entries) {
  float total = 0;
  for (const Entry* entry : entries) total += entry->weight;
  // With weights 1 and 3, a draw of 2.5 leaves 1.5 after the first entry and -1.5 after the
  // second, which is taken. Rounding may leave a rest after the last one, hence the fallback to
  // it.
  float left = rng::Range(0.0f, total);
  for (const Entry* entry : entries) {
    left -= entry->weight;
    if (left <= 0) return *entry;
  }
  return *entries.back();
}

int ChestSettings::DrawBudget(int chestNumber) const {
  const auto& budgets = _remoteChestReward->rewardAmountPerChest;
  if (budgets.empty()) return 0;
  // Budgets count from the first chest without fixed contents. With 3 fixed chests and 2 budgets,
  // chest 3 uses budget 0, and chest 4 and later ones use budget 1.
  const auto index = std::clamp<ptrdiff_t>(chestNumber - std::ssize(_remoteChestReward->predefinedRewards), 0,
                                           std::ssize(budgets) - 1);
  return rng::Range(budgets[index]->minReward, budgets[index]->maxReward);
}

void ChestSettings::SettleCoins(std::vector<RewardDefinition>& rewards, int unspent) const {
  auto coins = std::ranges::find(rewards, ERewardType::Coins, &RewardDefinition::Type);
  if (coins != rewards.end()) {
    coins->Amount += unspent;
  } else {
    const auto kindOf = [](const Entry* entry) {
      return RewardDefinition::GetRewardTypeFromName(entry->type);
    };
    const Entries& pool = _remoteChestReward->chestRewards;
    // Searches the whole pool, so the level filter does not apply to the filler.
    const auto filler =
        std::ranges::find_if(pool, [&](const Entry* entry) { return kindOf(entry) <= ERewardType::Coins; });
    if (unspent <= 0 || filler == pool.end()) return;
    coins = rewards.emplace(rewards.end(), kindOf(*filler), unspent);
  }
  if (_remoteChestReward->coinsMultipleValue <= 0) return;
  coins->Amount = RoundToMultiple(coins->Amount, _remoteChestReward->coinsMultipleValue);
  // Rounding can reach zero, as with 20 coins and a multiple of 50; the entry then goes, so that
  // no empty reward is handed out.
  if (coins->Amount == 0) rewards.erase(coins);
}
