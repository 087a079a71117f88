/*
 * Passes purchases to the store plugin and turns its answers into the success and failure
 * callbacks given to Init. Purchase marks the request as manual, which lets OnPurchaseComplete
 * tell it from a purchase that the store reports unasked. An unasked no-ads bundle is restored
 * without the success callback. Init registers this object with the plugin, so Deinit must run
 * before it is destroyed.
 */
#include "economy/purchases/purchase_delegate.h"

#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/products/promotions_system.h"
#include "online/tavik/halvex_tavik.h"

using Halvex::Tavik::Core::ProductReceivedInfo;

namespace Purchases {
namespace {

ProductPtr FindPackage(const ProductReceivedInfo& receivedInfo) {
  return Orvalis::ServiceLocator::GetService<PromotionsSystem>()->GetInAppProductByProductId(
      receivedInfo.ProductId);
}

// The no-ads right is granted even if the catalogue does not know the package; only the shop entry
// is left out then.
void RestoreNoAds(const ProductPtr& package) {
  PlayerData& player = PlayerData::Current();
  if (package)
    player.GetShopData().AddProductAsBought(package->PackageId(), package->ProductId(),
                                            package->WholePrice());
  player.GetAdsData().AddNoAdsProductAsBought();
  HalvexTavik::EnablePremium();
}

}  // namespace

void PurchaseDelegate::Init(OnSuccess onBuySuccess, OnFailure onBuyFailed) {
  _onBuySuccess = std::move(onBuySuccess);
  _onBuyFailed = std::move(onBuyFailed);
  _halvexSettings = HalvexSettings::Load();
  HalvexTavik::RegisterPurchaseDelegate(*this);
}

void PurchaseDelegate::Deinit() { HalvexTavik::UnregisterPurchaseDelegate(*this); }

void PurchaseDelegate::Purchase(const ProductPackageDefinition& package) {
  // Set before the call, so that an answer arriving during it already counts as manual.
  _isManualPurchase = true;
  HalvexTavik::Purchase(package.ProductId());
}

void PurchaseDelegate::OnPurchaseComplete(const ProductReceivedInfo& receivedInfo, bool /*validated*/) {
  BreadcrumbsLogger::Log(
      fmt::format("[PurchaseSystem:OnPurchaseComplete] Purchase of ({}) success!", receivedInfo.ProductId));
  const ProductPtr package = FindPackage(receivedInfo);
  // All three conditions are needed: nobody pressed buy, the id is that of the no-ads bundle, and
  // premium is not yet on. Otherwise the purchase takes the normal path below.
  if (!_isManualPurchase && receivedInfo.ProductId == _halvexSettings.NoAdsBundleId &&
      !HalvexTavik::IsPremium()) {
    return RestoreNoAds(package);
  }
  // A store id that matches no package in the catalogue is logged above but does not reach the
  // success callback.
  if (package) _onBuySuccess(package);
  CleanPurchase();
}

void PurchaseDelegate::OnPurchaseFailure(HalvexPurchaseFailureReason reason,
                                         const ProductReceivedInfo& receivedInfo) {
  const std::string error = GetErrorString(reason);
  BreadcrumbsLogger::Log(fmt::format("[PurchaseSystem:OnPurchaseFailure] Purchase of ({}) failed because {}",
                                     receivedInfo.ProductId, error));
  // The package is null if the store id is unknown, so the failure callback has to accept null.
  _onBuyFailed(FindPackage(receivedInfo), error);
  CleanPurchase();
}

// Reasons without a case of their own share the text for an unknown issue, so the result is never
// empty.
std::string PurchaseDelegate::GetErrorString(HalvexPurchaseFailureReason reason) {
  switch (reason) {
    using enum HalvexPurchaseFailureReason;
    case PurchasingUnavailable: return "ID_SHOP_UNAVAILABLE";
    case ExistingPurchasePending: return "ID_SHOP_PURCHASE_PENDING";
    case ProductUnavailable: return "ID_SHOP_PRODUCT_UNAVAILABLE";
    case SignatureInvalid: return "ID_SHOP_INVALID_SIGNATURE";
    case UserCancelled: return "ID_SHOP_PURCHASE_CANCELLED";
    case PaymentDeclined: return "ID_SHOP_PAYMENT_DECLINED";
    case DuplicateTransaction: return "ID_SHOP_DUPLICATED_TRANSACTION";
    case IAPValidationFailed: return "IAPValidationFailed";
    case IAPValidationAbortedEmptyReceipt: return "IAPValidationAbortedEmptyReceipt";
    default: return "ID_SHOP_UNKNOWN_ISSUE";
  }
}

}  // namespace Purchases
