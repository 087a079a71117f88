#pragma once

#include "core/transactions/transaction_info.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "engine/base/object.h"

class CoinsButton;

// Makes a button show a product's price and buy it. Drop it to stop hearing of the purchase.
class CoinsButtonController : public Object {
 public:
  // `onPurchasedDelegate` runs just before the rewards are granted. A failure calls nothing.
  CoinsButtonController(TransactionInfo info, ProductPtr product, CoinsButton& button,
                        Action onPurchasedDelegate);

 private:
  void OnButtonClick();

  Action _onPurchasedDelegate;
  ProductPtr _product;
  TransactionInfo _purchaseLocation;
};
