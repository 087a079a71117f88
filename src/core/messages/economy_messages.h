/*
 * Plain messages for coins coming in and going out, each with its amount and the transaction
 * behind it.
 */
#pragma once

#include <string>

#include "core/transactions/transaction_info.h"

namespace GlobalGameMessages::EconomyMessages {

struct CoinsReceivedMessage {
  int amount = 0;
  TransactionInfo source;
};

struct CoinsSpendMessage {
  int amount = 0;
  TransactionInfo source;
  std::string productPackageId;  // May be empty.
};

}  // namespace GlobalGameMessages::EconomyMessages
