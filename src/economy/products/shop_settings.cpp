/*
 * Weighs the rewards of a package by their reference prices in order to split its price among
 * them.
 */
#include "economy/products/shop_settings.h"

#include "core/tuning/game_settings.h"
#include "core/tuning/tuning.h"
#include "economy/products/product_package_definition.h"
#include "engine/data/archive.h"

const std::map<ERewardType, float>& ShopSettings::PriceMap() const {
  // The map is built on first use and then kept, so the prices must be loaded before that. If a
  // type is listed twice, the first entry counts.
  if (_priceMap.empty()) {
    for (const RewardReferencePrice& entry : referencePrices) _priceMap.emplace(entry.type, entry.price);
  }
  return _priceMap;
}

float ShopSettings::ReferencePrice(const RewardDefinition& reward) const {
  const auto found = PriceMap().find(reward.Type);
  return found == PriceMap().end() ? 0 : found->second * static_cast<float>(reward.Amount);
}

float ShopSettings::ReferencePrice(const ProductPackageDefinition& package) const {
  float sum = 0;
  for (const RewardDefinition& reward : package.Rewards()) sum += ReferencePrice(reward);
  return sum;
}

// For a price of 10 and reference prices of 30 and 20, the first reward gets 10 * 30 / 50 = 6. A
// single reward, or a total of 0, gets the full price and avoids the division.
float ShopSettings::PriceShare(const ProductPackageDefinition& package,
                               const RewardDefinition& reward) const {
  const float total = ReferencePrice(package);
  if (package.Rewards().size() < 2 || total <= 0) return package.Price();
  return package.Price() * ReferencePrice(reward) / total;
}

void ShopSettings::Fields(Archive& archive) { archive("referencePrices", referencePrices); }

ShopSettings& GameSettings::GetShopSettings() const { return tuning::Get<ShopSettings>(_shopSettings); }
