#pragma once

#include "online/transactions/transaction_info.h"
#include "ui/screens/ui_screen.h"

// Switched off: it has no template, so showing it gives null.
// The shop.
class ShopScreen : public UiPackage::UiScreen {
 public:
  void Init(const TransactionInfo& /*openTransaction*/, bool /*autoClose*/, bool /*showCloseButton*/) {}
};
