#pragma once

#include <optional>
#include <string>

#include "core/services/system.h"
#include "core/transactions/transaction_info.h"
#include "economy/products/product_package_definition.h"
#include "economy/purchases/purchase_delegate.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"

namespace Purchases {

// What a purchase may fail with. Each is a localisation term; without a network the error is empty, because
// the player has been told already.
inline constexpr char InvalidProductException[] = "ID_SHOP_PRODUCT_UNAVAILABLE";
inline constexpr char PreviousPurchaseIsNotFinishedException[] = "ID_SHOP_PURCHASE_PENDING";
inline constexpr char NotEnoughCoinsException[] = "ID_SHOP_NOT_ENOUGH_COINS";
inline constexpr char VideoFailed[] = "播放视频失败";
inline constexpr char NotSavedException[] = "ID_SHOP_PURCHASE_NOT_SAVED";

// The one way to buy a package: with coins, or with one rewarded video for each call.
class PurchaseSystem : public Orvalis::System, public Orvalis::IDisposableService {
 public:
  // Pays at the frame's end, then sends the package once or fails. The success comes before the grant, and
  // for every video, the last of the price or not. Missing coins lead through the shop first.
  Observable<ProductPtr> Buy(const TransactionInfo& transactionInfo, ProductPtr package);
  // After every watched video and every coin purchase, with the rewards granted if they were due.
  Observable<ProductPtr> ProductPurchased() const { return _productPurchased; }
  // The package whose video is playing, else null.
  const Property<ProductPtr>& InAppPurchaseInProcess() const { return _inAppPurchaseInProcess; }

  void OnAllSystemsReady() override;
  void Dispose() override { _purchaseDelegate.Deinit(); }

  // Whether the last step that finished granted its rewards.
  bool isShowReward = false;

 private:
  // One call of Buy. Each has its own, since a purchase may wait for the shop while others are made there.
  struct Transaction {
    TransactionInfo info;
    ProductPtr package;
    Subject<ProductPtr> result;
  };

  Task<> BuyInApp(Transaction transaction);
  void OnBuyInAppSuccess(ProductPtr package);
  void OnBuyInAppFailed(ProductPtr package, const std::string& error);
  Transaction TakeInAppTransaction(ProductPtr package);
  Task<> BuyWithCoins(Transaction transaction);
  Task<> PresentShopToBuyMissingCoins(TransactionInfo info);
  static bool DiskTakesThePurchase();
  void OnBuyWithCoinsSuccess(const Transaction& transaction);
  void FinishSuccessPurchase(const Transaction& transaction);

  PurchaseDelegate _purchaseDelegate;
  TransactionInfo _transactionInfo;  // The last one given, for what the store reports unasked.
  Property<ProductPtr> _inAppPurchaseInProcess;
  Subject<ProductPtr> _productPurchased;
  std::optional<Transaction> currentInAppPurchaseTransaction;
};

}  // namespace Purchases
