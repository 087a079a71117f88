/*
 * Describes where an economy change comes from and flattens that origin, with any purchase
 * attached to it, into the parameters for analytics. An origin can first be turned into a store
 * purchase, which replaces its placement but keeps a trace of it in the sub-placement.
 */
#include "core/transactions/transaction_info.h"

#include <algorithm>
#include <cctype>

using namespace Halvex::Tavik::Internal::Analytics;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;

namespace {

// ConvertToIap overwrites the placement, so the popup that led to the shop survives only in the
// sub-placement chosen here. Other placements keep the sub-placement they had.
TransactionSubPlacement ShopSubPlacement(const TransactionInfo& origin) {
  switch (origin.placement) {
    case TransactionPlacement::lives_popup: return TransactionSubPlacement::shop_from_level_lives_popup;
    case TransactionPlacement::pre_game_booster_popup:
      return TransactionSubPlacement::shop_from_level_pre_game_booster_popup;
    case TransactionPlacement::in_game_booster_popup:
      return TransactionSubPlacement::shop_from_level_in_game_booster_popup;
    case TransactionPlacement::egp: return TransactionSubPlacement::shop_from_level_egp;
    default: return origin.subPlacement;
  }
}

}  // namespace

PurchaseInfo::PurchaseInfo(std::string transactionId, std::string isoCurrencyCode, float localizedPrice)
    : transactionId(std::move(transactionId)),
      isoCurrencyCode(std::move(isoCurrencyCode)),
      localizedPrice(localizedPrice),
      currencyUsed(Tracking::TransactionCurrency::iap) {}

// A coin price has no store transaction, so the id and the currency code stay empty.
PurchaseInfo::PurchaseInfo(int priceInCoins)
    : localizedPrice(static_cast<float>(priceInCoins)), currencyUsed(Tracking::TransactionCurrency::coins) {}

TransactionInfo::TransactionInfo(TransactionLocation location, TransactionPlacement placement,
                                 TransactionSubPlacement subPlacement)
    : location(location), placement(placement), subPlacement(subPlacement) {}

TransactionInfo::TransactionInfo(TransactionPlacement placement, TransactionSubPlacement subPlacement)
    : placement(placement), subPlacement(subPlacement) {}

TransactionInfo TransactionInfo::Cheat() {
  return {TransactionLocation::Cheat, TransactionPlacement::cheat, TransactionSubPlacement::Null};
}

TransactionInfo TransactionInfo::Copy() const { return {location, placement, subPlacement}; }

TransactionInfo TransactionInfo::ConvertToIap() const {
  // An origin of egp with from_level_egp_1 becomes iap with shop_from_level_egp; the number of the
  // offer is lost.
  return {location, TransactionPlacement::iap, ShopSubPlacement(*this)};
}

ItemTransactionParameters TransactionInfo::GetItemTransactionParameters(ItemTransactionInfo item,
                                                                        TransactionType transactionType,
                                                                        int units, int balance) const {
  ItemTransactionParameters parameters;
  parameters.level = level;
  parameters.item = item;
  parameters.transactionType = transactionType;
  // A float holds whole numbers exactly up to 16777216; larger counts may be rounded.
  parameters.nbUnits = static_cast<float>(units);
  parameters.balance = static_cast<float>(balance);
  parameters.placement = placement;
  // Null goes out as the text "NULL", not as an empty string.
  parameters.subPlacement = ToString(subPlacement);
  if (purchaseInfo) {
    parameters.placementId = purchaseInfo->transactionId;
    // The letters are read as unsigned char because tolower is undefined for negative values.
    // "USD" becomes "usd".
    for (unsigned char letter : purchaseInfo->isoCurrencyCode) {
      parameters.iapLocalCurrency += static_cast<char>(std::tolower(letter));
    }
    // The price covers the whole purchase, so 10 for 5 units gives a unit cost of 2. `units` must
    // not be 0 here, as it is the divisor.
    parameters.unitCost = purchaseInfo->localizedPrice / parameters.nbUnits;
    parameters.currencyUsed = purchaseInfo->currencyUsed;
  }
  return parameters;
}
