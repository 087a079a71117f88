#pragma once

#include <optional>
#include <string>

#include "core/transactions/item_transaction.h"
#include "core/transactions/transaction_types.h"

// What a transaction was paid with.
struct PurchaseInfo {
  // A purchase in the store.
  PurchaseInfo(std::string transactionId, std::string isoCurrencyCode, float localizedPrice);
  explicit PurchaseInfo(int priceInCoins);

  std::string transactionId;
  std::string isoCurrencyCode;
  float localizedPrice = 0;  // The local price, or the price in coins.
  Tracking::TransactionCurrency currencyUsed;
};

// Where an economy change comes from. Every change of coins, boosters, stars and items carries one.
struct TransactionInfo {
  TransactionInfo() = default;
  TransactionInfo(TransactionLocation location, Tracking::TransactionPlacement placement,
                  Tracking::TransactionSubPlacement subPlacement);
  TransactionInfo(Tracking::TransactionPlacement placement, Tracking::TransactionSubPlacement subPlacement);

  // The origin of whatever the debug tools hand out.
  static TransactionInfo Cheat();

  operator TransactionLocation() const { return location; }

  // The same origin, without the purchase and the level.
  TransactionInfo Copy() const;
  // A Copy for a store purchase that starts from this origin.
  TransactionInfo ConvertToIap() const;

  // `balance` is what the player owns after the change.
  Halvex::Tavik::Internal::Analytics::ItemTransactionParameters GetItemTransactionParameters(
      Halvex::Tavik::Internal::Analytics::ItemTransactionInfo item,
      Halvex::Tavik::Internal::Analytics::TransactionType transactionType, int units, int balance) const;

  TransactionLocation location{};
  Tracking::TransactionPlacement placement = Tracking::TransactionPlacement::Null;
  Tracking::TransactionSubPlacement subPlacement = Tracking::TransactionSubPlacement::Null;
  std::optional<PurchaseInfo> purchaseInfo;
  std::string level;  // Empty when the transaction names no level.
};
