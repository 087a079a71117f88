#pragma once

#include <string_view>
#include <vector>

#include "core/rewards/chest_kind.h"

class RemoteSettingsSystem;
class RewardDefinition;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_ChestReward;
struct RCM_RewardWeight;
}  // namespace Halvex::Data::Remote::Config::Model

// What a kind of chest holds: the first ones have fixed contents, later ones spend a random budget.
class ChestSettings {
 public:
  using ChestType = ChestKind;
  using Record = Halvex::Data::Remote::Config::Model::RCM_ChestReward;
  using Entry = Halvex::Data::Remote::Config::Model::RCM_RewardWeight;
  using Entries = std::vector<const Entry*>;

  ChestSettings(const RemoteSettingsSystem& remoteSettingsSystem, std::string_view chestName);
  explicit ChestSettings(const Record& record) : _remoteChestReward(&record) {}

  // `chestNumber` counts the chests of this kind that were opened before. Empty for an unknown chest.
  std::vector<RewardDefinition> GetRandomRewards(int chestNumber, int level) const;

  static bool CheckCostConsistency(const Entries& entries);
  // By weight, of at least one entry.
  static const Entry& GetRandomItem(const Entries& entries);

 private:
  int DrawBudget(int chestNumber) const;
  void SettleCoins(std::vector<RewardDefinition>& rewards, int unspent) const;

  const Record* _remoteChestReward;
};
