#pragma once

#include <functional>
#include <string>

#include "economy/products/product_package_definition.h"
#include "online/tavik/store.h"

namespace Purchases {

// Turns what the maker's store reports into the purchase service's success and failure steps.
class PurchaseDelegate : public Halvex::Tavik::Core::IPurchaseDelegateWithInfo {
 public:
  using OnSuccess = std::function<void(ProductPtr)>;
  // The package is null if the catalogue does not know the store id.
  using OnFailure = std::function<void(ProductPtr, const std::string& error)>;

  void Init(OnSuccess onBuySuccess, OnFailure onBuyFailed);
  void Deinit();
  void Purchase(const ProductPackageDefinition& package);
  void CleanPurchase() { _isManualPurchase = false; }
  // A localisation term.
  static std::string GetErrorString(HalvexPurchaseFailureReason reason);

  void OnPurchaseComplete(const Halvex::Tavik::Core::ProductReceivedInfo& receivedInfo,
                          bool validated) override;
  void OnPurchaseFailure(HalvexPurchaseFailureReason reason,
                         const Halvex::Tavik::Core::ProductReceivedInfo& receivedInfo) override;
  void OnInitializeSuccess() override {}
  void OnInitializeFailure() override {}

 private:
  OnSuccess _onBuySuccess;
  OnFailure _onBuyFailed;
  HalvexSettings _halvexSettings;
  bool _isManualPurchase = false;
};

}  // namespace Purchases
