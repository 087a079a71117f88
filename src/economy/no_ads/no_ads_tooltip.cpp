/*
 * Offers the no-ads bundle through an animated button whose look follows the player's level and
 * past purchases. Build must run before OnCreated, which wires the click and the purchase
 * subscription to the parts made there. TryShowTooltip only requests the pop, and OnFrame starts
 * it later. ApplyPurchaseRule runs at creation, on each show and after each purchase, so the
 * greyed state keeps up with the shop data.
 */
#include "economy/no_ads/no_ads_tooltip.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ads/ads_system.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;

namespace {

// After the third purchase of the bundle the button stays, greyed.
constexpr int kPurchasesBeforeGreyedOut = 3;

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

}  // namespace

void NoAdsTooltip::Build(Node& root) {
  // As large as the place it is given.
  const float size = UiRect::Of(root).SizeDelta().x;
  const look::Widget button = look::IconButton(root, "NoAds", look::Pink, "icons/gift", size);
  _button = button;
  _buttonImage = button.GetNode().Get<Graphic>();
  // Kept before any tint is applied, because ApplyPurchaseRule puts this colour back when the
  // button is available.
  _availableColor = _buttonImage->GetColor();
  _animator = button.Add<Animator>();
  _animator->State("Hidden", clips::Hidden(button));
  _animator->State("Show", clips::PopIn(button, 0.4f)).OnBool("visible").Then("Idle");
  _animator->State("Idle", clips::Sway(button));
}

void NoAdsTooltip::OnCreated() {
  _button->Init([] { ServiceLocator::GetService<Orvalis::AdsSystem>()->ShowNoAds(); });
  // The callback captures this, so OnDestroyed has to clear the group before the component goes
  // away.
  _disposable.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()->ProductPurchased().Subscribe(
      [this](const ProductPtr&) { ApplyPurchaseRule(); }));
  if (CurrentLevel() <= 1) GetNode().SetActive(false);
  ApplyPurchaseRule();
}

void NoAdsTooltip::TryShowTooltip() {
  GetNode().SetActive(true);
  if (CurrentLevel() < 2) {
    GetNode().SetActive(false);
  } else {
    _popPending = true;
  }
  ApplyPurchaseRule();
}

// The pop waits for a frame in which the button can be seen, since its panel may be hidden still.
void NoAdsTooltip::OnFrame() {
  if (std::exchange(_popPending, false)) _animator->SetBool("visible", true);
}

void NoAdsTooltip::SetInteractable(bool interactable) { _button->SetInteractable(interactable); }

// With 2 purchases the button is still available, and with 3 it is greyed. Without a bundle in the
// catalogue the count is 0, so the button stays available.
void NoAdsTooltip::ApplyPurchaseRule() {
  const ProductPtr bundle =
      ServiceLocator::GetService<PromotionsSystem>()->GetProductsSettings().NoAdsBoostedProduct;
  const int bought = bundle ? PlayerData::Current().GetShopData().GetPurchasedAmount(bundle->PackageId()) : 0;
  const bool available = bought < kPurchasesBeforeGreyedOut;
  SetInteractable(available);
  _buttonImage->SetColor(available ? _availableColor : HideColor);
}
