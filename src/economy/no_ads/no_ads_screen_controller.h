#pragma once

#include <memory>

#include "engine/async/event.h"
#include "engine/base/object.h"

class NoAdsScreen;
class ProductPackageDefinition;

// Opens the offer of the boosted no-ads bundle, and sells it through the shop.
class NoAdsScreenController : public Object {
 public:
  // `noAdsClosed` runs once, when the offer has been refused or paid for. A failed purchase shows it again.
  void ShowScreen(Action noAdsClosed = {});

 private:
  void OnBuyNoAdsBoosted();
  void OnClose() { RemoveScreen(false); }
  void BuyCallback(std::shared_ptr<ProductPackageDefinition> product);
  void OnBuyNoAdsFail();
  void RemoveScreen(bool instant);
  void OnPopupClosed();

  Ref<NoAdsScreen> _noAdsScreen;
  Action _noAdsClosed;
};
