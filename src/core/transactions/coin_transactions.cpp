/*
 * Merges coin changes into one running sum per location, held by the instance that tuning
 * supplies.
 */
#include "core/transactions/coin_transactions.h"

#include "core/tuning/tuning.h"

CoinTransactions& CoinTransactions::Instance() { return tuning::Get<CoinTransactions>("CoinTransactions"); }

void CoinTransactions::AddTransaction(int amount, TransactionLocation type) {
  // An empty list of accepted locations drops every change.
  if (std::ranges::find(_acceptedLocations, type) == _acceptedLocations.end()) return;
  const auto pending = std::ranges::find(_pendingTransactions, type, &CoinTransaction::type);
  if (pending == _pendingTransactions.end()) {
    _pendingTransactions.push_back({amount, type});
  } else {
    // 50 and then -20 from one location leave a single entry of 30.
    pending->coinsAmount += amount;
  }
}

void CoinTransactions::Fields(Archive& archive) { archive("_acceptedLocations", _acceptedLocations); }
