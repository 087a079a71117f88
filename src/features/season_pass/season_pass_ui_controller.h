#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/products/product_package_definition.h"
#include "economy/rewards/reward_definition.h"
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
  // Offers to double a tier's reward for a video; tells whether one was watched.
  void ShowGiveRewardScreen(const RewardDefinition& /*reward*/, const std::function<void(bool)>& onClosed) {
    if (onClosed) onClosed(false);
  }
  void AnimateRewards(const std::vector<RewardDefinition>& /*rewards*/, const Action& onFinished) {
    CallIfSet(onFinished);
  }
  // Tells the open season pass screen that a slot has paid.
  void OnRewardGiven(int /*index*/, bool /*free*/) {}
};
