/*
 * Runs the coin bag over the town hall from the loading of a city to the deletion of its main
 * screen. Loading a city either queues the guided first visit or shows the widget and follows the
 * city's mode. Readiness is not stored: it is worked out on each call from the game clock, the
 * saved dates and the remote or debug waits. The guided visit and the widget meet in the saved
 * tutorial flag, which RewardCollected sets and the visit's routine waits for.
 */
#include "features/idle_reward/idle_reward_feature.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_logic.h"
#include "city/objects/building_visuals.h"
#include "city/sheets/city_records.h"
#include "city/world/city.h"
#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui.h"
#include "features/idle_reward/idle_reward.h"
#include "features/idle_reward/idle_reward_data.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

// The waits while the debug switch is on.
constexpr int64_t kDebugCooldown = 20;
constexpr int64_t kDebugRefreshCooldown = 300;
constexpr float kSecondsBeforeTutorial = 0.5f;
constexpr float kSecondsAfterTutorial = 2;

}  // namespace

std::shared_ptr<SRDebugerPanel::SRDebugFeature> IdleRewardDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugIdleRewardFeature>(GetFeature());
}

// Returns a reference, so the toggle and the panel's setter write the switch itself and need no
// setter of their own.
bool& SRDebugerPanel::SRDebugIdleRewardFeature::DebugMode() const {
  return Companion<IdleRewardDebug>().IsDebugModeOn;
}

void IdleRewardTracking::Track(const std::string& eventName) {
  // Without a tracking service the event is dropped, so collecting coins does not depend on
  // analytics.
  const auto tracking = ServiceLocator::TryGetService<GameTrackingSystem>();
  if (tracking) tracking->TrackEvent(eventName, tracking->GetStatusParams());
}

IdleRewardCommandFTUX::IdleRewardCommandFTUX(IdleRewardFeature& feature,
                                             Ref<CityBuilder::CityController> controller)
    : MainScreenCommand(IdleRewardFeature::IdleRewardFTUXCommandId, 1),
      _idleRewardFeature(feature),
      _cityController(controller) {}

bool IdleRewardCommandFTUX::CanExecute() {
  return _cityController && _idleRewardFeature && _idleRewardFeature->IsEnabled();
}

void IdleRewardCommandFTUX::OnExecute() { _routine = Start(Routine()); }

void IdleRewardCommandFTUX::Release() {
  if (GetMainScreen()) _routine.Stop();
}

// A queue waits for its command to finish, so one that is dropped finishes too.
void IdleRewardCommandFTUX::Stop() {
  // The routine is halted first, so it cannot resume and call Finish a second time. A command
  // still waiting in the queue has not started and is not finished here.
  _routine.Stop();
  if (HasStarted()) Finish();
}

// Touches stay off from the first step to the last, so the visit can't be scrolled away.
// CanExecute has checked the controller and the feature before this starts.
Task<> IdleRewardCommandFTUX::Routine() {
  _cityController->EnableTouches(false);
  _cityController->FocusTownHall(true);
  co_await Seconds(kSecondsBeforeTutorial);
  // The play panel goes away for the visit: a screen that the player opened meanwhile from it would be left
  // with no way back, so the visit waits until they are home again.
  co_await WaitUntil([home = GetMainScreen()] { return !home || home->IsFreeForPopups(); });
  // Saved only after the wait for the home screen, so a visit dropped before this point does not
  // count as started.
  _idleRewardFeature->SetTutorialStarted();
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowOnlyCoins(false);
  _idleRewardFeature->ShowIdleReward();
  // RewardCollected sets this flag. The wait also ends when the feature itself is gone, so the
  // buttons and touches below still come back.
  co_await WaitUntil([feature = _idleRewardFeature] { return !feature || feature->IsFTUXDone(); });
  co_await Seconds(kSecondsAfterTutorial);
  // The main screen is looked up again, since it may have gone during the waits.
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowAllButtons();
  if (_cityController) _cityController->EnableTouches(true);
  Finish();
}

IdleRewardData& IdleRewardFeature::Data() const { return *GetData<IdleRewardData>(); }

std::shared_ptr<JsonComposedPersistentData> IdleRewardFeature::CreateData() {
  return std::make_shared<IdleRewardData>();
}

std::shared_ptr<FeatureDebug> IdleRewardFeature::CreateDebug() {
  auto debug = std::make_shared<IdleRewardDebug>(*this);
  // Only a weak reference is kept: once the debug object is gone, the waits fall back to the
  // remote settings.
  _debug = debug;
  return debug;
}

int64_t IdleRewardFeature::Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

int64_t IdleRewardFeature::Cooldown() const {
  const auto debug = _debug.lock();
  if (debug && debug->IsDebugModeOn) return kDebugCooldown;
  // Without settings the wait is 0, so the bag is full as soon as the clock has moved past the
  // last use.
  return _settings ? _settings->cooldown : 0;
}

int64_t IdleRewardFeature::RefreshCooldown() const {
  const auto debug = _debug.lock();
  if (debug && debug->IsDebugModeOn) return kDebugRefreshCooldown;
  return _settings ? _settings->refreshCooldown : 0;
}

// The comparison is strict. With a wait of 20 and a last use at 1000, the bag is still closed at
// 1020 (20 > 20 is false) and opens at 1021.
bool IdleRewardFeature::CanCollectIdleReward() const { return Now() - Data().LastUseDate() > Cooldown(); }

// Not clamped: the result is 0 or less once the wait has run out, and far below zero after
// ResetCooldown has set the last use to 0. Callers must handle that.
int64_t IdleRewardFeature::CurrentCooldown() const { return Data().LastUseDate() + Cooldown() - Now(); }

bool IdleRewardFeature::CanCooldownBeRefreshed() const {
  return Now() - Data().LastRefreshTimerDate() > RefreshCooldown();
}

bool IdleRewardFeature::IsFTUXDone() const { return Data().IsFTUXDone(); }
bool IdleRewardFeature::IsReadyToStartTutorial() const { return IsRightLevel() && !IsFTUXDone(); }
bool IdleRewardFeature::IsTutorialHaveStarted() const {
  return IsRightLevel() && Data().HasTutorialStarted() && !IsFTUXDone();
}
bool IdleRewardFeature::IsTutorialDone() const { return IsRightLevel() && IsFTUXDone(); }
int IdleRewardFeature::GetRewardedCoins() const { return _settings ? _settings->coinsRewarded : 0; }

// Setting the first flag releases the guided visit's routine. The tutorial system is told as well,
// under the same id that OnCityLoaded checks when this record lacks the flag.
void IdleRewardFeature::RewardCollected() {
  Data().SetFTUXDone(true);
  Data().SetLastUseDate(Now());
  ServiceLocator::GetService<TutorialSystem>()->FinishTutorial(IdleRewardFTUXCommandId);
  _tracking.TrackRewardCollected();
}

// A last use of 0 makes the elapsed time the whole clock value, which is longer than the wait, so
// the bag is full at once. The refresh date starts the separate wait before the next skip.
void IdleRewardFeature::ResetCooldown() {
  Data().SetLastRefreshTimerDate(Now());
  Data().SetLastUseDate(0);
}

// Starts a full wait from now and, unlike ResetCooldown, leaves the refresh date alone.
void IdleRewardFeature::RewardedVideoShown() { Data().SetLastUseDate(Now()); }

void IdleRewardFeature::ReadyToCollect() { _tracking.TrackRewardReady(); }

void IdleRewardFeature::SetTutorialStarted() { Data().SetTutorialStarted(true); }

void IdleRewardFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_IdleRewardSettings>();
  Disposables.Add(CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); }));
  // The deletion of the main screen is taken as the sign that the city is being left.
  Disposables.Add(UiSystem::OnScreenDeleted().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
    if (screen.As<MainScreen>()) OnCityUnloaded();
  }));
  Disposables.Add(LocalNotificationsSystem::OnCreateNotifications().Subscribe(
      [this](Ref<LocalNotificationsSystem> notifications) { OnCreateNotifications(*notifications); }));
  Disposables.Add(LocalNotificationsSystem::OnAppOpenFromNotification().Subscribe(
      [this](const std::string& id) { OnAppOpenFromNotification(id); }));
}

void IdleRewardFeature::Disable() {
  // The subscriptions go first, so no mode change can reach the widget while it is being taken
  // down.
  _citySubscriptions.Clear();
  DestroyWidget();
  DropTutorial();
  _cityController = nullptr;
}

void IdleRewardFeature::OnCityLoaded(CityBuilder::CityController& controller) {
  _cityController = controller;
  // What an earlier city said of its mode is no longer true.
  _citySubscriptions.Clear();
  // Both count as true until the new controller reports otherwise.
  _cityIdleState = _cityLevelUpState = true;
  // A player who saw the guided visit on another record needs no second one.
  if (ServiceLocator::GetService<TutorialSystem>()->IsFinishedTutorial(IdleRewardFTUXCommandId) &&
      !IsFTUXDone()) {
    // With both flags set, the tutorial checks below are false and the normal path follows. The
    // second ShowIdleReward there finds the widget in place and does nothing.
    Data().SetTutorialStarted(true);
    Data().SetFTUXDone(true);
    ShowIdleReward();
  }
  if (IsTutorialHaveStarted() || IsReadyToStartTutorial()) {
    StartTutorial();
    // Leaving here skips the mode subscriptions, so both flags stay true and the widget remains
    // visible throughout the visit.
    return;
  }
  if (IsTutorialDone()) ShowIdleReward();
  _citySubscriptions.Add(
      controller.ModeReactive().Subscribe([this](CityBuilder::CityController::CityMode mode) {
        _cityIdleState = mode == CityBuilder::CityController::CityMode::Idle;
        UpdateVisibility();
      }));
  _citySubscriptions.Add(controller.IsOnLevelUpReactive().Subscribe([this](bool levellingUp) {
    // Stored inverted, so that true means "may be shown" for both flags.
    _cityLevelUpState = !levellingUp;
    UpdateVisibility();
  }));
}

void IdleRewardFeature::UpdateVisibility() {
  // Both conditions must hold: when a level-up ends while the city is in another mode, false &&
  // true keeps the bag hidden until the mode is Idle again.
  if (_featureInstance) _featureInstance->UpdateVisibility(_cityIdleState && _cityLevelUpState);
}

// A guided visit that the player left for a level starts again at the next one.
void IdleRewardFeature::OnCityUnloaded() {
  _citySubscriptions.Clear();
  DestroyWidget();
  DropTutorial();
  _cityController = nullptr;
}

// Stop comes before the removal, so a running command finishes instead of leaving its queue
// waiting. Clearing the pointer lets StartTutorial build a new command for the next city.
void IdleRewardFeature::DropTutorial() {
  if (!_tutoMainCommand) return;
  _tutoMainCommand->Stop();
  MainScreenCommandQueue::Main().RemoveCommand(_tutoMainCommand);
  _tutoMainCommand.reset();
}

void IdleRewardFeature::DestroyWidget() {
  if (!_featureInstance) return;
  // Deinit needs the node still alive. Clearing the reference afterwards is what allows
  // ShowIdleReward to create another widget.
  _featureInstance->Deinit();
  _featureInstance->GetNode().Destroy();
  _featureInstance = nullptr;
}

void IdleRewardFeature::ShowIdleReward() {
  // Repeated calls are harmless: there is at most one widget, and none without a city or a town
  // hall.
  if (_featureInstance || !_cityController) return;
  const Ref<CityBuilder::BuildingLogic> townHall = _cityController->GetCity().TownHall();
  if (!townHall) return;
  Node& canvas = UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  _featureInstance = Instantiate<CityBuilder::UI::IdleReward>(kTemplate, canvas);
  _featureInstance->Setup(_cityController->GetCamera().GetCamera());
  if (const auto visuals = townHall->GetBuildingVisuals()) _featureInstance->SetTarget(visuals->GetNode());
  _featureInstance->Init(*this);
  // Applies the current flags, since changes that came before the widget existed had nothing to
  // act on.
  UpdateVisibility();
}

void IdleRewardFeature::StartTutorial() {
  // A command that is already queued is kept and only pointed at the new city. The ready event is
  // therefore tracked once per command, not once per load.
  if (_tutoMainCommand) {
    _tutoMainCommand->SetCityController(_cityController);
    return;
  }
  _tutoMainCommand = std::make_shared<IdleRewardCommandFTUX>(*this, _cityController);
  MainScreenCommandQueue::Main().AddCommand(_tutoMainCommand);
  ReadyToCollect();
}

void IdleRewardFeature::OnCreateNotifications(LocalNotificationsSystem& notifications) {
  if (CanCollectIdleReward()) return;
  const int64_t left = CurrentCooldown();
  // Covers the one second in which the bag is not yet collectable but nothing is left to wait: at
  // 1020 in the example above, CurrentCooldown is 0.
  if (left <= 0) return;
  notifications.CreateNotification(localization::Translate("ID_IDLE_REWARDS_LOCAL_NOTIFICATION"), left,
                                   IdleRewardNotificationId);
}

void IdleRewardFeature::OnAppOpenFromNotification(const std::string& id) {
  if (id == IdleRewardNotificationId && _cityController) _cityController->FocusTownHall(true);
}
