#pragma once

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
};
