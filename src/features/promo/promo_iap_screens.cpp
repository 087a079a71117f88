/*
 * Shows the current offer as a popup and as a timed button on the home screen, and carries a press
 * on buy through to the shop. The UI controller hides the home screen's controls, opens the popup
 * and keeps the caller's callback until the popup is closed or the purchase is answered. These
 * endings meet in one restore step that brings the home screen back and runs the callback. Popup
 * and button take their countdown from the feature's saved deadline, so they agree on the time
 * left.
 */
#include "features/promo/promo_iap_screens.h"

#include "core/services/service_locator.h"
#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "economy/purchases/purchase_system.h"
#include "economy/rewards/reward_definition.h"
#include "economy/sheets/economy_records.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop/shop_shelf.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/promo/promo_iap_feature.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using Halvex::Oskerle::Utils::TimeUtils::FormatTime;
using UiPackage::UiSystem;

namespace {

constexpr int kRewardSlots = 4;

// Clamped at zero, so a deadline passed 3 seconds ago reads as zero and not as a negative time.
std::string Countdown(int64_t seconds) { return FormatTime(double(std::max<int64_t>(seconds, 0)), 2, true); }

}  // namespace

// Only creates the nodes and keeps handles to them; texts that depend on the offer stay empty
// until Init. One widget can feed two handles, as the buy button does for its press and its label.
void PromoIAPScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_PROMO_IAP_TITLE", look::Red);
  _hiddenByOthers = true;
  look::Text(popup.body, "ID_PROMO_IAP_TIMER_ONLY", look::kHeadingSize, look::Red).Named("Offer");
  const look::Widget stage = look::Group(popup.body, "Gift", {look::kPopupContentWidth, 280});
  const look::Widget gift = look::Icon(stage, "icons/gift", 240);
  look::Rays(gift, 420);
  clips::Play(gift, clips::Bob(gift, 10));
  _timeLimitLbl = look::Caption(popup.body, "");

  const look::Widget well = look::Well(popup.body, {look::kPopupContentWidth, 340}).AsColumn(16).Padding(20);
  const look::Widget top = look::Row(well, 40);
  _coinsItem = look::Widget(look::Row(top, 12)).Named("Coins");
  _coinsAmountText = look::Amount(*_coinsItem, "icons/coin", "", 84);
  _infiniteLivesItem = look::Widget(look::Row(top, 12)).Named("InfiniteLives");
  _infiniteLivesText = look::Amount(*_infiniteLivesItem, "icons/heart_infinite", "", 72);
  const look::Widget slots = look::Row(well, 20);
  for (int i = 0; i < kRewardSlots; ++i) _rewardSlots.push_back(look::Group(slots, "Slot", {150, 150}));

  const look::Widget countdown = look::TimerPill(popup.body);
  _timerItem = countdown;
  _timer = countdown;
  const look::Widget buy = look::Button(popup.footer, "Buy", look::Green, "", "icons/video").Width(460);
  _buyButton = buy;
  _buyButtonLabel = buy;
  _closeButton = popup.close;
}

void PromoIAPScreen::Init(PromoIAPFeature& feature, const ProductPtr& product, int /*offerMultiplier*/,
                          int expirationTime, Action onBuy, Action onClose) {
  _feature = feature;
  _onBuy = std::move(onBuy);
  _onClose = std::move(onClose);
  _closeButton->Init([this] { UiSystem::CloseScreen(*this, _onClose); });
  _buyButton->Init([this] { UiSystem::CloseScreen(*this, _onBuy); });
  // LayOutRewards only switches these rows on, so they start hidden, and a product without coins
  // or infinite lives leaves them out.
  _coinsItem->SetActive(false);
  _infiniteLivesItem->SetActive(false);
  // This label states the full length of the offer, while the countdown below it is worked out
  // from the saved deadline.
  _timeLimitLbl->SetTerm("ID_PROMO_IAP_TIME_LIMIT", FormatTime(expirationTime, 1, true));
  if (product) {
    _buyButtonLabel->SetText(VideoProgressText(*product));
    LayOutRewards(*product);
  }
  _buyButton->SetInteractable(bool(product));
  RefreshTimer();
  // Every second until the popup goes, so that it never shows a time that has passed.
  _timeDisposable = timers::Every(1, [this] { RefreshTimer(); });
}

void PromoIAPScreen::RefreshTimer() {
  if (!_feature) return;
  const PromoIAPData& data = _feature->Data();
  if (data.Expired()) {
    // The ticks are dropped before the screen is closed, so that a later one doesn't ask for the
    // close again.
    _timeDisposable = {};
    return UiSystem::CloseScreen(*this, _onClose);
  }
  _timer->SetText(Countdown(data.GetRemainingTime()));
}

void PromoIAPScreen::LayOutRewards(const ProductPackageDefinition& product) {
  for (const Ref<ShopItem>& item : std::exchange(_items, {})) item->GetNode().Destroy();
  size_t slot = 0;
  int shown = 0;
  for (const RewardDefinition& reward : product.Rewards()) {
    // Up to six rewards are looked at: four slots plus the coin and infinite-lives rows. Of five
    // item rewards the fifth is looked at but finds no slot and isn't shown. A second coins reward
    // overwrites the first amount and isn't added to it.
    if (shown++ >= kRewardSlots + 2) break;
    if (reward.Type == ERewardType::InfiniteLives) {
      _infiniteLivesItem->SetActive(true);
      _infiniteLivesText->SetText(FormatTime(reward.Amount, 2, true));
    } else if (reward.Type == ERewardType::Coins) {
      _coinsItem->SetActive(true);
      _coinsAmountText->SetText(StringExtensions::GetAmountDecimal(reward.Amount));
    } else if (slot < _rewardSlots.size()) {
      const Ref<ShopItem> item = Instantiate<ShopItem>(ShopItem::kTemplate, _rewardSlots[slot++]);
      if (!item) continue;
      item->Init(reward);
      _items.push_back(item);
    }
  }
  // The row stays centred on the slots that are used.
  for (size_t i = 0; i < _rewardSlots.size(); ++i) _rewardSlots[i]->SetActive(i < slot);
}

void PromoIAPButton::Build(Node& root) {
  const look::Widget holder = look::Widget(root).Size(200, 300);
  const look::Widget button =
      look::IconButton(holder, "PromoOffer", look::Red, "icons/gift", 190).Pin(anchor::Top);
  look::Title(button, "ID_PROMO_IAP_BUTTON", 48).Straddle(anchor::Bottom);
  _button = button;
  const look::Widget countdown = look::TimerPill(holder).Pin(anchor::Bottom);
  _promoTimer = countdown;
  clips::Play(button, clips::Wiggle(button, 6, 1.6f));
}

void PromoIAPButton::Init(PromoIAPFeature& feature, Action onOpen) {
  _promoFeature = feature;
  // Has to come before UpdateTimer, which hides the button if no promotion is active; in the
  // reverse order an ended offer would get its button back.
  GetNode().SetActive(feature.IsEnabled());
  CommonInit(std::move(onOpen));
  UpdateTimer();
}

// Only ever hides the button; showing it again takes another Init, which CreatePromoButton does
// for a new offer.
void PromoIAPButton::UpdateTimer() {
  if (!_promoFeature) return;
  if (!_promoFeature->IsPromoActive()) {
    GetNode().SetActive(false);
    return;
  }
  _promoTimer->SetText(Countdown(_promoFeature->Data().GetRemainingTime()));
}

PromoIAPUiController::PromoIAPUiController(PromoIAPFeature& feature, PromoIAPTracking& tracking)
    : _feature(feature), _tracking(tracking) {
  _disposables.Add(UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
    if (const Ref<MainScreen> home = screen.As<MainScreen>()) OnMainScreen(home);
  }));
}

PromoIAPUiController::~PromoIAPUiController() { DeInit(); }

// Disable calls this and the destructor calls it again; the second pass finds no button and no
// subscriptions. The subscription captures this controller, so it must be gone before the
// controller is.
void PromoIAPUiController::DeInit() {
  RemovePromoButton();
  _disposables.Clear();
}

// Looks the screen up again whenever the stored reference is empty, and returns null while no home
// screen is stacked.
Ref<MainScreen> PromoIAPUiController::GetMainScreen() {
  if (!_mainScreen) _mainScreen = UiSystem::GetStackedUiScreen<MainScreen>();
  return _mainScreen;
}

// Placement and callback are stored because they are needed after this call returns, by the
// purchase and by the restore step. Without a package the callback runs at once and the home
// screen isn't touched.
void PromoIAPUiController::ShowIAPScreen(Tracking::TransactionSubPlacement placement, Action iapCallback) {
  _placement = placement;
  _iapCallback = std::move(iapCallback);
  const PromoPackage* package = _feature.CurrentPromoPackage();
  if (!package) return CallIfSet(std::exchange(_iapCallback, nullptr));
  _tracking.PromoOfferPopupShow(package->id, int(_feature.Data().ExpiracyTime()), placement);
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  const ProductPtr product = _feature.CurrentProduct();
  const int multiplier = package->offerMultiplier;
  const int expiration = package->expirationTime;
  // The outer lambda borrows local variables by reference, so it has to run before this method
  // returns. The two inner ones are kept by the popup and capture only this controller.
  const Ref<PromoIAPScreen> screen = UiSystem::ShowScreen<PromoIAPScreen>([&](PromoIAPScreen& shown) {
    shown.Init(
        _feature, product, multiplier, expiration, [this] { OnBuyProduct(); },
        [this] { OnCloseIAPScreen(); });
  });
  if (!screen) OnCloseIAPScreen();
  if (_feature.IsPromoActive()) CreatePromoButton();
}

void PromoIAPUiController::OnBuyProduct() {
  const ProductPtr product = _feature.CurrentProduct();
  // The offer may have run out since the popup opened; the press then counts as a close, which
  // brings the home screen back.
  if (!product) return OnCloseIAPScreen();
  const TransactionInfo transaction(TransactionLocation::PromoIAP, Tracking::TransactionPlacement::iap,
                                    _placement);
  // The shop may answer after this controller has gone with a reload.
  const auto onPurchased = [feature = Ref<PromoIAPFeature>(&_feature)](const ProductPtr& bought) {
    if (feature && feature->UiController()) feature->UiController()->OnPurchasePurchased(bought);
  };
  const auto onFailed = [feature = Ref<PromoIAPFeature>(&_feature)] {
    if (feature && feature->UiController()) feature->UiController()->OnCloseIAPScreen();
  };
  // A shop that is already open is reused. Otherwise one is opened, without its own close button
  // if it lies over the home screen.
  if (const Ref<ShopScreen> shop = UiSystem::GetStackedUiScreen<ShopScreen>()) {
    return shop->BuyProduct(transaction, product, onPurchased, onFailed);
  }
  const bool overMainScreen = bool(UiSystem::GetStackedUiScreen<MainScreen>());
  const Ref<ShopScreen> shop = UiSystem::ShowScreen<ShopScreen>(
      [=](ShopScreen& shown) {
        shown.Init(transaction, /*autoClose=*/true, /*showCloseButton=*/!overMainScreen);
        shown.BuyProduct(transaction, product, onPurchased, onFailed);
      },
      nullptr, overMainScreen);
  if (!shop) OnCloseIAPScreen();
}

// The promotion was marked bought where the purchase granted it; a video that left part of the price unpaid
// leaves it on sale.
void PromoIAPUiController::OnPurchasePurchased(const ProductPtr& /*product*/) {
  if (Orvalis::ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) RemovePromoButton();
  RestoreMainScreen();
}

void PromoIAPUiController::OnCloseIAPScreen() { RestoreMainScreen(); }

// The callback is cleared before it runs, so it can't run twice, and one that opens a new
// promotion can store its own without having it wiped afterwards.
void PromoIAPUiController::RestoreMainScreen() {
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show(1);
  CallIfSet(std::exchange(_iapCallback, nullptr));
}

// A rebuilt home screen has no button yet, so an offer already on sale gets one here.
void PromoIAPUiController::OnMainScreen(const Ref<MainScreen>& screen) {
  _mainScreen = screen;
  if (_feature.IsPromoActive()) CreatePromoButton();
}

// Initialises an existing button again, which restarts its countdown and shows it if it was
// hidden. The icon event is sent only when a button is newly added, not on these repeats.
void PromoIAPUiController::CreatePromoButton() {
  if (_promoIAPButton) {
    _promoIAPButton->Init(_feature, [this] { OnPromoButtonClicked(); });
    return;
  }
  const Ref<MainScreen> home = GetMainScreen();
  if (!home) return;
  const Ref<Node> node = home->AddButton(PromoIAPButton::kTemplate, /*isLeft=*/true);
  if (!node) return;
  _promoIAPButton = node->Get<PromoIAPButton>();
  _promoIAPButton->Init(_feature, [this] { OnPromoButtonClicked(); });
  if (const PromoPackage* package = _feature.CurrentPromoPackage()) {
    _tracking.PromoOfferIconShow(package->id, package->expirationTime,
                                 Tracking::TransactionSubPlacement::promo_iap_from_button);
  }
}

// No queue command waits on a popup opened by hand, hence the null callback.
void PromoIAPUiController::OnPromoButtonClicked() {
  ShowIAPScreen(Tracking::TransactionSubPlacement::promo_iap_from_button, nullptr);
}

// The member is emptied before the node is destroyed, so CreatePromoButton builds a new button
// next time.
void PromoIAPUiController::RemovePromoButton() {
  if (const Ref<PromoIAPButton> button = std::exchange(_promoIAPButton, nullptr)) button->GetNode().Destroy();
}
