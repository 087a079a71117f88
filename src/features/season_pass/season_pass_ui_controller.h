#pragma once

#include <functional>
#include <string>

#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "online/transactions/transaction_info.h"

// Switched off: the seasons' screens; each step is over at once.
// Opens the screens of the season pass.
class SeasonPassUiController {
 public:
  void ShowMainScreen(const Action& onClosed) { CallIfSet(onClosed); }
  void ShowWelcomeScreen(const std::string& /*title*/, const Action& onClosed) { CallIfSet(onClosed); }
  void ShowComingSoonScreen(const Action& onClosed) { CallIfSet(onClosed); }
  void ShowGameNotificationReminder(int /*daysLeft*/, const std::string& /*title*/, const Action& onClosed) {
    CallIfSet(onClosed);
  }
  // Hands out the leftovers and the bank.
  void ShowSeasonPassEndsScreen(const Action& onFinished) { CallIfSet(onFinished); }
  void ShowBuyScreen(const TransactionInfo&, ProductPtr, std::function<void(ProductPtr)> /*onPurchased*/) {}
};
