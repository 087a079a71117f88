/*
 * Opens the boosted no-ads popup, sends its purchase through the shop, and tells whoever opened it
 * when the offer is over. The closing callback is stored by ShowScreen and kept through a
 * purchase; a failed purchase reopens the popup with it. Home's interface is hidden while the
 * popup is up and brought back when it is removed.
 */
#include "economy/no_ads/no_ads_screen_controller.h"

#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/no_ads/no_ads_screen.h"
#include "economy/products/promotions_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"

using UiPackage::UiSystem;

void NoAdsScreenController::TakePackages() {
  const auto promotions = Orvalis::ServiceLocator::TryGetService<PromotionsSystem>();
  if (!promotions) return;
  _noAdsPackage = promotions->GetProductsSettings().NoAdsProduct;
  _noAdsBoostedPackage = promotions->GetProductsSettings().NoAdsBoostedProduct;
}

void NoAdsScreenController::ShowScreen(Action noAdsClosed) {
  // Stored even if the popup is already up, so the latest callback is the one called.
  _noAdsClosed = std::move(noAdsClosed);
  if (_noAdsScreen) return;
  TakePackages();
  // With no product to offer, the caller is called back at once instead of being left waiting.
  if (!_noAdsBoostedPackage) return OnPopupClosed();
  if (const auto home = UiSystem::GetStackedUiScreen<CityMainScreen>()) {
    home->ShowHideAll().PlayForward();
    NativeCrossPromoCanvas::Hide();
  }
  _noAdsScreen = UiSystem::ShowScreen<NoAdsScreen>([this](NoAdsScreen& screen) {
    screen.Init(*_noAdsBoostedPackage, WhileAlive(this, &NoAdsScreenController::OnBuyNoAdsBoosted),
                WhileAlive(this, &NoAdsScreenController::OnClose));
  });
}

void NoAdsScreenController::OnBuyNoAdsBoosted() {
  BuyCallback(_noAdsBoostedPackage, WhileAlive(this, &NoAdsScreenController::OnBuyNoAdsBoostedSuccess));
}

void NoAdsScreenController::OnBuy() {
  TakePackages();
  if (_noAdsPackage) BuyCallback(_noAdsPackage, WhileAlive(this, &NoAdsScreenController::OnBuyNoAdsSuccess));
}

// A purchase ends the offer as a refusal does: whoever opened it waits for that to go on.
void NoAdsScreenController::BuyCallback(ProductPtr product, Action onPurchased) {
  using enum Tracking::TransactionSubPlacement;
  // Must come before the check for home, which is not the top screen while the popup covers it.
  // The instant removal does not call OnPopupClosed, so the stored callback survives.
  RemoveScreen(true);
  const bool inHome = UiSystem::IsTopScreen<CityMainScreen>();
  const TransactionInfo info(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                             inHome ? no_ads_popup_from_meta : no_ads_popup_from_level);
  Ref<ShopScreen> shop = UiSystem::GetStackedUiScreen<ShopScreen>();
  // A shop already open is reused as it is. One opened just for this purchase closes by itself,
  // and has a close button only away from home.
  if (!shop) {
    shop = UiSystem::ShowScreen<ShopScreen>(nullptr, nullptr, /*ignoreTransitions=*/inHome);
    shop->Init(info, /*autoClose=*/true, /*showCloseButton=*/!inHome);
  }
  shop->BuyProduct(
      info, std::move(product), [onPurchased](const ProductPtr&) { onPurchased(); },
      WhileAlive(this, &NoAdsScreenController::OnBuyNoAdsFail));
}

void NoAdsScreenController::OnBuyNoAdsFail() {
  // Without a network the failure comes at once, while the old popup is still on its way out.
  _noAdsScreen = nullptr;
  // Both purchases fail to here, so a failed plain one also leads to the boosted popup. The
  // callback is copied into the parameter before ShowScreen overwrites the field.
  ShowScreen(_noAdsClosed);
}

void NoAdsScreenController::RemoveScreen(bool instant) {
  if (!_noAdsScreen) return;
  _noAdsScreen->Deinit();
  if (instant) {
    UiSystem::InstantCloseScreen<NoAdsScreen>();
  } else {
    UiSystem::CloseScreen(*_noAdsScreen, WhileAlive(this, &NoAdsScreenController::OnPopupClosed));
  }
  if (const auto home = UiSystem::GetStackedUiScreen<CityMainScreen>()) {
    home->ShowHideAll().PlayBackward();
    NativeCrossPromoCanvas::Show(1);
  }
}

void NoAdsScreenController::OnPopupClosed() {
  _noAdsScreen = nullptr;
  // Both fields are cleared before the call, so the callback may open the popup again and store a
  // new one.
  CallIfSet(std::exchange(_noAdsClosed, nullptr));
}
