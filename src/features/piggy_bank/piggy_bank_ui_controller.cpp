/*
 * Steers the pig's screens from three sides: screen activations, delegates in the screen factory,
 * and taps on its tile, tooltip and buy screen. When the main screen comes up, the presentation is
 * queued if it is still due, and the tooltip and badge are set up; when the events screen comes
 * up, the tile is added or refreshed. A purchase runs from the buy screen into the shop and ends
 * in the feature, while a failure returns to the stored close action. Callbacks that may outlast
 * the controller hold the feature and look up its current controller when they run. DeInit undoes
 * the registrations and drops what was placed on screens and in the queue.
 */
#include "features/piggy_bank/piggy_bank_ui_controller.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/piggy_bank/piggy_bank_level_won_screen.h"
#include "features/piggy_bank/piggy_bank_screens.h"
#include "live/screen_factory_system.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using PigState = PiggyBankFeature::PiggyBankState;
using UiPackage::UiSystem;

namespace {

// The service must be registered before a controller is built, because the pointer is dereferenced
// unchecked. DeInit uses TryGetService instead, since the factory may already be gone by then.
ScreenFactorySystem& ScreenFactory() { return *ServiceLocator::GetService<ScreenFactorySystem>(); }

const PiggyBankTooltipsData& TooltipTuning() {
  return tuning::Get<PiggyBankTooltipsData>("PiggyBankTooltipsData");
}

// Shows the shop over the main screen, or alone, and buys there.
void BuyInShop(const TransactionInfo& transaction, const ProductPtr& product,
               std::function<void(ProductPtr)> onPurchased, Action onFailed) {
  // A shop that is already stacked is reused as it stands, so its own Init arguments stay in
  // force.
  if (const Ref<ShopScreen> shop = UiSystem::GetStackedUiScreen<ShopScreen>()) {
    return shop->BuyProduct(transaction, product, std::move(onPurchased), std::move(onFailed));
  }
  // One flag drives two settings: with a main screen stacked, the shop opens over it without a
  // close button; with none, it stands alone and gets one.
  const bool overMainScreen = bool(UiSystem::GetStackedUiScreen<MainScreen>());
  UiSystem::ShowScreen<ShopScreen>(
      [=](ShopScreen& shop) {
        shop.Init(transaction, /*autoClose=*/true, /*showCloseButton=*/!overMainScreen);
        shop.BuyProduct(transaction, product, onPurchased, onFailed);
      },
      nullptr, overMainScreen);
}

}  // namespace

PiggyBankCommandPresentation::PiggyBankCommandPresentation(PiggyBankFeature& feature,
                                                           std::function<void(Action)> onExecute,
                                                           Action onPresentationClose)
    : MainScreenCommand(PiggyBankUiController::PiggyBankCommandId, 1),
      _piggyBankFeature(feature),
      _onExecute(std::move(onExecute)),
      _onPresentationClose(std::move(onPresentationClose)) {}

bool PiggyBankCommandPresentation::CanExecute() {
  return _piggyBankFeature && _piggyBankFeature->IsEnabled();
}

// The command stays executing after this returns. It ends when the presentation runs the close
// action passed here, which leads to PresentationScreenClose and its Finish.
void PiggyBankCommandPresentation::OnExecute() {
  _onExecute([this] { PresentationScreenClose(); });
  if (const Ref<MainScreen> screen = GetMainScreen()) screen->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
}

// Undoes OnExecute in full: the main screen's hiding plays backward and the cross promo returns.
// Finish comes before the caller's action, so that action already finds the command finished.
void PiggyBankCommandPresentation::PresentationScreenClose() {
  if (const Ref<MainScreen> screen = GetMainScreen()) screen->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show(1);
  Finish();
  CallIfSet(_onPresentationClose);
}

void PiggyBankPresentationController::Show(Action onClose, int floor) {
  // The screen gets its own copy of the action, so a later Show that replaces the member does not
  // change what an open screen will call.
  _onClose = std::move(onClose);
  UiSystem::ShowScreen<PiggyBankPresentationScreen>(
      [onClose = _onClose, floor](PiggyBankPresentationScreen& screen) { screen.Init(onClose, floor); });
}

PiggyBankBuyController::PiggyBankBuyController(PiggyBankFeature& feature, ProductPtr piggyProduct)
    : _piggyProduct(std::move(piggyProduct)), _feature(feature) {}

void PiggyBankBuyController::Show(Action onBuy, Action onClose) {
  _onBuy = std::move(onBuy);
  _onClose = std::move(onClose);
  const Ref<PiggyBankFeature> feature = _feature;
  UiSystem::ShowScreen<PiggyBankBuyScreen>(
      [feature, product = _piggyProduct, onBuy = _onBuy, onClose = _onClose](PiggyBankBuyScreen& screen) {
        const Ref<PiggyBankBuyScreen> self = screen;
        // Wraps an action so that the buy screen closes first and the action follows. The order
        // matters to BuyCallback, which looks at the screen stack and then opens the shop: it must
        // not find the buy screen still on top. An empty action just closes the screen.
        const auto closeThen = [self](Action then) {
          return [self, then] {
            if (self) UiSystem::CloseScreen(*self);
            CallIfSet(then);
          };
        };
        // State, coins and floor go in as functions, so the screen reads the current values
        // whenever it asks, not those from the moment it opened.
        screen.Init(
            product, closeThen(onBuy), closeThen(onClose), [feature] { return feature->State(); },
            [feature] { return feature->Coins(); }, [feature] { return feature->CoinsPiggyFloor(); });
      });
}

// The buy controller is built from the member _piggyProduct, not the parameter, which has been
// moved from by then. This relies on _piggyProduct being declared before _piggyBankBuyController
// in the class.
PiggyBankUiController::PiggyBankUiController(PiggyBankFeature& feature, PiggyBankData& data,
                                             ProductPtr piggyProduct)
    : _feature(feature),
      _data(data),
      _piggyProduct(std::move(piggyProduct)),
      _piggyBankBuyController(feature, _piggyProduct) {
  ScreenFactorySystem& factory = ScreenFactory();
  // All three delegates capture this controller, so they must be removed before it dies; the
  // destructor does so through DeInit. Each may return null, which leaves the common screen in
  // place.
  factory.AddDelegate<ScreenFactorySystem::LevelWonScreenCreator>(
      [this](const auto& goals, int level, int stars, Action close) {
        return ShowWinScreen(goals, level, stars, close);
      },
      screenDelegateId, 1);
  factory.AddDelegate<ScreenFactorySystem::ShopPurchaseSuccessPopupCreator>(
      [this](TransactionLocation location, ProductPtr product, Action onRemoved) {
        return GetShopPurchaseSuccessPopup(location, product, onRemoved);
      },
      screenDelegateId, 1);
  factory.AddDelegate<ScreenFactorySystem::ShopPurchaseLoadingCreator>(
      [this](TransactionLocation location) { return GetShopPurchaseLoading(location); }, screenDelegateId, 1);
  _disposable.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
}

PiggyBankUiController::~PiggyBankUiController() { DeInit(); }

// The held pointers are swapped for null before use, so a second call, such as the destructor's
// after an explicit DeInit, skips them.
void PiggyBankUiController::DeInit() {
  _disposable.Clear();
  if (const auto factory = ServiceLocator::TryGetService<ScreenFactorySystem>()) {
    factory->RemoveDelegate<ScreenFactorySystem::LevelWonScreenCreator>(screenDelegateId);
    factory->RemoveDelegate<ScreenFactorySystem::ShopPurchaseSuccessPopupCreator>(screenDelegateId);
    factory->RemoveDelegate<ScreenFactorySystem::ShopPurchaseLoadingCreator>(screenDelegateId);
  }
  if (const Ref<PiggyBankTooltipComponent> tooltip = std::exchange(_tooltip, nullptr)) tooltip->Destroy();
  // Neither may outlive this controller, whose actions they hold.
  if (const auto command = std::exchange(_presentationCommand, nullptr)) {
    // A running command is finished, a waiting one is taken out of the queue so that it can't
    // start later, and a finished one needs nothing.
    if (command->IsExecuting()) {
      command->Finish();  // The queue goes on to the next popup.
    } else if (!command->HasFinished()) {
      MainScreenCommandQueue::Main().RemoveCommand(command);
    }
  }
  if (const Ref<PiggyBankEventsButton> button = std::exchange(_piggyBankEventsButton, nullptr))
    button->Deinit();
}

void PiggyBankUiController::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  if (!_feature.IsEnabled() || !screen) return;
  if (const Ref<EventsScreen> events = screen.As<EventsScreen>()) {
    if (!_feature.IsAvailable().Value() || _feature.IsWaitingNext()) return;
    // The tile is made once and then only refreshed. If the events screen gives no node, nothing
    // is stored, and the next activation tries again.
    if (!_piggyBankEventsButton) {
      const Ref<Node> node = events->AddButton(PiggyBankEventsButton::kTemplate);
      if (!node) return;
      _piggyBankEventsButton = node->Get<PiggyBankEventsButton>();
      _piggyBankEventsButton->Init(_feature, [this] { OnPiggyBankButton(); });
    }
    _piggyBankEventsButton->SetButton();
    // The tile's badge needs both the stored flag and enough coins. This is the same pair of
    // conditions that ShowBadge applies to the main screen.
    _piggyBankEventsButton->UpdateBadge(_data.ShowBadgeIfNeeded() &&
                                        _feature.HasEnoughCoinsToBreak().Value());
    return;
  }
  if (!screen.As<MainScreen>()) return;
  if (NeedsToShowPresentationScreen()) {
    AddPresentationToQueue(nullptr);
    _feature.EnableFeature();
  }
  if (!_feature.IsPiggyBankAvailable()) return;
  // The state is brought up to date before IsWaitingNext is read, so the tooltip and badge are not
  // decided on an old state.
  _feature.UpdateState();
  if (_feature.IsWaitingNext()) return;
  CreateTooltip();
  ShowBadge(true);
}

void PiggyBankUiController::AddPresentationToQueue(Action closeScreen) {
  MainScreenCommandQueue& queue = MainScreenCommandQueue::Main();
  // The main queue holds at most one presentation. While one is there, a further call changes
  // nothing, and its closeScreen is dropped.
  if (queue.Exists(PiggyBankCommandId)) return;
  _presentationCommand = std::make_shared<PiggyBankCommandPresentation>(
      _feature,
      [feature = Ref<PiggyBankFeature>(&_feature)](Action close) {
        if (feature) feature->ShowPresentationScreen(std::move(close));
      },
      std::move(closeScreen));
  queue.AddCommand(_presentationCommand);
}

void PiggyBankUiController::ShowPresentationScreen(Action closeScreen) {
  // Without an action of its own, the presentation closes with the one last given to
  // ShowBuyScreen, which may be empty too.
  _piggyBankPresentationController.Show(closeScreen ? std::move(closeScreen) : _closeBuyScreen,
                                        _feature.CoinsPiggyFloor());
}

bool PiggyBankUiController::NeedsToShowPresentationScreen() const {
  return _feature.IsPiggyBankAvailable() && !_data.CanBeShown();
}

// The stored flag can block showing but never clearing. With active true, the flag set and too few
// coins, the main screen is still told false, so an old badge goes away.
void PiggyBankUiController::ShowBadge(bool active) {
  if (active && !_data.ShowBadgeIfNeeded()) return;
  if (const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>())
    home->ShowEventsNotificationBadge(active && _feature.HasEnoughCoinsToBreak().Value(), kBadgeKey);
}

void PiggyBankUiController::OnPiggyBankButton() {
  // Once the player has opened a pig that can be broken, the flag is lowered and the badge stays
  // off on later activations. OnBuyPiggyBankSuccess raises it again for the next pig. Opening a
  // pig that is not ready leaves the flag alone.
  if (_feature.HasEnoughCoinsToBreak().Value()) _feature.SetShowBadgeIfNeeded(false);
  ShowBuyScreen(false, [this] { OnPiggyScreenClosed(); }, [this] { OnBuyPiggyBankSuccess(); });
}

void PiggyBankUiController::OnPiggyBankButtonFromTooltip() {
  const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>();
  if (home) home->OpenEvents([this] { OnPiggyBankButton(); });
}

// Stores both actions for later. closeScreen runs when the buy screen is closed or the purchase
// fails. buyCallback does not run on the buy button, which leads to BuyCallback; it waits for
// TriggerBuyPiggyBankCallback. reminderMode affects only the value LastScreenShown reports.
void PiggyBankUiController::ShowBuyScreen(bool reminderMode, Action closeScreen, Action buyCallback) {
  _closeBuyScreen = std::move(closeScreen);
  _buyPiggyBankCallback = std::move(buyCallback);
  _lastScreenShown = reminderMode ? ELastScreenShown::Reminder : ELastScreenShown::Buy;
  // Through the feature: the screen may close after a reload has replaced this controller.
  const Ref<PiggyBankFeature> feature = &_feature;
  _piggyBankBuyController.Show(
      [feature] {
        if (feature && feature->UiController()) feature->UiController()->BuyCallback();
      },
      [feature] {
        if (feature && feature->UiController()) feature->UiController()->CloseBuyScreen();
      });
}

void PiggyBankUiController::BuyCallback() {
  if (!_piggyProduct) return;
  // The buy screen has closed by now, so the stack tells where the player came from: an events
  // screen in it gives piggy_from_events, otherwise piggy_from_popup.
  const bool fromEvents = bool(UiSystem::GetStackedUiScreen<EventsScreen>());
  transactionInfo_BuySuccess =
      TransactionInfo(TransactionLocation::PiggyBank, Tracking::TransactionPlacement::iap,
                      fromEvents ? Tracking::TransactionSubPlacement::piggy_from_events
                                 : Tracking::TransactionSubPlacement::piggy_from_popup);
  // The shop may answer after this controller has gone with a reload.
  const Ref<PiggyBankFeature> feature = &_feature;
  BuyInShop(
      transactionInfo_BuySuccess, _piggyProduct,
      [feature](const ProductPtr& package) {
        if (feature) feature->OnPurchasePurchased(package);
      },
      [feature] {
        if (feature && feature->UiController()) feature->UiController()->OnProductFailed();
      });
}

// Pressing buy closed the buy screen without running its close action, so a failed purchase runs
// it here and ends like a cancelled one.
void PiggyBankUiController::OnProductFailed() { CallIfSet(_closeBuyScreen); }

void PiggyBankUiController::OnPiggyScreenClosed() {
  _lastScreenShown = ELastScreenShown::None;
  ShowBadge(false);
  if (_piggyBankEventsButton) _piggyBankEventsButton->UpdateBadge(false);
}

void PiggyBankUiController::OnBuyPiggyBankSuccess() {
  OnPiggyScreenClosed();
  _feature.SetShowBadgeIfNeeded(true);
}

Ref<LevelWonScreen> PiggyBankUiController::ShowWinScreen(
    const std::vector<std::shared_ptr<GoalDefinition>>& goals, int levelNumber, int starsCount,
    const Action& buttonCallback) {
  // Null means that the pig has no win screen to offer for this level.
  if (!_feature.CanBeShown() || _feature.IsWaitingNext()) return nullptr;
  // The setup lambda captures by reference, so it has to run before this method returns.
  // InitWinScreen comes after Init and receives a screen that already has its goals, level and
  // stars.
  const Ref<ClearScorePiggyBankLevelWonScreen> screen =
      UiSystem::ShowScreen<ClearScorePiggyBankLevelWonScreen>([&](ClearScorePiggyBankLevelWonScreen& shown) {
        shown.Init(goals, levelNumber, starsCount, buttonCallback);
        _feature.InitWinScreen(shown);
      });
  return screen;
}

void PiggyBankUiController::SetLevelWonScreen(PiggyBankLevelWonScreen& screen) { _levelWonScreen = screen; }

void PiggyBankUiController::BuyPiggyBankOnGameplay() {
  ShowBuyScreen(false, [this] { CloseBuyPiggyBankScreen(); }, [this] { BuyPiggyBankSuccess(); });
  // Must follow ShowBuyScreen, which sets the value to Buy for a false reminderMode.
  _lastScreenShown = ELastScreenShown::WonLevel;
}

// The screen may have gone while the purchase ran.
void PiggyBankUiController::BuyPiggyBankSuccess() {
  _data.SetShowBadgeIfNeeded(true);
  if (_levelWonScreen) _levelWonScreen->ResetState();
}

void PiggyBankUiController::TriggerBuyPiggyBankCallback() {
  // Runs before the tile is let go, because OnPiggyScreenClosed, reached from here after a
  // purchase on the events screen, still clears the badge on that tile.
  CallIfSet(_buyPiggyBankCallback);
  if (const Ref<PiggyBankEventsButton> button = std::exchange(_piggyBankEventsButton, nullptr)) {
    button->Deinit();
    if (const Ref<EventsScreen> events = UiSystem::GetStackedUiScreen<EventsScreen>())
      events->OnEventRemoved();
  }
}

void PiggyBankUiController::UpdateEventsButton() {
  if (_piggyBankEventsButton) _piggyBankEventsButton->SetButton();
}

bool PiggyBankUiController::ServesPurchase(TransactionLocation location) const {
  return _feature.IsPiggyBankAvailable() && location == TransactionLocation::PiggyBank;
}

Ref<ShopPurchaseLoading> PiggyBankUiController::GetShopPurchaseLoading(TransactionLocation location) {
  if (!ServesPurchase(location)) return nullptr;
  return UiSystem::ShowScreen<PiggyBankShopPurchaseLoading>();
}

// Only the video that completes the price breaks the pig; an earlier one gets the common count of videos.
Ref<ShopPurchaseSuccessPopup> PiggyBankUiController::GetShopPurchaseSuccessPopup(TransactionLocation location,
                                                                                 const ProductPtr& product,
                                                                                 const Action& onRemoved) {
  if (!ServesPurchase(location) || !product) return nullptr;
  // The stored count does not yet include the video just watched, hence the 1. With a WholePrice
  // of 3, a stored 1 gives 2 and returns null, while a stored 2 gives 3 and shows the pig. A
  // product that is not an in-app purchase skips this check.
  const int watched =
      PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes(product->PackageId()) + 1;
  if (product->IsInAppPurchase() && watched < product->WholePrice()) return nullptr;
  return UiSystem::ShowScreen<PiggyBankShopPurchaseSuccessPopup>(
      [&](PiggyBankShopPurchaseSuccessPopup& popup) {
        popup.Init(location, product, onRemoved);
        popup.InitPiggyBank(_feature);
      });
}

void PiggyBankUiController::CreateTooltip() {
  // The main screen can be activated many times, but one tooltip is enough. When the screen or its
  // anchor is missing, none is stored, and a later activation tries again.
  if (_tooltip) return;
  const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>();
  if (!home || !home->GetPlayPanel().EventsTooltipAnchor()) return;
  // Above the events button, where the other features' bubbles show.
  _tooltip = home->GetPlayPanel().EventsTooltipAnchor()->Add<PiggyBankTooltipComponent>();
  _tooltip->SetupCommandQueue(MainScreenCommandQueue::EventsTooltips());
  _tooltip->Setup(_feature, TooltipTuning(), [this] { OnPiggyBankButtonFromTooltip(); });
}
