#pragma once

#include <optional>
#include <string>

class Archive;

// What the store module of the maker's SDK tells the game.

enum class HalvexPurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  IAPValidationFailed = 7,
  IAPValidationAbortedEmptyReceipt = 8,
  Unknown = 9,
};

// The SDK's settings, from tuning/HalvexSettings.json.
struct HalvexSettings {
  static HalvexSettings Load();
  void Fields(Archive& archive);

  std::string NoAdsBundleId;  // The store id of the no-ads product.
};

namespace Halvex::Tavik::Core {

struct LocalizedPriceInfo {
  double price = 0;
  std::string isoCurrencyCode;
};

struct ProductReceivedInfo {
  std::string ProductId;
  std::string TransactionID;
  Core::LocalizedPriceInfo LocalizedPriceInfo;
};

enum class RestorePurchasesResult { SuccessRestorationProcess, NoProductsToRestore, Failed };

class IPurchaseDelegateBase {
 public:
  virtual ~IPurchaseDelegateBase() = default;
  virtual void OnInitializeSuccess() = 0;
  virtual void OnInitializeFailure() = 0;
};

// Hears how store purchases end, the restored ones included.
class IPurchaseDelegateWithInfo : public IPurchaseDelegateBase {
 public:
  virtual void OnPurchaseComplete(const ProductReceivedInfo& receivedInfo, bool validated) = 0;
  virtual void OnPurchaseFailure(HalvexPurchaseFailureReason reason,
                                 const ProductReceivedInfo& receivedInfo) = 0;
};

}  // namespace Halvex::Tavik::Core
