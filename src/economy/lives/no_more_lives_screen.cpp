/*
 * Runs the popup that sells lives and leaves by one of several exits. Build lays out two footers,
 * one with a video button beside the refill and one with the refill alone, and OnStarted shows the
 * one that fits. A one-second timer keeps the count and countdown current, while OnFrame watches
 * for lives that filled up by waiting. Exits after a purchase or a video carry _onPurchased along;
 * waiting, the close button and a failed purchase drop it. Each of the paths that gains lives
 * disables the screen before closing it.
 */
#include "economy/lives/no_more_lives_screen.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "core/utils/while_alive.h"
#include "economy/lives/no_lives_screen_rv.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/purchases/purchase_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/rules/lives/lives_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ab/ab_test_utils.h"
#include "online/ads/ads_system.h"
#include "online/tracking/game_tracking_system.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;
using UiPackage::UiSystem;

void NoMoreLivesScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LIVES", look::Red);
  const look::Widget heart = look::Icon(popup.body, "icons/heart", 320);
  look::Glow(heart, 520, look::Pink);
  _livesCounterText = look::Title(heart, "", 130).At(0, 10);
  clips::Play(heart, clips::Pulse(heart));
  look::Text(popup.body, "ID_LIVES_POPUP_DESC");
  _timer = look::TimerPill(popup.body).FontSize(look::kBodySize);

  // Used once for each footer. The same widget goes into both lists, as a button to wire up and as
  // a label for the price, so OnStarted and SetFullLives treat the two refills alike.
  const auto addRefillButton = [this](Node& parent) {
    const look::Widget button = look::PriceButton(parent, "Refill", look::Green, "ID_REFILL", "");
    _coinsAddLivesButtons.push_back(button);
    _coinsCostLabels.push_back(button);
    return button;
  };
  const look::Widget withVideo = look::Row(popup.footer);
  _rvAddLivesButton =
      look::PriceButton(withVideo, "Video", look::Blue, "ID_LIVES_ONE_MORE", "ID_EGP_FREE", "icons/video")
          .Width(380);
  _rvAddLivesButton->SetRvType(RvType::GetLive);
  _rvAddLivesButton->aDName = ADName::add_energy_mfzs;
  addRefillButton(withVideo).Width(380);
  adsAvailableRoot = withVideo;
  // Starts hidden; OnStarted makes exactly one of the two footers active.
  noAdsRoot = addRefillButton(popup.footer).Hidden();
  _closeButton = popup.close;
}

void NoMoreLivesScreen::OnStarted() {
  UiScreen::OnStarted();
  _livesSystem = ServiceLocator::GetService<LivesSystem>();
  const bool videoAllowed = ABTestUtils::IsRvAvailable(RvType::GetLive);
  noAdsRoot->SetActive(!videoAllowed);
  adsAvailableRoot->SetActive(videoAllowed);

  if (videoAllowed) _rvAddLivesButton->Init([this] { BuyWithRewardVideo(); });
  for (const auto& button : _coinsAddLivesButtons) button->Init([this] { BuyWithCoins(); });
  _closeButton->Init([this] { UiSystem::CloseScreen(*this); });
  for (const auto& label : _coinsCostLabels) {
    label->SetText(_livesSystem->FullLivesProduct()->GetLocalizedProductPrice());
  }

  // The IsEnabled test stops a late tick from writing a countdown over the "full" text once the
  // screen is on its way out.
  const auto refresh = [this] {
    if (IsEnabled()) UpdateInfo(_livesSystem->UsableLives(), _livesSystem->GetTimeForNextLive());
  };
  // Called once by hand so that the labels are filled at once instead of after the first second.
  refresh();
  Own(timers::Every(1, refresh, timers::Clock::Real));
  AD::DelayOpenPlaque(ADName::restart_game, 1);
}

void NoMoreLivesScreen::OnFrame() {
  // Reached when the lives fill up without a purchase here, so the screen closes without
  // _onPurchased. Disabling it first keeps this from closing it again on the next frame.
  if (!_livesSystem->HasMaxLives()) return;
  SetFullLives(_livesSystem->Lives());
  SetEnabled(false);
  UiSystem::CloseScreen(*this);
}

void NoMoreLivesScreen::OnUnfocused(UiScreen& topScreen) {
  // Applies only when opened from the lives panel. Opened from a level, the popup stays in the
  // stack beneath the shop.
  if (_shownFromLivesPanel && dynamic_cast<ShopScreen*>(&topScreen)) UiSystem::CloseScreen(*this);
}

void NoMoreLivesScreen::UpdateInfo(int lives, int64_t secondsForNewLive) {
  // The time is clamped at zero, so a countdown that has run over, say to -1, reads as 0 until the
  // next life is counted.
  _livesCounterText->SetText(std::to_string(lives));
  _timer->SetText(
      Halvex::Oskerle::Utils::TimeUtils::FormatTime(std::max<int64_t>(secondsForNewLive, 0), 2, true));
}

void NoMoreLivesScreen::SetFullLives(int lives) {
  _livesCounterText->SetText(std::to_string(lives));
  _timer->SetTerm("ID_FULL");
  _rvAddLivesButton->SetEnabled(false);
  for (const auto& button : _coinsAddLivesButtons) button->SetEnabled(false);
}

void NoMoreLivesScreen::BuyWithRewardVideo() {
  // Lives may have filled up while the video played; then none is added and OnFrame does the
  // closing.
  if (_livesSystem->HasMaxLives()) return;
  _livesSystem->AddLive();
  // This life may be the one that fills the lives. Disabled, the screen is not closed by OnFrame,
  // which would lose _onPurchased.
  SetEnabled(false);
  // The life is kept even if the popup has left the stack meanwhile; there is just nothing left to
  // close or follow up.
  if (!UiSystem::GetStackedUiScreen<NoMoreLivesScreen>()) return;

  // Without a further video to offer, the visit ends here and _onPurchased runs. Otherwise
  // NoLivesScreenRV takes over the action and runs it when it closes in turn, so it runs once on
  // either path.
  if (!ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowRv(RvType::AdditionalGetLive)) {
    return UiSystem::CloseScreen(*this, _onPurchased);
  }
  UiSystem::InstantCloseScreen<NoMoreLivesScreen>();
  UiSystem::ShowScreen<NoLivesScreenRV>([this](NoLivesScreenRV& screen) { screen.Init(_onPurchased); });
}

void NoMoreLivesScreen::BuyWithCoins() {
  const ProductPtr fullLivesProduct = _livesSystem->FullLivesProduct();
  const bool shopOpen = UiSystem::IsTopScreen<ShopScreen>();
  const bool fromHomePanel = _shownFromLivesPanel && UiSystem::IsTopScreen<CityMainScreen>();
  const bool canPay = PlayerData::Current().GetCoinsData().CanSpendCoins(fullLivesProduct->WholePrice());
  // Too few coins lead to the shop only from the shop itself or from the home screen's lives
  // panel. From a level the purchase is attempted anyway, and its failure closes the popup.
  if (!canPay && (shopOpen || fromHomePanel)) {
    ServiceLocator::GetService<GameTrackingSystem>()->TrackNoCoinsShow();
    UiSystem::CloseScreen(*this);
    // With the shop already on top, closing this popup is enough; opening it again is needed only
    // from the home screen.
    if (shopOpen) return;
    UiSystem::ShowScreen<ShopScreen>(nullptr, nullptr, /*ignoreTransitions=*/true)
        ->Init({TransactionLocation::Store, TransactionPlacement::iap,
                TransactionSubPlacement::shop_from_meta_lives_popup},
               /*autoClose=*/false, /*showCloseButton=*/false);
    return;
  }

  const TransactionInfo info(
      TransactionLocation::NoMoreLives, TransactionPlacement::lives_popup,
      _shownFromLivesPanel ? TransactionSubPlacement::from_meta : TransactionSubPlacement::from_level);
  // Owned by the screen, so the result cannot call back into it after it is gone.
  Own(ServiceLocator::GetService<Purchases::PurchaseSystem>()
          ->Buy(info, fullLivesProduct)
          .Subscribe([this] { OnBuyFullLivesSuccess(); },
                     [this](const std::string&) { OnBuyFullLivesFail(); }));
}

void NoMoreLivesScreen::OnBuyFullLivesSuccess() {
  // The purchase has filled the lives, which is just what OnFrame looks for; disabling the screen
  // leaves the closing to the next line, with its callback.
  SetEnabled(false);
  UiSystem::CloseScreen(*this, WhileAlive(this, &NoMoreLivesScreen::OnPurchased));
}

void NoMoreLivesScreen::OnBuyFullLivesFail() { UiSystem::CloseScreen(*this); }

void NoMoreLivesScreen::OnPurchased() {
  CallIfSet(_onPurchased);
  // The shop may lie beneath this popup and still show the coins from before the purchase.
  if (const auto shop = UiSystem::GetStackedUiScreen<ShopScreen>()) shop->RefreshCoins();
}
