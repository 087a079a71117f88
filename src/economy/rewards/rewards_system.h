#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/services/system.h"
#include "core/transactions/transaction_info.h"
#include "economy/rewards/reward_definition.h"

class ProductPackageDefinition;

// Turns rewards into changes of the player's state. It shows nothing and keeps nothing itself.
class RewardsSystem : public AssetSystem {
 public:
  // Kinds that somebody else grants, such as a special building, are ignored.
  void AddReward(const RewardDefinition& reward, const TransactionInfo& transactionInfo);
  void AddRewards(const std::vector<RewardDefinition>& rewards, const TransactionInfo& transactionInfo);
  // Grants the package and takes its price in coins, without any check or record.
  void ApplyProduct(const ProductPackageDefinition& package, const TransactionInfo& transactionInfo);
  void NoAdsBought();
  // How a kind of reward that a live feature owns is granted, such as the season's pass: the app hands it in
  // as it builds the services. A kind of reward that nobody grants is ignored.
  void SetGrant(ERewardType type, std::function<void()> grant) { _featureGrants[type] = std::move(grant); }

 private:
  std::map<ERewardType, std::function<void()>> _featureGrants;
};
