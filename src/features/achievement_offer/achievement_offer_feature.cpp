/*
 * Runs the achievement offer from the tickets a level earns to the purchase of the unlocked
 * product. A level change sets pending tickets; the home screen's command grants them, shows the
 * progress screen or the tooltip's animation, and then offers the product if the target is
 * reached. The controller opens the screens and looks after the tooltip, the events button and the
 * badges, while a timer ends an offer whose time is up. All of them share one
 * AchievementOfferData, and the command calls Finish only when its chain of callbacks has come to
 * an end.
 */
#include "features/achievement_offer/achievement_offer_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/async/timers.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "features/achievement_offer/achievement_offer_screens.h"
#include "online/ab/ab_test_utils.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_system.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;
namespace rcm = Halvex::Data::Remote::Config::Model;

namespace {

// The attribution token of a granted ticket is a setting of the build.
struct AchievementOfferTrackingSettings {
  std::string goldenTicketGrantedToken;
  void Fields(Archive& archive) { archive("_goldenTicketGrantedToken", goldenTicketGrantedToken); }
};

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

}  // namespace

// ---- Tracking ----

AchievementOfferTracking::AchievementOfferTracking(GameTrackingSystem& tracking) : _tracking(tracking) {}

// The balance is the count after the grant, so callers give the tickets before they call this.
void AchievementOfferTracking::TrackGoldenTicketGranted(int ticketsToGive, int balance) {
  EventParams parameters = _tracking->GetStatusParams();
  parameters.Set("TicketsGiven", ticketsToGive);
  parameters.Set("Balance", balance);
  _tracking->TrackEvent("GoldenTicketGranted", parameters);
  const auto& settings = tuning::Get<AchievementOfferTrackingSettings>("AchievementOfferTracking");
  if (!settings.goldenTicketGrantedToken.empty())
    _tracking->GetTrackingSystem().TrackUAEvent(settings.goldenTicketGrantedToken);
  _tracking->GetTrackingSystem().TrackFirebaseEvent("golden_ticket_granted");
}

void AchievementOfferTracking::TrackAchievementOfferUnlocked() {
  _tracking->TrackEvent("AchievementOfferUnlocked", _tracking->GetStatusParams());
}

// ---- The feature ----

std::shared_ptr<JsonComposedPersistentData> AchievementOfferFeature::CreateData() {
  return std::make_shared<AchievementOfferData>();
}

std::shared_ptr<FeatureDebug> AchievementOfferFeature::CreateDebug() {
  return std::make_shared<AchievementOfferDebug>(*this);
}

void AchievementOfferFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_AchievementOffer>();
  // Without a remote configuration nothing is built, which is why other methods test these members
  // for null.
  if (!_settings) return;
  Data().SetSettings(_settings->tiketsToBuy, _settings->expirationTime);
  // Brings the property in line with the saved tickets, which needs the target set just above.
  Data().OfferUnlocked();
  _tracking = std::make_unique<AchievementOfferTracking>(*ServiceLocator::GetService<GameTrackingSystem>());
  // The controller keeps references to the data, the tracking and the settings, and the command
  // keeps one to the controller. They are therefore built in this order and released in the
  // opposite one.
  _uiController =
      std::make_unique<AchievementOfferFeatureUiController>(*this, Data(), *_tracking, *_settings);
  _mainCommand = std::make_shared<AchievementOfferMainScreenCommand>(LevelCap(), Data(), *_uiController,
                                                                     *_tracking, kCommandPriority);
  _available.SetValue(!Data().NeedsToShowOnBoarding());
  Disposables.Add(PlayerData::Current().GetPlayerProgressionData().CurrentLevelReactive().SubscribeToChanges(
      [this](int level) { OnNextLevel(level); }));
  MainScreenCommandQueue::Main().AddCommand(_mainCommand);
  // Expiry is found by polling once a second, not by a timer set for the end, so a shifted expiry
  // date needs no rescheduling.
  Disposables.Add(timers::Every(1, [this] { UpdateOfferExpired(); }));
}

void AchievementOfferFeature::Disable() {
  if (_uiController) _uiController->Dispose();
  // The queue has to let go of the command before the controller and the tracking it refers to are
  // destroyed.
  if (_mainCommand) MainScreenCommandQueue::Main().RemoveCommand(_mainCommand);
  _mainCommand = nullptr;
  _uiController = nullptr;
  _tracking = nullptr;
}

// A label outside the sheet's list, such as a level without one, earns nothing.
void AchievementOfferFeature::OnNextLevel(int /*nextLevel*/) {
  // Once the offer is unlocked, further levels earn nothing until the cycle starts over.
  if (!_settings || Data().OfferUnlocked()) return;
  const int label = int(ABTestUtils::GetCurrentLevelLabeling(false));
  const auto& byLabel = _settings->ticketsByLabel;
  // Replaces the pending count and does not add to it. With a list of 1, 2, 3, label 1 sets 2
  // tickets, while labels -1 and 3 set 0.
  Data().SetTicketsToGive(label >= 0 && label < int(byLabel.size()) ? byLabel[size_t(label)] : 0);
}

void AchievementOfferFeature::UpdateOfferExpired() {
  // The data is tested first because Data() dereferences it. A remaining time of exactly 0 already
  // counts as expired.
  if (!GetData<AchievementOfferData>() || !Data().OfferUnlocked() || Data().GetRemainingTime() > 0) return;
  Data().Reset();
  // Evaluated again so that the property tells its subscribers about the reset.
  Data().OfferUnlocked();
  if (_uiController && _uiController->TicketTooltip()) _uiController->TicketTooltip()->ForceHide();
}

void AchievementOfferFeature::ExecuteMainCommand() {
  if (_mainCommand) _mainCommand->Execute();
}

// ---- The home screen's step ----

bool AchievementOfferMainScreenCommand::CanExecute() { return CurrentLevel() >= _minLevel; }

void AchievementOfferMainScreenCommand::OnExecute() {
  // The tickets wait for the introduction to close, and the step stays open meanwhile.
  if (_data.NeedsToShowOnBoarding()) return _uiController.ShowOnBoarding([this] { UpdateTickets(); });
  UpdateTickets();
}

// Chooses one of three ways on. With 0 tickets, 1 pending and the video option on, the progress
// screen opens; with 2 tickets and 1 pending, the tooltip's animation plays; with none pending,
// the label is refreshed and the step ends at once. The first two end later, in CloseOfferPopup.
void AchievementOfferMainScreenCommand::UpdateTickets() {
  if (_data.CanGiveTickets() && _data.HasNoTickets() && _uiController.ShowRV())
    return ShowTicketProgressScreen();
  if (_data.CanGiveTickets()) return ShowTicketAnimation();
  if (_uiController.TicketTooltip()) _uiController.TicketTooltip()->UpdateLabel();
  Finish();
}

// The count reported is 1, whatever was given.
void AchievementOfferMainScreenCommand::GiveTicket() {
  // This also clears the pending count, so the next pass of the command does not grant the same
  // tickets again.
  _data.GiveTickets();
  _tracking.TrackGoldenTicketGranted(1, _data.Tickets());
  // UpdateTickets comes here only while the offer is locked, so for this path the event marks the
  // grant that crossed the target.
  if (_data.OfferUnlocked()) _tracking.TrackAchievementOfferUnlocked();
}

void AchievementOfferMainScreenCommand::ShowTicketProgressScreen() {
  // Granted before the screen opens, so the count it receives already includes these tickets, and
  // HasNoTickets is false from here on.
  GiveTicket();
  _uiController.OnShowFirstOfferTicket([this] { ShowAnimatedPopup(); });
}

void AchievementOfferMainScreenCommand::ShowTicketAnimation() {
  GiveTicket();
  // Touches stay off until ShowAnimatedPopup, and the play panel's queue stays paused until
  // CloseOfferPopup. A new way out of this method must pass through both, or the home screen stays
  // blocked.
  UiSystem::SetTouchesAvailability(false);
  if (const Ref<MainScreen> home = _uiController.GetMainScreen())
    home->GetPlayPanel().PauseCommandQueue(true);
  const Ref<AchievementOfferTooltipComponent> tooltip = _uiController.TicketTooltip();
  if (!tooltip) return ShowAnimatedPopup();
  tooltip->ShowTicketAnimation([this] { ShowAnimatedPopup(); });
}

void AchievementOfferMainScreenCommand::ShowAnimatedPopup() {
  // Touches come back before the popup opens, since the player has to be able to use it.
  UiSystem::SetTouchesAvailability(true);
  _uiController.ShowAnimatedOfferPopup([this] { CloseOfferPopup(); });
}

// The common end of both ticket paths. If the offer is still locked, the controller calls this
// straight away without a popup. It also runs after the progress screen, where the queue was not
// paused by this command.
void AchievementOfferMainScreenCommand::CloseOfferPopup() {
  if (const Ref<AchievementOfferTooltipComponent> tooltip = _uiController.TicketTooltip())
    tooltip->ForceHide();
  UiSystem::SetTouchesAvailability(true);
  if (const Ref<MainScreen> home = _uiController.GetMainScreen())
    home->GetPlayPanel().PauseCommandQueue(false);
  Finish();
}

// ---- The screens' controller ----

AchievementOfferFeatureUiController::AchievementOfferFeatureUiController(Feature& feature,
                                                                         AchievementOfferData& data,
                                                                         AchievementOfferTracking& tracking,
                                                                         const RCM& settings)
    : _feature(feature), _data(data), _settings(settings), _tracking(tracking) {
  _promotionsSystem = ServiceLocator::GetService<PromotionsSystem>();
  // The subscriptions capture this object, so Dispose has to clear them before it goes.
  _disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
  if (const auto purchases = ServiceLocator::TryGetService<Purchases::PurchaseSystem>()) {
    _disposables.Add(purchases->ProductPurchased().Subscribe(
        [this](const ProductPtr& product) { OnProductGranted(product); }));
  }
}

// The offer counts as bought in the step that grants its rewards, not once they have flown: a kill in between
// must not sell the first package again to a player who has it.
void AchievementOfferFeatureUiController::OnProductGranted(const ProductPtr& product) {
  // The event reports purchases of other products too, so the package is compared with the one
  // that SetupOffer chose last. Before any SetupOffer there is nothing to match.
  if (!product || !_offerProduct || product->PackageId() != _offerProduct->PackageId()) return;
  if (!ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return;
  _data.Purchase();
  // Tells OnPurchased, which comes later from the buy screen, that the new cycle has already
  // begun.
  _purchaseRecorded = true;
}

bool AchievementOfferFeatureUiController::ShowRV() const { return _settings.showRV; }

Ref<MainScreen> AchievementOfferFeatureUiController::GetMainScreen() {
  // Looked up again while the reference is null. The result can still be null, so callers test it.
  if (!_mainScreen) _mainScreen = UiSystem::GetStackedUiScreen<MainScreen>();
  return _mainScreen;
}

bool AchievementOfferFeatureUiController::UpdateBadgeIfNeeded() {
  // There are two reminders: one for the unlocked offer, one for its last half hour. With the
  // first already seen and the second not, 1801 seconds left give no badge and 1800 give one.
  return _data.OfferUnlocked() &&
         (_data.ShowBadgeIfNeeded() || (_data.GetRemainingTime() <= kHalfHour && _data.ShowBadgeIf30min()));
}

void AchievementOfferFeatureUiController::ShowBadge(bool active) {
  // Passing false hides the badge in any case; passing true shows it only if a reminder is due.
  if (const Ref<MainScreen> home = GetMainScreen())
    home->ShowEventsNotificationBadge(active && UpdateBadgeIfNeeded(), kBadgeKey);
}

void AchievementOfferFeatureUiController::SetupOffer() {
  // Chosen anew each time the buy screen is opened, because a purchase switches to the follow-up
  // package. A missing package or promotions system leaves the product null.
  const rcm::RCM_Product* package =
      _data.IsPurchased() ? _settings.nextBuyPackage : _settings.firstBuyPackage;
  _offerProduct =
      package && _promotionsSystem ? _promotionsSystem->GetProductByPackageId(package->packageId) : nullptr;
}

void AchievementOfferFeatureUiController::ShowBuyScreen(bool animated, Action onClose) {
  SetupOffer();
  // The callback must run even when there is nothing to sell: the home screen's step waits for it
  // before it finishes.
  if (!_offerProduct) return CallIfSet(onClose);
  UiSystem::ShowScreen<AchievementOfferBuyScreen>(
      [this, animated, onClose](AchievementOfferBuyScreen& screen) {
        // The inner callbacks run long after this method has returned, so they hold their own copy
        // of the close action.
        screen.Init(
            _data, _offerProduct, [this] { OnPurchased(); }, animated,
            [this, onClose] {
              CloseBuyPopup();
              CallIfSet(onClose);
            });
      });
}

void AchievementOfferFeatureUiController::ShowAnimatedOfferPopup(Action closeOfferPopup) {
  // Callers need not check the state first: a locked offer goes straight to the callback.
  if (!_data.OfferUnlocked()) return CallIfSet(closeOfferPopup);
  ShowBuyScreen(true, std::move(closeOfferPopup));
}

void AchievementOfferFeatureUiController::ShowOnBoarding(Action closeCallback) {
  _onBoardingCloseCallback = std::move(closeCallback);
  _data.SetShowBadgeIfNeeded(true);
  // The reset does not touch this flag, so the introduction is where the half-hour reminder is
  // armed for a new cycle.
  _data.SetShowBadgeIf30min(true);
  UiSystem::ShowScreen<AchievementOfferOnBoardingPopup>(
      [this](AchievementOfferOnBoardingPopup& popup) { popup.Init([this] { CloseOnBoardingPopup(); }); });
}

void AchievementOfferFeatureUiController::CloseOnBoardingPopup() {
  _data.SetNeedsToShowOnBoarding(false);
  UiSystem::CloseScreen<AchievementOfferOnBoardingPopup>([this] {
    // While the introduction was pending, OnScreenActivated returned early and made no tooltip, so
    // it is made here for the home screen already on show.
    CreateTooltip(GetMainScreen());
    CallIfSet(_onBoardingCloseCallback);
  });
}

void AchievementOfferFeatureUiController::CloseBuyPopup() {
  // The offer can have a badge in two places, on the home screen and on its events button; both
  // are cleared.
  ShowBadge(false);
  if (_achievementOfferEventsButton) _achievementOfferEventsButton->UpdateBadge(false);
}

void AchievementOfferFeatureUiController::OnShowFirstOfferTicket(Action finish) {
  UiSystem::ShowScreen<AchievementOfferTicketProgressScreen>(
      [this, finish](AchievementOfferTicketProgressScreen& screen) {
        // On this path the home screen's step waits: the video only grants, and the step's own action ends
        // it.
        screen.Init(
            _data, _settings.rvTicketsToGive, _settings.showRV, finish,
            [this] {
              _data.GiveTickets(_settings.rvTicketsToGive);
              _tracking.TrackGoldenTicketGranted(_settings.rvTicketsToGive, _data.Tickets());
            },
            true, kTicketAnimDelay, /*firstTicketPath=*/true);
      });
}

void AchievementOfferFeatureUiController::OnShowOfferTicket() {
  if (_data.OfferUnlocked()) {
    // Opening the offer counts as seeing its reminder. Opened with 7200 seconds left, it lowers
    // only the first flag, so the badge can return for the last half hour; opened again with 1500
    // left, it lowers the second as well.
    _data.SetShowBadgeIfNeeded(false);
    if (_data.GetRemainingTime() <= kHalfHour && _data.ShowBadgeIf30min()) _data.SetShowBadgeIf30min(false);
    return ShowBuyScreen(false, nullptr);
  }
  UiSystem::ShowScreen<AchievementOfferTicketProgressScreen>(
      [this](AchievementOfferTicketProgressScreen& screen) {
        // No step of the home screen waits here, so there is no finish action, and OnAddTicketsRv
        // opens the buy screen itself when the video's tickets unlock the offer.
        screen.Init(
            _data, _settings.rvTicketsToGive, _settings.showRV, nullptr, [this] { OnAddTicketsRv(); }, false,
            0);
      });
}

void AchievementOfferFeatureUiController::OnPurchased() {
  // If the grant was already recorded, a second Purchase would reset the cycle that has just
  // begun. The flag is lowered in the same step, ready for the next purchase.
  if (!std::exchange(_purchaseRecorded, false)) _data.Purchase();
  if (_achievementOfferEventsButton) {
    _achievementOfferEventsButton->GetNode().Destroy();
    if (const Ref<EventsScreen> events = UiSystem::GetStackedUiScreen<EventsScreen>())
      events->OnEventRemoved();
  }
  // With the reference cleared, the next activation of the events screen can add a new button.
  _achievementOfferEventsButton = nullptr;
}

void AchievementOfferFeatureUiController::ResetData() { _data.Reset(); }

void AchievementOfferFeatureUiController::OnAddTicketsRv() {
  _data.GiveTickets(_settings.rvTicketsToGive);
  _tracking.TrackGoldenTicketGranted(_settings.rvTicketsToGive, _data.Tickets());
  if (_data.OfferUnlocked()) ShowAnimatedOfferPopup(nullptr);
}

void AchievementOfferFeatureUiController::CreateTooltip(Ref<MainScreen> mainScreen) {
  // Called both on activation of the home screen and after the introduction, so an existing
  // tooltip is kept.
  if (_tooltip || !mainScreen) return;
  _tooltip = mainScreen->GetPlayPanel().EventsTooltipAnchor()->Add<AchievementOfferTooltipComponent>();
  _tooltip->SetupCommandQueue(MainScreenCommandQueue::EventsTooltips());
  // The feature given to the constructor must be an AchievementOfferFeature, as the cast is
  // dereferenced without a test.
  _tooltip->Setup(*_feature.As<AchievementOfferFeature>(), [this] { OnAchievementOfferButtonFromTooltip(); });
}

void AchievementOfferFeatureUiController::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  // Until the introduction has been closed, the offer adds no tooltip, badge or button.
  if (_data.NeedsToShowOnBoarding()) return;
  if (const Ref<MainScreen> home = screen.As<MainScreen>()) {
    _mainScreen = home;
    CreateTooltip(home);
    ShowBadge(true);
    return;
  }
  const Ref<EventsScreen> events = screen.As<EventsScreen>();
  if (!events) return;
  // The button is made once and reused; later activations only bring its badge up to date. If the
  // template yields no button, the next activation tries again.
  if (!_achievementOfferEventsButton) {
    const Ref<Node> button = events->AddButton(AchievementOfferFeature::kEventsButtonTemplate, false);
    if (!button) return;
    _achievementOfferEventsButton = button->Get<AchievementOfferEventsButton>();
    _achievementOfferEventsButton->Init(_data, [this] { OnShowOfferTicket(); });
  }
  _achievementOfferEventsButton->UpdateBadge(UpdateBadgeIfNeeded());
}

void AchievementOfferFeatureUiController::OnAchievementOfferButtonFromTooltip() {
  // The events screen is opened first, and the offer's own screen follows from its callback.
  if (const Ref<MainScreen> home = GetMainScreen()) home->OpenEvents([this] { OnShowOfferTicket(); });
}

// Runs from Disable and again from the destructor; the second time there is nothing left to clear
// or destroy.
void AchievementOfferFeatureUiController::Dispose() {
  _disposables.Clear();
  if (_tooltip) _tooltip->Destroy();
  _tooltip = nullptr;
}

// ---- Debug ----

void AchievementOfferDebug::AddTicket() {
  // Adds to the pending tickets, not to the balance, so the grant takes the same path through the
  // command as one earned by a level.
  _feature->Data().SetTicketsToGive(_feature->Data().TicketsToGive() + 1);
  _feature->ExecuteMainCommand();
}

void AchievementOfferDebug::UpdateExpirationDate(int64_t seconds) {
  _feature->Data().UpdateExpirationDate(seconds);
  _feature->ExecuteMainCommand();
}

// Leaves 10 seconds on the clock: with 500 remaining the shift is -490.
void AchievementOfferDebug::GoToEnd() { UpdateExpirationDate(10 - _feature->GetRemainingTime()); }

std::shared_ptr<SRDebugerPanel::SRDebugFeature> AchievementOfferDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugAchievementOfferFeature>(GetFeature());
}

void SRDebugerPanel::SRDebugAchievementOfferFeature::DescribeFeature(DebugOptions& options) {
  options.Button("AddTicket添加票券", [this] { Debug().AddTicket(); });
  options.Button("PassHour过1小时", [this] { Debug().PassHours(1); });
  options.Button("PassMinute过1分钟", [this] { Debug().PassMinutes(1); });
  options.Button("GoToEnd直接结束", [this] { Debug().GoToEnd(); });
}
