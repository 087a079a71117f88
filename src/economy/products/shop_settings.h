#pragma once

#include <map>
#include <vector>

#include "economy/rewards/reward_definition.h"

class Archive;
class ProductPackageDefinition;

// A tuning asset: the reference price of each kind of reward, by which analytics shares out a price.
class ShopSettings {
 public:
  const std::map<ERewardType, float>& PriceMap() const;
  // A kind without a price counts as 0.
  float ReferencePrice(const RewardDefinition& reward) const;
  float ReferencePrice(const ProductPackageDefinition& package) const;
  // The part of the package's price that pays for one of its rewards.
  float PriceShare(const ProductPackageDefinition& package, const RewardDefinition& reward) const;

  void Fields(Archive& archive);

  std::vector<RewardReferencePrice> referencePrices;

 private:
  mutable std::map<ERewardType, float> _priceMap;
};
