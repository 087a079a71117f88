#pragma once

#include <memory>

#include "engine/async/event.h"
#include "online/transactions/transaction_types.h"
#include "ui/screens/ui_screen.h"

class ProductPackageDefinition;

// Covers the shop while a purchase runs.
// Switched off: it has no template, so showing it gives null.
class ShopPurchaseLoading : public UiPackage::UiScreen {};

// Shows what has just been bought.
// Switched off: it has no template, so showing it gives null.
class ShopPurchaseSuccessPopup : public UiPackage::UiScreen {
 public:
  void Init(TransactionLocation /*location*/, std::shared_ptr<ProductPackageDefinition> /*package*/,
            Action /*onRemoved*/) {}
};
