/*
 * Takes a purchase from the call of Buy to the granted rewards. Buy checks the package and starts
 * one of two coroutines: BuyWithCoins, which may lead through the shop, or BuyInApp, which plays
 * one video. On either path the player's data is saved first, then the package is sent to the
 * caller, and then FinishSuccessPurchase grants what is due and counts the purchase. A coin
 * purchase carries its transaction along as a parameter, while the one pending video purchase sits
 * in currentInAppPurchaseTransaction until TakeInAppTransaction empties it.
 */
#include "economy/purchases/purchase_system.h"

#include "core/logging/log.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/products/shop_settings.h"
#include "economy/purchases/no_connection_popup.h"
#include "economy/rewards/rewards_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "online/network/web_request.h"
#include "online/tracking/game_tracking_system.h"
#include "publisher/ads/ad.h"
#include "publisher/statistics/md.h"
#include "ui/boosters/pre_level_boosters_popup.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace Purchases {
namespace {

// The error is set before the caller gets the observable, so a refused call starts no coroutine
// and waits for no frame.
Observable<ProductPtr> Failed(std::string error) {
  const Subject<ProductPtr> result;
  result.OnError(std::move(error));
  return result;
}

void Succeed(const Subject<ProductPtr>& result, const ProductPtr& package) {
  result.OnNext(package);
  result.OnCompleted();
}

std::string Describe(const ProductPackageDefinition& package) {
  return fmt::format("{} with product id {}", package.PackageId(), package.ProductId());
}

// The order of the tests matters: an id that holds both words counts as a coins pack. The match is
// case-sensitive, and an id with neither word gets box_mfzs.
ADName PlacementFor(const std::string& productId) {
  if (productId.find("coinspack") != productId.npos) return ADName::sign_mfzs;
  return productId.find("piggybankboosted") != productId.npos ? ADName::rotary_mfzs : ADName::box_mfzs;
}

GameTrackingSystem& Analytics() { return *ServiceLocator::GetService<GameTrackingSystem>(); }

bool CanAfford(const ProductPackageDefinition& package) {
  return PlayerData::Current().GetCoinsData().CanSpendCoins(package.WholePrice());
}

void GrantRewards(const ProductPackageDefinition& package, const TransactionInfo& info) {
  const ShopSettings& prices = ServiceLocator::GetService<GameSettings>()->GetShopSettings();
  // A copy, because a grant may change what the package lists.
  for (const RewardDefinition& reward : std::vector(package.Rewards())) {
    // RewardsSystem would switch premium on for this kind, so a purchase made here leaves that
    // step out.
    if (reward.Type == ERewardType::NoAds) continue;
    // Each reward gets its own copy, so the price share written for one does not travel on to the
    // next.
    TransactionInfo paid = info.Copy();
    paid.purchaseInfo.emplace(package.WholePrice()).localizedPrice = prices.PriceShare(package, reward);
    ServiceLocator::GetService<RewardsSystem>()->AddReward(reward, paid);
  }
}

}  // namespace

void PurchaseSystem::OnAllSystemsReady() {
  // The delegate ends in the same two handlers that BuyInApp calls, so both routes share one
  // bookkeeping. They are bound to a bare `this`, which must stay alive as long as the delegate
  // may call them.
  _purchaseDelegate.Init(std::bind_front(&PurchaseSystem::OnBuyInAppSuccess, this),
                         std::bind_front(&PurchaseSystem::OnBuyInAppFailed, this));
}

Observable<ProductPtr> PurchaseSystem::Buy(const TransactionInfo& transactionInfo, ProductPtr package) {
  if (!package || !package->IsValid()) {
    BreadcrumbsLogger::Log("[ProductManager:Buy] Product invalid, review rewards");
    return Failed(InvalidProductException);
  }
  // Kept for coin purchases too, since TakeInAppTransaction falls back on it when no video
  // purchase is pending.
  _transactionInfo = transactionInfo;
  BreadcrumbsLogger::Log("[ProductManager:Buy] Buying " + Describe(*package));

  // The coroutine works on a copy of this transaction, yet its result reaches the caller because
  // copies of a Subject share their subscribers.
  const Transaction transaction{transactionInfo, package, {}};
  if (!package->IsInAppPurchase()) {
    Start(BuyWithCoins(transaction));
    return transaction.result;
  }
  if (!Halvex::Network::IsInternetReachable()) {
    UiSystem::ShowScreen<NoConnectionPopup>();
    return Failed("");
  }
  // The refusal leaves the pending transaction as it was, so the first caller still gets its own
  // result.
  if (currentInAppPurchaseTransaction) return Failed(PreviousPurchaseIsNotFinishedException);
  // Has to be set before the coroutine starts: BuyInApp first waits for the frame's end, and a
  // second Buy in the same frame must already be refused.
  currentInAppPurchaseTransaction = transaction;
  Start(BuyInApp(transaction));
  return transaction.result;
}

Task<> PurchaseSystem::BuyInApp(Transaction transaction) {
  // The wait gives the caller time to subscribe to the result before anything is sent through it.
  co_await EndOfFrame();
  const ProductPtr package = transaction.package;
  logging::Error("BuyInApp:{} Price:{}", package->ProductId(), package->Price());
  // From here until a handler sets null again, ShopPurchaseLoading stays open.
  _inAppPurchaseInProcess.SetValue(package);
  Analytics().TrackPurchaseStart(*package, transaction.info.location);

  // The callbacks hold copies that share one state with this one, so whichever of them runs wakes
  // the coroutine.
  const Completion<bool> watched;
  const auto fail = [watched] { watched.Complete(false); };
  AD::OpenVideo(PlacementFor(package->ProductId()), [watched] { watched.Complete(true); }, fail, fail);
  if (co_await watched) {
    OnBuyInAppSuccess(package);
  } else {
    OnBuyInAppFailed(package, VideoFailed);
  }
}

// Ends the pending purchase before anybody hears of it, so that a listener may start the next.
PurchaseSystem::Transaction PurchaseSystem::TakeInAppTransaction(ProductPtr package) {
  // The exchange empties the member and hands over what it held. With nothing pending, the result
  // is a new Subject that nobody listens to, so the steps that follow need no special case.
  Transaction transaction = std::exchange(currentInAppPurchaseTransaction, std::nullopt)
                                .value_or(Transaction{_transactionInfo, nullptr, {}});
  transaction.package = std::move(package);
  return transaction;
}

void PurchaseSystem::OnBuyInAppSuccess(ProductPtr package) {
  // Comes before the transaction is taken, because OnBuyInAppFailed takes it itself and would
  // otherwise find no caller to tell.
  if (!DiskTakesThePurchase()) return OnBuyInAppFailed(std::move(package), NotSavedException);
  const Transaction transaction = TakeInAppTransaction(package);
  MD::ReportPurchase(package->PackageId());
  BreadcrumbsLogger::Log("[ProductManager:OnBuyInAppSuccess] Buy success " + Describe(*package));
  Analytics().TrackPurchaseCompleted(*package, transaction.info.location);
  // The rewards, and what the buyer records of the purchase, reach the disk together.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  // Must precede the count in FinishSuccessPurchase: the success popup adds the current video to
  // the stored count by itself.
  Succeed(transaction.result, package);
  FinishSuccessPurchase(transaction);
}

void PurchaseSystem::OnBuyInAppFailed(ProductPtr package, const std::string& error) {
  // Taken for a null package too, or every later video purchase would be refused as pending.
  const Transaction transaction = TakeInAppTransaction(package);
  if (package) {
    BreadcrumbsLogger::Log(fmt::format("[ProductManager:OnBuyInAppFailed] Buy failed {} with error: {}",
                                       Describe(*package), error));
    Analytics().TrackPurchaseFailed(*package, transaction.info.location);
    transaction.result.OnError(error);
  } else {
    BreadcrumbsLogger::Log("[ProductManager:OnBuyInAppFailed] Buy failed for null product");
  }
  _inAppPurchaseInProcess.SetValue(nullptr);
}

Task<> PurchaseSystem::BuyWithCoins(Transaction transaction) {
  co_await EndOfFrame();
  if (!CanAfford(*transaction.package)) {
    Analytics().TrackNoCoinsShow();
    co_await PresentShopToBuyMissingCoins(transaction.info);
  }
  // Asked again because the shop may close with nothing bought. With a price of 900 and 500 coins,
  // buying 1000 there leaves 1500 and the purchase goes on, while closing the shop ends in
  // NotEnoughCoinsException.
  if (CanAfford(*transaction.package)) {
    if (DiskTakesThePurchase()) {
      OnBuyWithCoinsSuccess(transaction);
    } else {
      transaction.result.OnError(NotSavedException);
    }
  } else {
    transaction.result.OnError(NotEnoughCoinsException);
  }
}

// Ends when the shop closes.
Task<> PurchaseSystem::PresentShopToBuyMissingCoins(TransactionInfo info) {
  // A shop that is already open is not opened twice; the wait below then ends when that one
  // closes.
  if (!UiSystem::GetStackedUiScreen<ShopScreen>()) {
    const bool isInMainScreen = UiSystem::GetStackedUiScreen<CityMainScreen>() &&
                                !UiSystem::GetStackedUiScreen<PreLevelBoostersPopup>();
    const auto shop =
        UiSystem::ShowScreen<ShopScreen>(nullptr, nullptr, /*ignoreTransitions=*/isInMainScreen);
    // Without a shop there is nothing to wait for, and the caller's second look at the balance
    // decides.
    if (!shop) co_return;
    shop->Init(info, /*autoClose=*/true, /*showCloseButton=*/!isInMainScreen);
  }
  const Completion<> closed;
  // Lives in the coroutine's frame, so it keeps listening across the wait and goes when the
  // coroutine ends.
  const Subscription watching =
      UiSystem::OnScreenClosed().Subscribe([closed](const Ref<UiPackage::UiScreen>& screen) {
        if (screen.As<ShopScreen>()) closed.Complete();
      });
  co_await closed;
}

// Over a disk that refuses writes a purchase is not made, and the player is told so: paid in memory only, it
// would be shown as made and then be gone at the next start, while a server could hear of it first.
bool PurchaseSystem::DiskTakesThePurchase() {
  // Runs before any reward or price is applied, so a refusal leaves nothing to undo.
  if (PersistenceDataSystem::SaveNow(PlayerData::Current())) return true;
  BreadcrumbsLogger::Log("[ProductManager] The disk refused the purchase's save");
  return false;
}

void PurchaseSystem::OnBuyWithCoinsSuccess(const Transaction& transaction) {
  BreadcrumbsLogger::Log("[ProductManager:OnBuyWithCoinsSuccess] Buy success " +
                         Describe(*transaction.package));
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  Succeed(transaction.result, transaction.package);
  FinishSuccessPurchase(transaction);
}

void PurchaseSystem::FinishSuccessPurchase(const Transaction& transaction) {
  PlayerData& player = PlayerData::Current();
  const ProductPackageDefinition& package = *transaction.package;
  const int price = package.WholePrice();

  bool granted = true;
  if (package.IsInAppPurchase()) {
    // For a video package the price is a number of videos. The stored count lacks the current one
    // until AddProductAsBought below, hence the + 1: at a price of 3, a count of 1 gives 2 and no
    // grant, and a count of 2 gives 3 and grants.
    granted = player.GetShopData().GetPurchasedlookVideoTimes(package.PackageId()) + 1 >= price;
    if (granted) GrantRewards(package, transaction.info.ConvertToIap());
  } else {
    GrantRewards(package, transaction.info);
    player.GetCoinsData().SpendCoins(price, transaction.info, package.PackageId());
  }
  // Set before _productPurchased fires, so that its listeners can read whether this step granted
  // anything.
  isShowReward = granted;
  player.GetShopData().AddProductAsBought(package.PackageId(), package.ProductId(), price);
  // The count of the product's videos goes to the disk with the rewards, which the caller holds together.
  player.GetShopData().SetDirty();
  _productPurchased.OnNext(transaction.package);
  _inAppPurchaseInProcess.SetValue(nullptr);
}

}  // namespace Purchases
