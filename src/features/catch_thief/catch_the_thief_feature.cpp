/*
 * Runs the thief from the first meeting to the reward. While the introduction is still owed, the
 * home screen queues a command that shows it, and closing it spawns the first thief; later ones
 * come when a city loads and the saved time has passed. A tap on the thief removes him and opens
 * the caught screen, whose two buttons both end in ThiefCaught, which pays, counts and sets the
 * next time. The UI controller shows and closes the screens and adjusts the home screen around
 * them, reaching the feature through callbacks.
 */
#include "features/catch_thief/catch_the_thief_feature.h"

#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/sheets/city_records.h"
#include "city/world/city.h"
#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/messages/meta_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/transactions/event_params.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/async/broker.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "features/catch_thief/catch_the_thief_data.h"
#include "features/catch_thief/catch_the_thief_screens.h"
#include "features/catch_thief/thief.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

// The earlier callback is moved into the new one, so on the first close the feature's runs before
// the command's: the thief is spawned, then the home screen returns and the command finishes.
// After a close the member is empty, and CallIfSet skips it.
void CatchTheThiefUiController::ShowOnBoardingScreen(Action boardingClose) {
  _onBoardingCloseCallback = [first = std::move(_onBoardingCloseCallback), boardingClose] {
    CallIfSet(first);
    CallIfSet(boardingClose);
  };
  UiSystem::ShowScreen<CatchTheThiefPresentationScreen>(
      [this](CatchTheThiefPresentationScreen& screen) { screen.Init([this] { CloseOnBoardingScreen(); }); });
}

void CatchTheThiefUiController::CloseOnBoardingScreen() {
  UiSystem::CloseScreen<CatchTheThiefPresentationScreen>([this] {
    // Called once: a second close finds nothing left to call.
    if (Action callback = std::exchange(_onBoardingCloseCallback, nullptr)) callback();
  });
}

void CatchTheThiefUiController::ShowThiefCaughtScreen(int coins, int coinsMultiplierRv, Action fineClicked,
                                                      Action arrestClicked) {
  if (const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>()) {
    home->ShowHideAll().PlayBackward();
    NativeCrossPromoCanvas::Show();
    home->ShowFade(true);
    home->ShowOnlyCoins(false);
  }
  UiSystem::ShowScreen<ThiefCaughtScreen>([=, this](ThiefCaughtScreen& screen) {
    const Ref<ThiefCaughtScreen> caught = screen;
    // The home screen is looked up again at the click, as it may have gone since the popup opened.
    // Without it the popup closes at once; with it the popup stays until SpawnCoins calls back.
    // The flight is only for show: the reward is added by the feature, through the click callback.
    const auto flyAndClose = [this](int amount, Vec2 from) {
      const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>();
      if (!home) return CloseThiefCaughtScreen();
      home->SpawnCoins(amount, from, [this] { CloseThiefCaughtScreen(); });
    };
    screen.Init(
        coins, coinsMultiplierRv,
        [=] {
          CallIfSet(fineClicked);
          flyAndClose(coins, caught ? caught->FineButtonRect().Center() : Vec2(0));
        },
        [=] {
          // With 100 coins and a multiplier of 3, the fine sends 100 flying and the arrest 300.
          // ThiefCaught applies the same multiplier to the reward, so the two must be kept in
          // step.
          CallIfSet(arrestClicked);
          flyAndClose(coins * coinsMultiplierRv, caught ? caught->ArrestButtonRect().Center() : Vec2(0));
        });
  });
}

void CatchTheThiefUiController::CloseThiefCaughtScreen() {
  if (const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>()) {
    home->ShowAllButtons();
    home->ShowHideAll().PlayBackward();
    NativeCrossPromoCanvas::Show();
    home->ShowFade(false);
  }
  UiSystem::CloseScreen<ThiefCaughtScreen>();
}

CatchTheThiefMainScreenCommand::CatchTheThiefMainScreenCommand(CatchTheThiefFeature& feature,
                                                               CatchTheThiefUiController& uiController)
    : MainScreenCommand(kId, 1), _feature(feature), _uiController(&uiController) {}

bool CatchTheThiefMainScreenCommand::CanExecute() { return _feature && _feature->IsCatchTheThiefAvailable(); }

void CatchTheThiefMainScreenCommand::OnExecute() {
  FDebug::debug::Log("CatchTheThiefMainScreenCommand ON Execute ");
  // The closing callback may come after Disable has dropped the command, so it holds a checked
  // reference rather than a bare this.
  const Ref<CatchTheThiefMainScreenCommand> self = *this;
  _uiController->ShowOnBoardingScreen([self] {
    if (self) self->OnBoardingClosed();
  });
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
}

void CatchTheThiefMainScreenCommand::OnBoardingClosed() {
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show();
  Finish();
}

void CatchTheThiefDebug::ThiefReadyToBeCaught() {
  if (auto* data = GetFeature().GetData<CatchTheThiefData>()) data->SetNextTimeAvailabilityTimeStamp(Now());
}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> CatchTheThiefDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugFeatureCatchTheThief>(GetFeature());
}

void SRDebugerPanel::SRDebugFeatureCatchTheThief::ThiefReadyToBeCaught() {
  Companion<CatchTheThiefDebug>().ThiefReadyToBeCaught();
}

CatchTheThiefData& CatchTheThiefFeature::Data() const { return *GetData<CatchTheThiefData>(); }

std::shared_ptr<JsonComposedPersistentData> CatchTheThiefFeature::CreateData() {
  return std::make_shared<CatchTheThiefData>();
}

std::shared_ptr<FeatureDebug> CatchTheThiefFeature::CreateDebug() {
  return std::make_shared<CatchTheThiefDebug>(*this);
}

void CatchTheThiefFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_CatchTheThief>();
  _uiController = std::make_unique<CatchTheThiefUiController>([this] { OnBoardingClose(); });
  _available.SetValue(!Data().NeedsToShowOnBoarding());
  Disposables.Add(CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); }));
  Disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnMainScreen(screen); }));
}

// The command leaves the queue before its pointer is dropped, and the subscriptions end before the
// thief is destroyed, so no change of city state reaches a thief that is going away.
void CatchTheThiefFeature::Disable() {
  if (_mainCommand) MainScreenCommandQueue::Main().RemoveCommand(_mainCommand);
  _mainCommand.reset();
  _thiefSubscriptions.Clear();
  if (_thief) _thief->GetNode().Destroy();
  _thief = nullptr;
  _cityController = nullptr;
}

// Called for each activated screen, but only the home screen counts. It can be activated many
// times before the introduction is seen, so the Exists check keeps a second command out of the
// queue.
void CatchTheThiefFeature::OnMainScreen(const Ref<UiPackage::UiScreen>& screen) {
  if (!screen.As<MainScreen>() || !Data().NeedsToShowOnBoarding()) return;
  auto& queue = MainScreenCommandQueue::Main();
  if (queue.Exists(CatchTheThiefMainScreenCommand::kId)) return;
  _mainCommand = std::make_shared<CatchTheThiefMainScreenCommand>(*this, *_uiController);
  queue.AddCommand(_mainCommand);
}

// A new city starts without a thief: the old reference is cleared first, because SpawnThief does
// nothing while one is held. The saved time is checked here and not in SpawnThief, so the
// introduction can bring the first thief whatever the clock says.
void CatchTheThiefFeature::OnCityLoaded(CityBuilder::CityController& controller) {
  _cityController = controller;
  _thiefSubscriptions.Clear();
  _thief = nullptr;
  if (Data().CanSpawn() && !Data().NeedsToShowOnBoarding()) SpawnThief();
}

void CatchTheThiefFeature::OnBoardingClose() {
  _available.SetValue(true);
  Data().SetNeedsToShowOnBoarding(false);
  SpawnThief();
}

// Tries the exact suffix, then the first entry, then the class's own template if the map is empty.
// First means the smallest key, since std::map sorts by key, so adding an entry can change the
// fallback.
std::string CatchTheThiefFeature::GetThiefTemplate() const {
  const std::string& suffix = ServiceLocator::GetService<RemoteSettingsSystem>()->CurrentSuffix();
  const auto found = _templateDic.find(suffix);
  if (found != _templateDic.end()) return found->second;
  return _templateDic.empty() ? CityBuilder::Thief::kTemplate : _templateDic.begin()->second;
}

void CatchTheThiefFeature::SpawnThief() {
  if (!_cityController || _thief) return;
  CityBuilder::CharactersController& characters = _cityController->GetCharactersController();
  const CityBuilder::DestinationSource roads = characters.GetWalkingSource();
  const Vec3 position = roads->NextPosition(Vec3(0), 0);
  const Ref<Node> node =
      Instantiate(GetThiefTemplate(), position, Quat(), _cityController->GetCity().CharactersRoot());
  _thief = node ? node->Get<CityBuilder::Thief>() : nullptr;
  // There may be no node, or a node without a Thief; leaving here keeps the tracking flag set for
  // the next spawn.
  if (!_thief) return;
  _thief->Init(
      roads, *_cityController, [this](Ref<CityBuilder::Thief> thief) { ShowThiefCaughtScreen(thief); },
      [this] { OnArrowHelperClicked(); });
  _thiefSubscriptions.Add(
      _cityController->ModeReactive().Subscribe([this](CityBuilder::CityController::CityMode mode) {
        _cityIdleState = mode == CityBuilder::CityController::CityMode::Idle;
        UpdateThiefInput();
      }));
  _thiefSubscriptions.Add(_cityController->IsOnLevelUpReactive().Subscribe([this](bool levellingUp) {
    // True while the city is not levelling up, so that both states mean "a tap is allowed" in
    // UpdateThiefInput.
    _cityLevelUpState = !levellingUp;
    UpdateThiefInput();
  }));
  // A thief left uncaught is spawned again when the city next loads. The flag, set again only by a
  // catch, keeps him from being reported twice.
  if (Data().NeedsTracking()) {
    Data().SetNeedsTracking(false);
    const auto tracking = ServiceLocator::TryGetService<GameTrackingSystem>();
    if (tracking) tracking->TrackEvent("ThiefSpawned", tracking->GetStatusParams());
  }
}

void CatchTheThiefFeature::UpdateThiefInput() {
  if (_thief) _thief->_canBeClickable = _cityIdleState && _cityLevelUpState;
}

void CatchTheThiefFeature::OnArrowHelperClicked() {
  if (_thief && _cityController) _cityController->GetCamera().SetFocus(_thief->GetNode().Position());
}

// The thief goes as soon as he is tapped, but the catch is recorded only when a button of the
// screen is pressed. Until then the saved time stays as it was, so a thief can still come at the
// next city load.
void CatchTheThiefFeature::ShowThiefCaughtScreen(Ref<CityBuilder::Thief> character) {
  if (character) character->GetNode().Destroy();
  _thief = nullptr;
  _thiefSubscriptions.Clear();
  const int coins = _settings && _settings->normalPackage ? _settings->normalPackage->amount : 0;
  const int multiplier = _settings ? _settings->rvCoinsMultiplier : 1;
  _uiController->ShowThiefCaughtScreen(
      coins, multiplier, [this] { OnThiefFine(); }, [this] { OnThiefArrested(); });
}

void CatchTheThiefFeature::OnThiefFine() { ThiefCaught(false); }

void CatchTheThiefFeature::OnThiefArrested() { ThiefCaught(true); }

// The count, the next thief's time and the message come at once; the coins on the next frame, as the screen's
// flight begins.
void CatchTheThiefFeature::ThiefCaught(bool arrested) {
  if (!_settings || !_settings->normalPackage) return;
  const RewardDefinition reward(*_settings->normalPackage);
  std::optional<RewardDefinition> rewardRv;
  if (arrested) {
    rewardRv = reward;
    rewardRv->Amount *= _settings->rvCoinsMultiplier;
  }
  // One reward only: the arrest's takes the place of the fine's. The catch reaches the disk with it.
  SaveGroup claim = PersistenceDataSystem::SaveTogether();
  Disposables.Add(timers::AfterFrames(1, [reward, rewardRv, claim]() mutable {
    const auto placement =
        rewardRv ? Tracking::TransactionPlacement::thief_rv : Tracking::TransactionPlacement::thief;
    ServiceLocator::GetService<RewardsSystem>()->AddReward(
        rewardRv.value_or(reward), TransactionInfo(TransactionLocation::CatchTheThief, placement,
                                                   Tracking::TransactionSubPlacement::from_meta));
    claim.Release();
  }));
  Data().IncreaseThiefCaught();
  Data().SetNeedsTracking(true);
  // Caught at 1000 with a cooldown of 600, the next thief may come from 1600, at the first city
  // load after that.
  Data().SetNextTimeAvailabilityTimeStamp(Now() + _settings->thiefCooldown);
  // Sent after the data is updated, so a listener that reads it finds the new count and time.
  broker::Publish(GlobalGameMessages::ThiefCaughtMessage{});
  if (const auto tracking = ServiceLocator::TryGetService<GameTrackingSystem>()) {
    EventParams params = tracking->GetStatusParams();
    params.Set("Arrested", arrested);
    // The number of thieves caught so far, this one included, not the coins.
    params.Set("Amount", Data().GetAmountThievesCaught());
    tracking->TrackEvent("ThiefCaught", params);
  }
}
