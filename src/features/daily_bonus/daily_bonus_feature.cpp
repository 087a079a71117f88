/*
 * Runs the daily bonus as a small state machine: waiting until a stored local time, then ready,
 * then waiting again after a claim. A one-second timer, the return of app focus and the collected
 * flag's subscription move the state, and SetState passes it on as availability. A claim advances
 * the data, pays the rewards and sets the next ready time, from which the countdown and the
 * notification are worked out. Changes of the day counter are also mirrored to the backend when a
 * server is present.
 */
#include "features/daily_bonus/daily_bonus_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/utils/game_time.h"
#include "core/utils/game_time_extension.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/async/timers.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/ui/localization.h"
#include "features/daily_bonus/daily_bonus_button.h"
#include "features/daily_bonus/daily_bonus_screen.h"
#include "online/backend/nakama_server_system.h"
#include "online/backend/storage/nakama_storage_service.h"
#include "online/backend/sync/player_state_sync_service.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;
using UiPackage::UiSystem;

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The stored ready time is in local game seconds, so it has to be compared with this clock.
int64_t LocalNow() { return GameTimeExtension::CurrentLocalGameTimeTimestamp(); }

}  // namespace

DailyBonusFeature::DailyBonusFeature() = default;
DailyBonusFeature::~DailyBonusFeature() = default;

std::shared_ptr<JsonComposedPersistentData> DailyBonusFeature::CreateData() {
  return std::make_shared<DailyBonusData>();
}

std::shared_ptr<FeatureDebug> DailyBonusFeature::CreateDebug() {
  return std::make_shared<DailyBonusDebug>(*this);
}

int64_t DailyBonusFeature::NextTimeAvailableTimeStamp() const {
  // Without data the answer is 0, a time long past, so TimeToBeReady gives -1.
  return GetData<DailyBonusData>() ? Data().NextTimeAvailableTimeStamp() : 0;
}

// Both stamps are whole seconds: they are subtracted before anything becomes a float.
float DailyBonusFeature::TimeToBeReady() const {
  // Zero still means waiting and only -1 means ready: with a stamp of 1000, the result is 0 at
  // second 1000 and -1 from 1001 on, however late it gets.
  return float(std::max<int64_t>(NextTimeAvailableTimeStamp() - LocalNow(), -1));
}

DailyBonusDayNRewards DailyBonusFeature::GetDailyReward() const {
  return GetDailyReward(Data().CurrentLoginDay().Value(), Data().RewardListIndex());
}

DailyBonusDayNRewards DailyBonusFeature::GetDailyReward(int day, int listIndex) const {
  return _dailyBonusSettings.GetDailyReward(day, listIndex);
}

void DailyBonusFeature::Enable() {
  // Matches a home screen without the badge, so the first UpdateBadge that finds the bonus ready
  // does show it.
  _lastAvailableState = false;
  _dailyBonusSettings.Init(*ServiceLocator::GetService<RemoteSettingsSystem>());
  _available.SetValue(_dailyBonusState == DailyBonusState::ReadyToBeOpen);

  Disposables.Add(
      Data().DailyBonusCollected().Subscribe([this](bool collected) { DailyBonusCollected(collected); }));
  Disposables.Add(LocalNotificationsSystem::OnCreateNotifications().Subscribe(
      [this](Ref<LocalNotificationsSystem> system) { OnCreateNotifications(*system); }));
  Disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
  ConnectServerCopy();
  // Claims, merges and the debug page all change the day through this property, so one
  // subscription sends each new day to the server.
  Disposables.Add(Data().CurrentLoginDay().SubscribeToChanges([this](int day) { WriteDailyBonus(day); }));
  // Nothing else announces that the ready time has passed while the app stays open, so the state
  // is polled.
  Disposables.Add(timers::Every(1, [this] { UpdateState(); }));

  // Settles the state from the stored time; the forced opening below depends on it.
  SetupDailyState();
  if (_dailyBonusSettings.ForceOpenScreenOnStart() && _dailyBonusState == DailyBonusState::ReadyToBeOpen)
    MainScreenCommandQueue::Main().AddCommand(std::make_shared<DailyBonusOpenCommand>(*this));
}

void DailyBonusFeature::Disable() {
  if (_tooltip) _tooltip->Destroy();
  _tooltip = nullptr;
  // A save or merge callback may still run after this, which is why those callbacks test the
  // handler first.
  _dailyBonusHandler = nullptr;
  _playerStateSync = nullptr;
}

// Read when the player's state is fetched; merged once the state's updates have started.
void DailyBonusFeature::ConnectServerCopy() {
  using namespace Halvex::Nakama::Server;
  const auto server = ServiceLocator::TryGetService<NakamaServerSystem>();
  NakamaStorageService* storage = server ? server->GetService<NakamaStorageService>() : nullptr;
  _playerStateSync = server ? server->GetService<PlayerStateSyncService>() : nullptr;
  // Without a server the bonus works from the device's data alone, and WriteDailyBonus does
  // nothing.
  if (!storage || !_playerStateSync) return;
  _dailyBonusHandler = std::make_unique<StorableObjectHandler>(NakamaConstants::PlayerDataCollectionKey,
                                                               kStorageKey, *storage);
  Disposables.Add(_playerStateSync->OnFetchState().Subscribe([this] { Start(ReadServerCopy()); }));
  Disposables.Add(_playerStateSync->OnStartStateUpdates().Subscribe([this] {
    if (_dailyBonusHandler)
      _dailyBonusHandler->SetMergeAction([this](const std::string& text) { MergeServerState(text); });
  }));
}

Task<> DailyBonusFeature::ReadServerCopy() {
  if (_dailyBonusHandler) co_await _dailyBonusHandler->Read();
}

void DailyBonusFeature::SetState(DailyBonusState state) {
  // Stored before availability is published, so a subscriber that reads the state finds the new
  // one.
  _dailyBonusState = state;
  _available.SetValue(state == DailyBonusState::ReadyToBeOpen);
}

void DailyBonusFeature::DailyBonusCollected(bool collected) {
  // On fresh data the flag is true by default and not through a claim, so the choice of state is
  // left to SetupDailyState.
  if (Data().IsFresh()) return;
  SetState(collected ? DailyBonusState::WaitingForNextDaily : DailyBonusState::ReadyToBeOpen);
  if (_dailyBonusState == DailyBonusState::ReadyToBeOpen) SoundsSystem::Play(DailyBonusIsReady);
  UpdateBadge();
}

void DailyBonusFeature::SetupDailyState() {
  // This also runs whenever the app regains focus, and a bonus that is already ready must not be
  // taken back.
  if (_dailyBonusState == DailyBonusState::ReadyToBeOpen) return;
  if (Data().IsFresh()) {
    // A new player's first bonus comes with the next local day. Storing the stamp also ends the
    // fresh state, so this branch is not taken again.
    Data().SetNextTimeAvailabilityTimeStamp(GameTimeExtension::NextLocalDayGameTimeTimestamp());
    SetState(DailyBonusState::WaitingForNextDaily);
    return;
  }
  SetState(TimeToBeReady() >= 0 ? DailyBonusState::WaitingForNextDaily : DailyBonusState::ReadyToBeOpen);
}

void DailyBonusFeature::UpdateState() {
  // Fresh data has the stamp 0, which would otherwise count as long overdue and make the bonus
  // ready at once.
  if (Data().IsFresh() || TimeToBeReady() >= 0 || _dailyBonusState != DailyBonusState::WaitingForNextDaily)
    return;
  Data().ResetDailyBonusCollected();
  // Set here as well, because a flag that was already false notifies nobody and
  // DailyBonusCollected would not run.
  SetState(DailyBonusState::ReadyToBeOpen);
  SoundsSystem::Play(DailyBonusIsReady);
}

void DailyBonusFeature::UpdateBadge() {
  const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>();
  // The last state is left untouched here, so the change is still shown once the main screen is
  // back.
  if (!home) return;
  const bool wish = IsEnabled() && _dailyBonusState == DailyBonusState::ReadyToBeOpen;
  if (wish == _lastAvailableState) return;
  _lastAvailableState = wish;
  home->ShowEventsNotificationBadge(wish, kBadgeKey);
}

void DailyBonusFeature::OnAppFocusChanged(bool hasFocus) {
  // Picks up a bonus that came due while the app was away.
  if (hasFocus && IsEnabled()) SetupDailyState();
}

void DailyBonusFeature::OpenDailyBonusScreen(Action onDailyBonusClosed) {
  const int day = Data().CurrentLoginDay().Value();
  const int length = _dailyBonusSettings.RewardsDaysCount();
  // With no rewards configured no screen opens, but the callback must still run:
  // DailyBonusOpenCommand finishes only through it.
  if (length <= 0) return CallIfSet(onDailyBonusClosed);
  if (day == 1) {
    Data().SetRewardListIndex(0);
  } else if (day % length == 1) {
    // A new round of the reward list begins: with a length of 7, days 8 and 15 draw a list, and
    // the days between keep the stored one.
    Data().SetRewardListIndex(DailyBonusSettings::GetRandomRewardListIndex());
  }

  // A copy, since a claim changes the stored history while the screen is open.
  std::vector<DailyBonusDayNRewards> history = Data().PreviousRewards();
  DailyBonusDayNRewards today = GetDailyReward();
  std::vector<DailyBonusDayNRewards> preview;
  int index = Data().RewardListIndex();
  // Fills the list up to kTotalRewards cards, counting the claimed days and today: after 3 claims,
  // kTotalRewards - 4 days are previewed, or fewer near kMaxDay.
  for (int next = day + 1; std::ssize(history) + 1 + std::ssize(preview) < kTotalRewards && next <= kMaxDay;
       ++next) {
    // The index is a local copy, so looking ahead into the next round leaves the current round's
    // stored list alone.
    if (next % length == 1) index = DailyBonusSettings::GetRandomRewardListIndex();
    preview.push_back(GetDailyReward(next, index));
  }

  UiSystem::ShowScreen<DailyBonusScreen>([this, day, history = std::move(history), today = std::move(today),
                                          preview = std::move(preview),
                                          onDailyBonusClosed](DailyBonusScreen& screen) {
    screen.Init(
        day, history, today, preview,
        [this](const std::vector<RewardDefinition>& rewards) { OnDailyBonusCollected(rewards); },
        [this](const RewardDefinition& reward) { OnDailyBonusRvCollected(reward); },
        [this, onDailyBonusClosed] {
          OnDailyBonusClosed();
          CallIfSet(onDailyBonusClosed);
        });
  });
}

void DailyBonusFeature::OpenDailyBonus() {
  // Passing the callback here too refreshes the tile and badge even when there are no rewards and
  // no screen opens.
  OpenDailyBonusScreen([this] { OnDailyBonusClosed(); });
}

void DailyBonusFeature::OpenDailyBonusFromTooltip() {
  if (const Ref<MainScreen> home = UiSystem::GetStackedUiScreen<MainScreen>())
    home->OpenEvents([this] { OpenDailyBonus(); });
}

void DailyBonusFeature::OnDailyBonusCollected(const std::vector<RewardDefinition>& rewards) {
  // The group lives until the method returns, so the new day, the rewards and the next time belong
  // to one save.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  _rewardsCollected = rewards;
  // Read before AddDailyDay moves the counter on, since the history and the tracking need the day
  // being claimed.
  const int day = Data().CurrentLoginDay().Value();
  Data().AddDailyDay(DailyBonusDayNRewards(rewards, day));
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(
      rewards, TransactionInfo(TransactionLocation::DailyBonus, TransactionPlacement::daily_bonus,
                               TransactionSubPlacement::from_events));
  ServiceLocator::GetService<GameTrackingSystem>()->TrackDailyBonus(day, rewards);
  const int64_t next = GameTimeExtension::NextLocalDayGameTimeTimestamp();
  // Should the next local day lie behind the current time, the wait becomes a full day from now;
  // otherwise the bonus would be ready again at once.
  Data().SetNextTimeAvailabilityTimeStamp(next - LocalNow() < 0 ? LocalNow() + kSecondsPerDay : next);
  // Set directly, because SetupDailyState can make the bonus ready without clearing the collected
  // flag, and setting a flag that is already true would change nothing.
  SetState(DailyBonusState::WaitingForNextDaily);
}

void DailyBonusFeature::OnDailyBonusRvCollected(const RewardDefinition& reward) {
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  _rewardsCollected.push_back(reward);
  // The main claim has already moved the counter on: after claiming day 5 it stands at 6, and the
  // extra reward belongs to 5.
  const int claimedDay = Data().CurrentLoginDay().Value() - 1;
  Data().AddRewardToDay(DailyBonusDayNRewards(_rewardsCollected, claimedDay));
  // Pays only the extra reward; the others in _rewardsCollected were paid with the main claim and
  // are there for the history.
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(
      {reward}, TransactionInfo(TransactionLocation::DailyBonusRV, TransactionPlacement::daily_bonus_rv,
                                TransactionSubPlacement::from_events));
  ServiceLocator::GetService<GameTrackingSystem>()->TrackDailyBonus(claimedDay, {reward});
}

void DailyBonusFeature::OnDailyBonusClosed() {
  if (_dailyBonusButton) _dailyBonusButton->Refresh();
  UpdateBadge();
}

// A waiting bonus is announced at a drawn hour of the day it becomes ready, never before; a ready one that
// nobody claimed later the same day, if that hour is still ahead.
void DailyBonusFeature::OnCreateNotifications(LocalNotificationsSystem& system) {
  if (!IsEnabled()) return;
  const int hMin = _dailyBonusSettings.NotificationLocalTimeHoursMin();
  const int hMax = _dailyBonusSettings.NotificationLocalTimeHoursMax();
  const int64_t now = LocalNow();
  // Zero means the bonus is ready now, and it selects the current day's hours instead of the next
  // day's below.
  const int64_t wait = std::max<int64_t>(Data().NextTimeAvailableTimeStamp() - now, 0);
  const int64_t window = wait > 0 ? GameTimeExtension::NextLocalDayGameTimeDelayTimestamp(hMin, hMax)
                                  : GameTimeExtension::CurrentDayGameTimeDelayTimestamp(hMin, hMax);
  const int64_t base = wait > 0 ? GameTimeExtension::NextLocalDayGameTimeTimestamp() : now;
  // Counts from the start of the ready day, or from now. At 22:00 with 10:00 drawn for tomorrow,
  // wait is 2 hours and delay 10, so the notification comes in 12.
  const int64_t delay = std::max<int64_t>(0, window - base);
  if (wait == 0 && delay == 0) return;
  system.CreateNotification(localization::Translate("ID_DAILY_BONUS_LOCAL_NOTIFICATION"), delay + wait,
                            "DailyBonus");
}

// The disk first: a day that only the server holds would come back after a kill without its rewards.
void DailyBonusFeature::WriteDailyBonus(int day) {
  if (!_dailyBonusHandler) return;
  // The callback may come later, so it holds the feature by Ref and checks it, and carries the day
  // by value.
  PersistenceDataSystem::SaveThen(Data(), [self = Ref<DailyBonusFeature>(this), day] {
    if (self && self->_dailyBonusHandler)
      self->_dailyBonusHandler->Save(records::Write(DailyBonusSyncData{day}).Dump());
  });
}

// The larger day wins; a copy that is no object, or a smaller day, has this one written back.
// A copy that is no JSON, or whose day is of the wrong kind, is as a damaged save: the local day stands, and
// replaces it.
void DailyBonusFeature::MergeServerState(const std::string& serverText) {
  const int local = Data().CurrentLoginDay().Value();
  const std::optional<Json> json = Json::TryParse(serverText);
  if (json && json->IsObject()) {
    DailyBonusSyncData server;
    try {
      records::Read(*json, server);
      // Keeps a damaged or foreign number within the counter's range: 20000 becomes 9999 and -3
      // becomes 0.
      const int day = std::clamp(server.CurrentDay, 0, kMaxDay);
      // With 5 here and 8 on the server, the day becomes 8. No write is needed after this return,
      // as the change itself triggers one.
      if (day > local) return Data().SetCurrentLoginDay(day);
    } catch (const DataError& error) {
      ReportBadServerCopy(error.what());
    }
  } else if (!json) {
    // Valid JSON of another shape, such as an array, is replaced without a report.
    ReportBadServerCopy("it is no JSON");
  }
  WriteDailyBonus(local);
}

void DailyBonusFeature::ReportBadServerCopy(std::string_view reason) {
  // The exchange returns the old value, so the first bad copy is logged and later ones are passed
  // over.
  if (std::exchange(_badServerCopyReported, true)) return;
  logging::Error("The server's copy of the daily bonus is unreadable, and the device's day replaces it: {}",
                 reason);
}

void DailyBonusFeature::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  if (!IsEnabled()) return;
  if (const Ref<MainScreen> home = screen.As<MainScreen>()) {
    const TooltipData& tooltip = DailyBonusTooltipComponent::Tuning();
    // Created once, at the first visit to the main screen with a sufficient level; -1 means no
    // level is required. A player below the level is checked again on each visit.
    if (!_tooltip &&
        (tooltip.requiredLevel == -1 ||
         PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= tooltip.requiredLevel)) {
      _tooltip = home->GetPlayPanel().EventsTooltipAnchor()->Add<DailyBonusTooltipComponent>();
      // Must come before Setup, which ends in a visibility check: without a queue TryShowTooltip
      // does nothing.
      _tooltip->SetupCommandQueue(MainScreenCommandQueue::EventsTooltips());
      _tooltip->Setup(*this, [this] { OpenDailyBonusFromTooltip(); });
    }
    // Catches up on changes that UpdateBadge had to skip while no main screen was there.
    UpdateBadge();
    return;
  }
  if (const Ref<EventsScreen> events = screen.As<EventsScreen>(); events && !_dailyBonusButton) {
    const Ref<Node> button = events->AddButton(kButtonTemplate, false);
    // No tile was added, and as _dailyBonusButton stays empty, the next visit to the events screen
    // tries again.
    if (!button) return;
    _dailyBonusButton = button->Get<DailyBonusButton>();
    _dailyBonusButton->Init(*this, [this] { OpenDailyBonus(); });
  }
}

bool DailyBonusOpenCommand::CanExecute() {
  // Asked when the queue gets to the command, by which time the bonus may have been claimed or the
  // feature switched off.
  return _feature && _feature->IsEnabled() &&
         _feature->DailyState() == DailyBonusFeature::DailyBonusState::ReadyToBeOpen;
}

void DailyBonusOpenCommand::OnExecute() {
  _feature->OpenDailyBonusScreen([this] { Finish(); });
}

void DailyBonusDebug::ReadyToBeOpened() { _feature->Data().ReadyToBeOpened(); }
void DailyBonusDebug::ResetToDay1() { _feature->Data().ResetToDay1(); }
// Like the two below, this only moves the stored time; a waiting bonus turns ready at the next
// one-second check.
void DailyBonusDebug::Pass1Day() { _feature->Data().Pass1Day(); }
void DailyBonusDebug::PassHours(int hours) { _feature->Data().PassHours(hours); }
void DailyBonusDebug::PassMinutes(int minutes) { _feature->Data().PassMinutes(minutes); }
void DailyBonusDebug::SetDay(int value) { _feature->Data().SetDay(value); }

std::shared_ptr<SRDebugerPanel::SRDebugFeature> DailyBonusDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugFeatureDailyBonus>(GetFeature());
}

// Hours and minutes are only remembered until their button is pressed, while a change of the day
// takes effect at once and is sent to the server like any other.
void SRDebugerPanel::SRDebugFeatureDailyBonus::DescribeFeature(DebugOptions& options) {
  options.Whole(
      "Hours", [this] { return Hours; }, [this](int64_t hours) { Hours = int(hours); }, {{0, 10000}});
  options.Whole(
      "Minutes", [this] { return Minutes; }, [this](int64_t minutes) { Minutes = int(minutes); },
      {{0, 100000}});
  options.Whole(
      "DailyBonusDay", [this] { return DailyBonusDay; },
      [this](int64_t day) {
        DailyBonusDay = int(day);
        Debug().SetDay(DailyBonusDay);
      },
      {{0, 1000}});
  options.Button("DailyBonusReadyToBeOpened每日奖金准备打开", [this] { Debug().ReadyToBeOpened(); });
  options.Button("DailyBonusResetToDay1每日奖励重置为第1天", [this] { Debug().ResetToDay1(); });
  options.Button("Pass1Day过一天", [this] { Debug().Pass1Day(); });
  options.Button("PassHours通过几小时", [this] { Debug().PassHours(Hours); });
  options.Button("PassMinutes通过几分钟", [this] { Debug().PassMinutes(Minutes); });
}
