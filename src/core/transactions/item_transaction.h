#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/transactions/transaction_types.h"

namespace Halvex::Tavik::Internal::Analytics {

enum class ItemType {
  soft_currency = 0,
  hard_currency = 1,
  consumable = 2,
  persistent = 3,
  other = 4,
  unknown = 5
};
enum class TransactionType { In = 0, Out = 1 };

std::string ToString(ItemType type);
std::string ToString(TransactionType type);

// The thing that a transaction moves.
struct ItemTransactionInfo {
  Tracking::TransactionItem itemName = Tracking::TransactionItem::unknown;
  ItemType itemType = ItemType::unknown;
};

// One gain or spending as the maker's SDK takes it. Made by TransactionInfo::GetItemTransactionParameters.
struct ItemTransactionParameters {
  std::string level;
  ItemTransactionInfo item;
  TransactionType transactionType = TransactionType::In;
  float nbUnits = 0;
  float balance = 0;
  Tracking::TransactionPlacement placement = Tracking::TransactionPlacement::Null;
  std::string subPlacement;

  // Purchases only.
  std::string placementId;
  std::string iapLocalCurrency;
  std::optional<float> unitCost;
  std::optional<Tracking::TransactionCurrency> currencyUsed;

  std::map<std::string, std::string> eventContextProperties;
};

}  // namespace Halvex::Tavik::Internal::Analytics
