#pragma once

#include <string>

#include "core/persistence/persistent_data.h"
#include "core/transactions/transaction_info.h"
#include "engine/async/reactive.h"

class CoinTransactions;

// The player's coins. Every gain and spending is noted for the coin counter and announced on the broker.
class CoinsData : public PersistentBaseData {
 public:
  explicit CoinsData(CoinTransactions& coinTransactions) : _coinTransactions(coinTransactions) {}

  int Coins() const { return _coins.Value(); }
  const Property<int>& CoinsReactive() const { return _coins; }
  int SpentCoins() const { return _spentCoins; }
  // The highest balance ever held.
  int MaxCoins() const { return _maxCoins; }
  bool CanSpendCoins(int coins) const { return Coins() >= coins; }

  void AddCoins(int coins, const TransactionInfo& info);
  // Does not check the balance: ask CanSpendCoins first.
  void SpendCoins(int coins, const TransactionInfo& info, const std::string& productPackageId = "");
  // Changes the balance without announcing it.
  void SetCoins(int coins);
  void SetSpentCoins(int coins);
  void SetMaxCoins(int coins);
  void DebugCreateTransaction(int amount, TransactionLocation location);

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;
  void SetBalance(int coins);

  Property<int> _coins;
  int _spentCoins = 0;
  int _maxCoins = 0;
  CoinTransactions& _coinTransactions;
};
