#pragma once

#include <string>

#include "core/services/system.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/reactive.h"
#include "online/transactions/transaction_info.h"

class JsonComposedPersistentData;

// Switched off: there are no seasons.
// The service that owns the season pass.
class SeasonPassSystem : public AssetSystem {
 public:
  // Null while there is no save record.
  JsonComposedPersistentData* Data() const { return nullptr; }
  // Null while there is no saved state.
  const Property<bool>* PremiumClaimed() const { return nullptr; }
  void OnPurchaseSeasonPassPremium() {}
  void OnClaimedSeasonPassPremium() {}
  const Property<bool>* PremiumBought() const { return nullptr; }
  bool IsSeasonPassAvailable() const { return false; }
  ProductPtr Product() const { return nullptr; }
  std::string EventName() const { return {}; }
  int SeasonPassEgpExtraMoves() const { return 0; }
  void AddReward(const RewardDefinition&, const TransactionInfo&) {}
  void ShowBuyScreen(const TransactionInfo&, ProductPtr, std::function<void(ProductPtr)> /*onPurchased*/) {}
  int SeasonPassMaxLives() const { return 0; }
  bool IsHackToGetMoreStarsEnabled() const { return false; }
  bool IsDoubleStarRVEnabled() const { return false; }
  bool DoubleStarsRVForced() const { return false; }
  int SpecialProgressBar() const { return 0; }
  int StarsToFinishCurrentBar() const { return 9999; }
  bool HasGraphicStyle() const { return false; }
  std::string SeasonPassGraphicStyle(bool /*fromUi*/) const { return "Normal"; }
};
