#pragma once

#include <memory>

#include "engine/async/event.h"
#include "engine/base/object.h"

class NoAdsScreen;
class ProductPackageDefinition;

// Opens the offer of the boosted no-ads bundle, and sells it, or the plain no-ads product, through the shop.
class NoAdsScreenController : public Object {
 public:
  NoAdsScreenController() { TakePackages(); }

  // `noAdsClosed` runs once, when the offer has been refused or paid for. A failed purchase shows it again.
  void ShowScreen(Action noAdsClosed = {});
  // Sells the plain product, which no button of this edition offers.
  void OnBuy();

 private:
  using ProductPtr = std::shared_ptr<ProductPackageDefinition>;

  // The catalogue may change with the remote settings, so it is read again whenever it is about to be used.
  void TakePackages();
  void OnBuyNoAdsBoosted();
  void OnClose() { RemoveScreen(false); }
  void BuyCallback(ProductPtr product, Action onPurchased);
  void OnBuyNoAdsSuccess() { OnPopupClosed(); }
  void OnBuyNoAdsBoostedSuccess() { OnPopupClosed(); }
  void OnBuyNoAdsFail();
  void RemoveScreen(bool instant);
  void OnPopupClosed();

  ProductPtr _noAdsPackage;
  ProductPtr _noAdsBoostedPackage;
  Ref<NoAdsScreen> _noAdsScreen;
  Action _noAdsClosed;
};
