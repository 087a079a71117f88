/*
 * Tracks a coin balance together with the total spent and the highest balance. A gain or a
 * spending first updates these figures, then adds a transaction, then publishes its message, so a
 * receiver that reads the balance finds the new one. The private and public setters skip equal
 * values, which keeps an unchanged figure from marking the record dirty.
 */
#include "core/player/coins_data.h"

#include "core/messages/economy_messages.h"
#include "core/player/player_limits.h"
#include "core/transactions/coin_transactions.h"
#include "engine/async/broker.h"
#include "engine/data/archive.h"

using namespace GlobalGameMessages::EconomyMessages;

using player_limits::kMaxCoins;

void CoinsData::AddCoins(int coins, const TransactionInfo& info) {
  SetCoins(player_limits::BoundedSum(Coins(), coins, 0, kMaxCoins));
  _coinTransactions.AddTransaction(coins, info.location);
  broker::Publish(CoinsReceivedMessage{coins, info});
}

void CoinsData::SpendCoins(int coins, const TransactionInfo& info, const std::string& productPackageId) {
  // Goes to SetBalance directly, as a spending cannot raise the peak: 100 coins less 30 leaves 70,
  // with the highest balance still 100.
  SetBalance(player_limits::BoundedSum(Coins(), -int64_t(coins), 0, kMaxCoins));
  SetSpentCoins(player_limits::BoundedSum(_spentCoins, coins, 0, INT32_MAX));
  _coinTransactions.AddTransaction(-coins, info.location);
  broker::Publish(CoinsSpendMessage{coins, info, productPackageId});
}

void CoinsData::SetCoins(int coins) {
  coins = player_limits::Bounded(coins, 0, kMaxCoins);
  SetBalance(coins);
  SetMaxCoins(std::max(_maxCoins, coins));
}

void CoinsData::SetBalance(int coins) {
  if (coins != Coins()) Store(_coins, coins);
}

void CoinsData::SetSpentCoins(int coins) {
  if (coins != _spentCoins) Store(_spentCoins, coins);
}

void CoinsData::SetMaxCoins(int coins) {
  if (coins != _maxCoins) Store(_maxCoins, coins);
}

// Notes the transaction as AddCoins does, but publishes no message.
void CoinsData::DebugCreateTransaction(int amount, TransactionLocation location) {
  SetCoins(player_limits::BoundedSum(Coins(), amount, 0, kMaxCoins));
  _coinTransactions.AddTransaction(amount, location);
}

void CoinsData::InternalReset() {
  SetBalance(0);
  SetMaxCoins(0);
  SetSpentCoins(0);
  _coinTransactions.ClearTransactions();
}

void CoinsData::Fields(Archive& archive) {
  archive("_coins", _coins);
  archive("_spentCoins", _spentCoins);
  archive("_maxCoins", _maxCoins);
  if (!archive.IsReading()) return;
  // No purchase spends more than the wallet holds, so a file that says otherwise was edited or damaged.
  // Nor does any wallet come near the limit: a balance there would overflow at the next gain.
  _coins.SetValue(player_limits::Bounded(_coins.Value(), 0, kMaxCoins));
  _spentCoins = std::max(_spentCoins, 0);
  // Runs after the balance is bounded, so the peak is never below it: a file with 500 coins and a
  // peak of 200 loads with a peak of 500.
  _maxCoins = player_limits::Bounded(std::max(_maxCoins, _coins.Value()), 0, kMaxCoins);
}
