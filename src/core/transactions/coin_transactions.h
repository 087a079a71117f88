#pragma once

#include <vector>

#include "core/transactions/transaction_types.h"

class Archive;

// The coin changes that the coin counter has yet to animate. A tuning asset says which locations count.
class CoinTransactions {
 public:
  // The sum of the changes from one location.
  struct CoinTransaction {
    int coinsAmount = 0;
    TransactionLocation type{};
  };

  static CoinTransactions& Instance();

  // In order of first appearance.
  const std::vector<CoinTransaction>& PendingTransactions() const { return _pendingTransactions; }
  // `amount` is negative for a spending.
  void AddTransaction(int amount, TransactionLocation type);
  void ClearTransactions() { _pendingTransactions.clear(); }

  void Fields(Archive& archive);

 private:
  std::vector<TransactionLocation> _acceptedLocations;
  std::vector<CoinTransaction> _pendingTransactions;
};
