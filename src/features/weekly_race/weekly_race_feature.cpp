/*
 * Keeps a local copy of a star race that the server runs, and decides from it what the player
 * sees. Earned stars are added to the saved points, a sync sends them, and UpdateState turns the
 * answer into deadlines, saved values, button and rewards table. The status step then compares the
 * answer's status with the last presented one to choose a screen. Presenting moves the saved
 * status forward and claiming returns it to NO_RACE, which lets the next start screen come due.
 * Claiming has to precede the server's end call, because it reads the cached state that the call's
 * answer replaces.
 */
#include "features/weekly_race/weekly_race_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/event_screen_buttons_service.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "economy/events/events_screen.h"
#include "economy/rewards/rewards_system.h"
#include "economy/settings/player_info_screen.h"
#include "engine/async/broker.h"
#include "engine/async/timers.h"
#include "engine/async/waits.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "features/weekly_race/weekly_race_leaderboard.h"
#include "features/weekly_race/weekly_race_screens.h"
#include "level/level_messages.h"
#include "level/sequences/game_flow_service.h"
#include "live/features_system.h"
#include "online/backend/nakama_server.h"
#include "online/backend/nakama_server_system.h"
#include "online/backend/race/weekly_race_service.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/present_ui_screen.h"
#include "ui/screens/ui_system.h"

namespace _Game::Features::WeeklyRace {

using GlobalGameMessages::GameplayMessages::StarsEarnedMessage;
using Orvalis::ServiceLocator;
using Status = Nakama::ApiScheduledRaceStatus;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;

namespace {

// Counts in seconds, since UpdateState adds secondsUntilEnd to it. The start delay and the round's
// end are both measured on this clock.
int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }
int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }
// The step lives in the routine's frame for as long as it runs.
Task<> RunStatusStep(WeeklyRaceStatusUpdateAction step) { co_await step.Execute(); }

auto& ButtonsService() { return *ServiceLocator::GetService<Src::Services::EventScreenButtonsService>(); }

}  // namespace

// ---- Tracking ----

void WeeklyRaceTracking::TrackStarContestStart() {
  const auto& state = _weeklyRaceFeature.LastSyncedState();
  // Without an answer from the server there is no group to describe, so the event is dropped.
  if (!state) return;
  const auto tracking = ServiceLocator::GetService<GameTrackingSystem>();
  EventParams params = tracking->GetStatusParams();
  params.Set("ContestGroupId", int(state->raceId));
  params.Set("GroupSize", int(state->orderedPlayers.size()));
  params.Set("RealPlayersCount", state->realPlayersCount);
  tracking->TrackEventWithContext("StarContestStart", params);
}

// A state without progress is tracked with place and score 0.
void WeeklyRaceTracking::TrackStarContestEnd() {
  const auto& state = _weeklyRaceFeature.LastSyncedState();
  if (!state) return;
  const auto tracking = ServiceLocator::GetService<GameTrackingSystem>();
  EventParams params = tracking->GetStatusParams();
  params.Set("ContestGroupId", int(state->raceId));
  params.Set("GroupSize", int(state->orderedPlayers.size()));
  params.Set("RealPlayersCount", state->realPlayersCount);
  params.Set("Place", state->playerProgress ? state->playerProgress->positionInRanking : 0);
  // This count still belongs to the ended race: it returns to 0 only when
  // UpdateRaceStatusWithCurrent records the next start.
  params.Set("LevelCompleted", _weeklyRaceFeature.Data().TotalLevelsCounted());
  params.Set("Score", state->playerProgress ? state->playerProgress->points : 0);
  tracking->TrackEventWithContext("StarContestEnd", params);
}

// The streak's claim goes under the end's name, as the dashboards expect.
void WeeklyRaceTracking::StarContestWinStreakRewardClaimed() {
  const auto& state = _weeklyRaceFeature.LastSyncedState();
  const auto tracking = ServiceLocator::GetService<GameTrackingSystem>();
  EventParams params = tracking->GetStatusParams();
  // Unlike the start and end events, this one is sent without a synced state too, with 0 in place
  // of the id.
  params.Set("ContestsCount", state ? int(state->raceId) : 0);
  tracking->TrackEventWithContext("StarContestEnd", params);
}

// ---- The feature ----

WeeklyRaceFeature::WeeklyRaceFeature() = default;
WeeklyRaceFeature::~WeeklyRaceFeature() = default;

std::shared_ptr<JsonComposedPersistentData> WeeklyRaceFeature::CreateData() {
  return std::make_shared<WeeklyRaceData>();
}

std::shared_ptr<FeatureDebug> WeeklyRaceFeature::CreateDebug() {
  return std::make_shared<WeeklyRaceFeatureDebug>(*this);
}

// The comparison is strict: with a finish at 1000 the round still runs at 1000 and is over at
// 1001. Before the first sync the finish is 0, which counts as over.
bool WeeklyRaceFeature::IsEventTimedOut() const { return _roundFinishTimestamp < Now(); }
// A start time that was not set yet is 0 and counts as passed, so nothing waits for a delay before
// a first race.
bool WeeklyRaceFeature::IsStartDelayTimedOut() const { return Data().EventExpectedStartTime() < Now(); }

// Due when the server has a race and the player was shown none. The presented status makes this
// and the end screen's check exclusive: one needs NO_RACE, the other anything else.
bool WeeklyRaceFeature::IsStartScreenPendingToBePresented() const {
  return _lastSyncedState && _lastSyncedState->status != Status::NO_RACE &&
         Data().PresentedStatus() == Status::NO_RACE;
}

// A presented status of FINISHED also qualifies, so closing a leaderboard that already showed the
// final result does not lose the end screen. Only ClaimRewards, by going back to NO_RACE, settles
// it.
bool WeeklyRaceFeature::IsEndScreenPendingToBePresented() const {
  return _lastSyncedState && Data().PresentedStatus() != Status::NO_RACE &&
         _lastSyncedState->status == Status::FINISHED;
}

std::string WeeklyRaceFeature::PlayerUserId() const { return _nakamaServer ? _nakamaServer->UserId() : ""; }

void WeeklyRaceFeature::Enable() {
  // The lookups come before SetUpFeatureSync because that may start a sync right away. Without a
  // server both pointers stay null, and SyncState then gives up with false.
  _nakamaServer = ServiceLocator::TryGetService<NakamaServerSystem>().Get();
  _weeklyRaceNakamaService =
      _nakamaServer ? _nakamaServer->GetService<Halvex::Nakama::Server::WeeklyRaceService>() : nullptr;
  _weeklyRaceTracking = std::make_unique<WeeklyRaceTracking>(*this);
  // When there is no remote config, the settings keep the values they were constructed with.
  if (const auto* settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                                 ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_WeeklyRace>())
    _remoteSetting = *settings;
  // Closed until an answer reports a RUNNING race; UpdateState opens it.
  _available.SetValue(false);
  SetUpFeatureSync();
  Start(InjectActionsToTheSequences());
}

// The button and the sequence steps are held by other services, so they have to be withdrawn from
// there.
void WeeklyRaceFeature::Disable() {
  ButtonsService().UnregisterButton(kButtonTemplate);
  RemoveActionsFromTheSequences();
}

void WeeklyRaceFeature::SetUpFeatureSync() {
  SetupSyncOnLogin();
  // The expected start is saved data, so a delay begun in an earlier run may still be going and
  // needs its wait again.
  if (Now() < Data().EventExpectedStartTime()) ScheduleSyncUntilValidState(Wait::StartDelay);
  Disposables.Add(broker::Subscribe<StarsEarnedMessage>([this](const StarsEarnedMessage& message) {
    ApplyEarnedPoints(message.StarsCount, message.TransactionInfo);
  }));
  Disposables.Add(timers::Every(kSyncInterval, [this] { Start(SyncState(false)); }));
}

// Every login, the first included, syncs with the points earned meanwhile.
void WeeklyRaceFeature::SetupSyncOnLogin() {
  if (!_nakamaServer) return;
  if (_nakamaServer->IsAuthenticated()) Start(SyncState(true));
  Disposables.Add(_nakamaServer->OnAuthenticated().Subscribe([this] { Start(SyncState(true)); }));
}

// Checks once a frame until both sequences exist, since the feature can be enabled before they do.
Task<> WeeklyRaceFeature::InjectActionsToTheSequences() {
  const auto flow = ServiceLocator::GetService<Src::Services::GameFlowService>();
  do {
    co_await NextFrame();
  } while (!flow->GetSequence<LevelWonSequence>() || !flow->GetSequence<LevelLooseSequence>());
  // The feature may have been disabled during the wait, and its steps must not be added after
  // Disable has removed them.
  if (!IsEnabled()) co_return;
  // Removing first keeps one step per sequence, even if the feature was enabled again while an
  // earlier injection was still waiting.
  RemoveActionsFromTheSequences();
  // After a win whichever screen is due may open. After a loss the second flag is set, so the step
  // leaves early unless a start screen is due or the start delay is running.
  flow->GetSequence<LevelWonSequence>()->AddAction(
      std::make_shared<WeeklyRaceStatusUpdateAction>(false, false, Src::Flow::SequenceAction::LowPriority));
  flow->GetSequence<LevelLooseSequence>()->AddAction(
      std::make_shared<WeeklyRaceStatusUpdateAction>(false, true, Src::Flow::SequenceAction::LowPriority));
}

// Disable may get here before the sequences were created, hence the null checks.
void WeeklyRaceFeature::RemoveActionsFromTheSequences() {
  const auto flow = ServiceLocator::GetService<Src::Services::GameFlowService>();
  if (auto* won = flow->GetSequence<LevelWonSequence>()) won->RemoveActions<WeeklyRaceStatusUpdateAction>();
  if (auto* lost = flow->GetSequence<LevelLooseSequence>())
    lost->RemoveActions<WeeklyRaceStatusUpdateAction>();
}

Task<bool> WeeklyRaceFeature::SyncState(bool updatePoints) {
  if (!_weeklyRaceNakamaService) co_return false;
  // Points go out as the race's total, not as a difference: with 40 confirmed and 3 stars just
  // earned, 43 is sent together with the race they belong to. A sync without points sends 0 for
  // both.
  const std::optional<Nakama::ApiScheduledRaceSyncResp> response =
      co_await _weeklyRaceNakamaService->SyncEventState(CurrentLevel(), updatePoints ? Data().Points() : 0,
                                                        _remoteSetting.participantsCount,
                                                        updatePoints ? Data().RaceID() : 0);
  // A failed call leaves the previous state in place. So does an answer that arrives after the
  // feature was disabled.
  if (!response || !IsEnabled()) co_return false;
  // The follow-up asks without points, so it cannot enter this branch itself and the retries end
  // after one.
  if (updatePoints && response->requestStatus == Nakama::ApiRequestStatus::INVALID_LOCAL_STATE)
    Start(SyncState(false));
  // The answer is kept even when the request was not VALID; the result only tells callers whether
  // the server accepted the local state. The retry loop and the level count depend on that.
  _lastSyncedState = response->scheduledRaceData;
  UpdateState();
  co_return response->requestStatus == Nakama::ApiRequestStatus::VALID;
}

// The server hears of the points once the disk holds them, with what earned them (a won level's group).
void WeeklyRaceFeature::ApplyEarnedPoints(int starsCount, TransactionInfo transactionInfo) {
  TryAddPoints(starsCount);
  // The save may finish after the feature is gone or disabled, so the callback holds a Ref and
  // checks both before it starts the sync.
  PersistenceDataSystem::SaveThen(Data(), [race = Ref<WeeklyRaceFeature>(this), starsCount, transactionInfo] {
    if (race && race->IsEnabled()) race->Start(race->SyncEarnedPoints(starsCount, transactionInfo));
  });
}

// Stars sent for no race, or for one that has ended, go again to the race that the answer names, at once, so
// that a sync without points asked for meanwhile cannot take them back first: the win that finds a new race
// counts in it, as the stars of a video right after it do. The disk held them before the first sending.
Task<> WeeklyRaceFeature::SyncEarnedPoints(int starsCount, TransactionInfo transactionInfo) {
  // Read before the sync, because UpdateState overwrites the saved race with the one in the
  // answer.
  const int64_t sentFor = Data().RaceID();
  bool synced = co_await SyncState(true);
  if (IsEnabled() && _lastSyncedState &&
      _lastSyncedState->status == Nakama::ApiScheduledRaceStatus::RUNNING &&
      _lastSyncedState->raceId != sentFor) {
    // The answer has just replaced the saved points, so the stars are added anew. Take 3 stars
    // sent for race 0 and an answer naming running race 7 with 0 points: the points become 3 and
    // go out for race 7. If the race had not changed, adding again would count the stars twice,
    // which is what the id comparison prevents.
    TryAddPoints(starsCount);
    synced = co_await SyncState(true);
  }
  // One level is counted however many stars it gave, and only after an accepted sync. Stars from
  // other placements raise the points but not this count.
  if (synced && transactionInfo.placement == TransactionPlacement::level_end)
    Data().SetTotalLevelsCounted(Data().TotalLevelsCounted() + 1);
}

// The leaderboard shows the stars before the server confirms them.
void WeeklyRaceFeature::TryAddPoints(int starsCount) {
  // A provisional value: the next answer puts the server's number here and replaces the cached
  // leaderboard as well.
  Data().SetPoints(Data().Points() + starsCount);
  if (_lastSyncedState)
    WeeklyRaceDataUtilities::AddPointsForPlayerWithId(*_lastSyncedState, PlayerUserId(), starsCount);
}

void WeeklyRaceFeature::UpdateState() {
  if (!_lastSyncedState) {
    // Without a state nothing may be opened that needs one.
    _available.SetValue(false);
    return;
  }
  const Nakama::ApiScheduledRaceData& state = *_lastSyncedState;
  // The deadline comes from the remaining time rather than a server timestamp: at 1000 with 90
  // seconds left it is 1090.
  _roundFinishTimestamp = Now() + state.secondsUntilEnd;
  Data().SetRaceID(state.raceId);
  // The server's count wins even when it is lower, and a player without progress has 0.
  Data().SetPoints(state.playerProgress ? state.playerProgress->points : 0);
  // A race whose rewards were paid is only ended again; a race that ended unseen still gets its end screen.
  const bool claimed = state.raceId != 0 && state.raceId == Data().LastClaimedRaceID();
  // Id 0 is excluded above because it is also the default of the last claimed id, and would pass
  // for claimed before anything was paid.
  if (state.status == Status::FINISHED && claimed) Start(RetryEndRace());
  // Raising the presented status to RUNNING makes the start screen's check false and the end
  // screen's check true, so the player goes straight to the result.
  if (state.status == Status::FINISHED && !claimed && Data().PresentedStatus() == Status::NO_RACE)
    Data().SetPresentedStatus(Status::RUNNING);
  ScheduleUpdateOnEventEnd();
  // Has to follow the change of the presented status above, because the button exists only while
  // that status is not NO_RACE.
  UpdateButtonOnEventsScreen();
  _available.SetValue(state.status == Status::RUNNING);
  if (state.rewards) {
    // The table is rebuilt only when the answer brings rewards; otherwise the earlier one stays.
    // Clearing it keeps places of another race from lingering.
    _raceRewards.clear();
    Halvex::Nakama::Server::WeeklyRaceService::ExtractRaceRewards(_raceRewards, *state.rewards);
  }
}

void WeeklyRaceFeature::ScheduleUpdateOnEventEnd() {
  // With less than 2 seconds left no wait is set up, and the news comes with some later sync.
  if (_lastSyncedState && _lastSyncedState->secondsUntilEnd >= 2) ScheduleSyncUntilValidState(Wait::RoundEnd);
}

void WeeklyRaceFeature::UpdateButtonOnEventsScreen() {
  // The data is tested first because Data() dereferences it unchecked.
  if (!GetData<WeeklyRaceData>() || Data().PresentedStatus() == Status::NO_RACE || !IsEnabled())
    return ButtonsService().UnregisterButton(kButtonTemplate);
  ButtonsService().RegisterButton(kButtonTemplate, [this] { OnButtonOnEventsScreenClicked(); });
}

void WeeklyRaceFeature::OnButtonOnEventsScreenClicked() {
  // A state is stale when its own deadline has passed: matchmaking after the start delay, or
  // running after the round's end. The click then only asks the server and opens nothing.
  const bool stale = !_lastSyncedState ||
                     (_lastSyncedState->status == Status::MATCHMAKING && IsStartDelayTimedOut()) ||
                     (_lastSyncedState->status == Status::RUNNING && IsEventTimedOut());
  if (stale) {
    Start(SyncState(false));
    return;
  }
  // The first flag lets the button reopen the start screen while the delay runs, although it was
  // presented before.
  Start(RunStatusStep(WeeklyRaceStatusUpdateAction(true, false, Src::Flow::SequenceAction::DefaultPriority)));
}

void WeeklyRaceFeature::UpdateRaceStatusWithCurrent() {
  if (!_lastSyncedState) return;
  // True only the first time a race is presented, so the level count, the start event and the
  // delay happen once. It must be tested before the presented status is written below.
  if (Data().PresentedStatus() == Status::NO_RACE) {
    Data().SetTotalLevelsCounted(0);
    _weeklyRaceTracking->TrackStarContestStart();
    Data().SetEventExpectedStartTime(Now() + _remoteSetting.eventStartDelay);
    ScheduleSyncUntilValidState(Wait::StartDelay);
  }
  Data().SetPresentedStatus(_lastSyncedState->status);
  // Passes 10 / 2 = 5 as the limit of rows per side. This window is what the next leaderboard
  // starts its replay from.
  Data().SetLastPresentedSnapshot(std::make_shared<LeaderboardSnapshot>(
      PlayerUserId(), _lastSyncedState->raceId, _lastSyncedState->orderedPlayers, kSnapshotSizeToSave / 2));
  UpdateButtonOnEventsScreen();
}

// Pays once per race: the presented status goes back first, and the race is remembered as claimed.
void WeeklyRaceFeature::ClaimRewards() {
  // A second call finds NO_RACE and pays nothing.
  if (Data().PresentedStatus() == Status::NO_RACE) return;
  // Held until the method returns, so it spans the status, the claimed race and the rewards.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  Data().SetPresentedStatus(Status::NO_RACE);
  if (!_lastSyncedState) return;
  // Recorded before the progress is looked at: a race in which the player has no progress pays
  // nothing, but must still not come due again.
  Data().SetLastClaimedRaceID(_lastSyncedState->raceId);
  const auto& progress = _lastSyncedState->playerProgress;
  if (!progress) return;
  const auto rewards = ServiceLocator::GetService<RewardsSystem>();
  // Places without an entry in the table pay nothing, and the streak is still looked at.
  if (const auto place = _raceRewards.find(progress->positionInRanking); place != _raceRewards.end())
    rewards->AddRewards(place->second, GetTransactionInfo(false));
  const auto& raceRewards = _lastSyncedState->rewards;
  // The streak pays only when it is complete, independently of the place: 3 of 3 does, 2 of 3 does
  // not.
  if (progress->winStreak == progress->maxWinStreak && raceRewards && raceRewards->streakReward) {
    for (const auto& [name, amount] : raceRewards->streakReward->rewardToCount)
      rewards->AddReward(RewardDefinition(name, amount), GetTransactionInfo(true));
    _weeklyRaceTracking->StarContestWinStreakRewardClaimed();
  }
}

// Holds what may happen once per race, the count and the event, and leaves the server call to
// RetryEndRace, which can be repeated. The event is sent first, while the cached state is still
// the finished race.
Task<> WeeklyRaceFeature::EndRace() {
  Data().SetTotalChallengesCompleted(Data().TotalChallengesCompleted() + 1);
  _weeklyRaceTracking->TrackStarContestEnd();
  ButtonsService().UnregisterButton(kButtonTemplate);
  co_await RetryEndRace();
}

// Only the end call; the rewards of that race were paid already.
Task<> WeeklyRaceFeature::RetryEndRace() {
  // UpdateState starts this on every answer that shows a claimed race as finished, so calls could
  // overlap while one is pending. The flag lets one through at a time.
  if (_endingRace || !_weeklyRaceNakamaService) co_return;
  _endingRace = true;
  std::optional<Nakama::ApiScheduledRaceData> next = co_await _weeklyRaceNakamaService->EndRace(
      CurrentLevel(), _remoteSetting.participantsCount, Data().RaceID());
  _endingRace = false;
  // Stored without UpdateState, so the saved race id and points remain the old race's until a
  // sync. Stars earned in between are sent for the ended race, and SyncEarnedPoints sends them
  // again for the new one. A failed call leaves no state, which counts as needing an update.
  _lastSyncedState = std::move(next);
  if (!_lastSyncedState) _available.SetValue(false);
}

TransactionInfo WeeklyRaceFeature::GetTransactionInfo(bool winStreak) const {
  // The source is judged by whether the events screen is open at the moment of payment.
  const bool fromEvents = bool(UiPackage::UiSystem::GetStackedUiScreen<EventsScreen>());
  return TransactionInfo(
      TransactionLocation::WeeklyRace,
      winStreak ? TransactionPlacement::star_contest_win_streak : TransactionPlacement::star_contest,
      fromEvents ? TransactionSubPlacement::from_events : TransactionSubPlacement::from_level);
}

// Tells whether an answer is already outdated on arrival. NO_RACE and FINISHED have no deadline
// here, so they are accepted as they are.
bool WeeklyRaceFeature::IsLocalStateHasToBeUpdated() const {
  if (!_lastSyncedState) return true;
  if (_lastSyncedState->status == Status::MATCHMAKING) return IsStartDelayTimedOut();
  if (_lastSyncedState->status == Status::RUNNING) return IsEventTimedOut();
  return false;
}

bool WeeklyRaceFeature::WaitIsOver(Wait wait) const {
  return wait == Wait::StartDelay ? Data().EventExpectedStartTime() < Now() : _roundFinishTimestamp < Now();
}

// A wait that is already pending reads the latest times when it checks, so it serves the new answer too.
void WeeklyRaceFeature::ScheduleSyncUntilValidState(Wait wait) {
  // The first request of a kind creates its slot. References into a std::map survive later
  // insertions, so this one stays good even if the other kind is added meanwhile.
  TaskHandle& pending = _pendingWaits[wait];
  if (pending.IsRunning()) return;
  pending = Start(SyncUntilValidState(wait));
}

Task<> WeeklyRaceFeature::SyncUntilValidState(Wait wait) {
  // Disabling ends the wait as well, so the routine does not linger until the deadline.
  co_await WaitUntil([this, wait] { return !IsEnabled() || WaitIsOver(wait); });
  while (IsEnabled()) {
    const bool valid = co_await SyncState(false);
    // A valid answer is not enough: if the server still reports MATCHMAKING after the start delay,
    // the loop asks again after kRetryInterval, 3 seconds.
    if (valid && !IsLocalStateHasToBeUpdated()) break;
    co_await Seconds(kRetryInterval);
  }
}

// ---- The status step ----

Task<> WeeklyRaceStatusUpdateAction::Execute() {
  const Ref<WeeklyRaceFeature> feature =
      ServiceLocator::GetService<FeaturesSystem>()->GetFeature<WeeklyRaceFeature>();
  if (!feature || !feature->IsEnabled()) co_return;
  // The start phase lasts from the moment a race is found until its delay has run out, whether or
  // not the screen was shown.
  const bool startPhase = feature->IsStartScreenPendingToBePresented() || !feature->IsStartDelayTimedOut();
  if (_showStartScreenOnly && !startPhase) co_return;

  if (feature->IsStartScreenPendingToBePresented() ||
      (_showStartScreenEvenIfAlreadyPresented && startPhase)) {
    if (!PlayerData::Current().GetSettingsData().HasChosenName()) co_await PresentUserInfoScreen();
    // The name screen may have been open for long, so the feature is checked again before it is
    // used.
    if (feature) co_await PresentStartScreen(feature);
  } else if (feature->IsEndScreenPendingToBePresented()) {
    // The end call may answer before the screen opens, so the screen is given the state from before it.
    Nakama::ApiScheduledRaceData finished = *feature->LastSyncedState();
    // Copied for the same reason as the state: a later answer may clear and refill the feature's
    // table while the screen is open.
    WeeklyRaceFeature::RaceRewardsMap rewards = feature->RaceRewards();
    feature->ClaimRewards();
    // Started but not awaited, so the result appears without waiting for the server. The claim
    // above must come first, as it needs the finished state.
    feature->Start(feature->EndRace());
    co_await PresentFinishScreen(std::move(finished), std::move(rewards));
  } else if (feature->IsAvailable().Value() && feature->IsStartDelayTimedOut()) {
    co_await PresentLeaderboardScreen(feature);
  }
}

Task<> WeeklyRaceStatusUpdateAction::PresentUserInfoScreen() {
  // The callbacks below hold copies of this completion, and completing one resumes the await at
  // the end. The name is stored before that, so the start screen opens with a name already set.
  const Completion<> named;
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  const GameData& gameData = GameData::Get();
  UiPackage::UiSystem::ShowScreen<PlayerInfoScreen>([&settings, &gameData, named](PlayerInfoScreen& screen) {
    screen.Init(settings, gameData.GetAvatarSprite(settings.PlayerAvatar()), gameData.AvatarImages(),
                [named](std::string name, std::string avatar) {
                  PlayerData::Current().GetSettingsData().SetPlayerName(std::move(name), std::move(avatar));
                  named.Complete();
                });
  });
  co_await named;
}

Task<> WeeklyRaceStatusUpdateAction::PresentStartScreen(Ref<WeeklyRaceFeature> feature) {
  // Recorded before the screen opens, so a start screen cut short by the app closing is not due
  // again. When it is reopened during the delay, the status is no longer NO_RACE and the delay
  // does not restart.
  feature->UpdateRaceStatusWithCurrent();
  Src::Flow::PresentUIScreen<WeeklyRaceStartScreen> present;
  present.SetInitScreenCallback([feature](WeeklyRaceStartScreen& screen) {
    if (feature) screen.Init(*feature);
  });
  co_await present.Execute();
}

Task<> WeeklyRaceStatusUpdateAction::PresentFinishScreen(Nakama::ApiScheduledRaceData state,
                                                         WeeklyRaceFeature::RaceRewardsMap rewards) {
  Src::Flow::PresentUIScreen<WeeklyRaceEndScreen> present;
  // The callback owns both values, so the screen does not depend on what the feature holds by
  // then.
  present.SetInitScreenCallback([state = std::move(state), rewards = std::move(rewards)](
                                    WeeklyRaceEndScreen& screen) { screen.Init(state, rewards); });
  co_await present.Execute();
}

Task<> WeeklyRaceStatusUpdateAction::PresentLeaderboardScreen(Ref<WeeklyRaceFeature> feature) {
  Src::Flow::PresentUIScreen<WeeklyRaceLeaderboardScreen> present;
  // The snapshot is read when the screen is initialised and replaced only after it closes.
  // Recording the status earlier would overwrite the old window and leave no climb to replay.
  present.SetInitScreenCallback([feature](WeeklyRaceLeaderboardScreen& screen) {
    if (feature && feature->LastSyncedState())
      screen.Init(*feature->LastSyncedState(), feature->LastPresentedSnapshot(), std::nullopt);
  });
  co_await present.Execute();
  if (feature) feature->UpdateRaceStatusWithCurrent();
}

// ---- The debug page ----

std::shared_ptr<SRDebugerPanel::SRDebugFeature> WeeklyRaceFeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugWeeklyRace>(GetFeature());
}

void WeeklyRaceFeatureDebug::OpenStartScreen() {
  const Ref<WeeklyRaceFeature> feature = _weeklyRaceFeature;
  // Only shows the screen: the presented status stays as it was and no delay begins.
  UiPackage::UiSystem::ShowScreen<WeeklyRaceStartScreen>([feature](WeeklyRaceStartScreen& screen) {
    if (feature) screen.Init(*feature);
  });
}

void WeeklyRaceFeatureDebug::OpenEndScreenDebug() {
  // Shows the last answer's result without claiming or ending anything.
  if (!_weeklyRaceFeature || !_weeklyRaceFeature->LastSyncedState()) return;
  UiPackage::UiSystem::ShowScreen<WeeklyRaceEndScreen>(
      [state = *_weeklyRaceFeature->LastSyncedState(), rewards = _weeklyRaceFeature->RaceRewards()](
          WeeklyRaceEndScreen& screen) { screen.Init(state, rewards); });
}

namespace {

files::Path SnapshotPath(int number) {
  return files::DataPath(fmt::format("_Game/Features/WeeklyRace/DebugJsons/Snapshot{0}.json", number));
}

files::Path StatePath(int number) {
  return files::DataPath(fmt::format("_Game/Features/WeeklyRace/DebugJsons/State{0}.json", number));
}

}  // namespace

// For the debug tools only, which read them back as they are about to be: nothing waits for the disk.
void WeeklyRaceFeatureDebug::SaveCurrentStateForDebug(int number) {
  if (!_weeklyRaceFeature) return;
  const auto told = [](const std::optional<std::string>& failure) {
    if (failure) logging::Error("The race could not be saved for the debug tools: {}", *failure);
  };
  // The two files are written independently, so a race that was not presented yet still leaves its
  // state.
  if (const auto& snapshot = _weeklyRaceFeature->LastPresentedSnapshot())
    files::WriteLater(SnapshotPath(number), records::Write(*snapshot).Dump(2), told);
  if (const auto& state = _weeklyRaceFeature->LastSyncedState())
    files::WriteLater(StatePath(number), Nakama::ToJson(*state).Dump(2), told);
}

void WeeklyRaceFeatureDebug::OpenLeaderboardWithTestData(int number) {
  OpenLeaderboard(files::TryRead(StatePath(number)), files::TryRead(SnapshotPath(number)));
}

void WeeklyRaceFeatureDebug::OpenLeaderboardDebug() {
  OpenLeaderboard(files::ReadAsset(debugState), files::ReadAsset(debugSnapshot));
}

// Without a readable state there is nothing to show; without a snapshot the list opens on the player.
void WeeklyRaceFeatureDebug::OpenLeaderboard(std::optional<std::string> stateText,
                                             std::optional<std::string> snapshotText) {
  const std::optional<Json> stateJson = stateText ? Json::TryParse(*stateText) : std::nullopt;
  // Text that is missing, does not parse or is not an object all end here.
  if (!stateJson || !stateJson->IsObject()) {
    logging::Error("The race's test data has no race state");
    return;
  }
  const Nakama::ApiScheduledRaceData state = Nakama::ReadScheduledRaceData(*stateJson);
  std::shared_ptr<LeaderboardSnapshot> snapshot;
  // An unreadable snapshot is treated like a missing one and does not keep the leaderboard from
  // opening.
  if (const std::optional<Json> json = snapshotText ? Json::TryParse(*snapshotText) : std::nullopt;
      json && json->IsObject()) {
    snapshot = std::make_shared<LeaderboardSnapshot>();
    records::Read(*json, *snapshot);
  }
  UiPackage::UiSystem::ShowScreen<WeeklyRaceLeaderboardScreen>(
      [state, snapshot](WeeklyRaceLeaderboardScreen& screen) {
        // Test data may come from another user, so the snapshot's own player id is passed along
        // instead of relying on the session's.
        screen.Init(state, snapshot, snapshot ? std::optional(snapshot->PlayerId) : std::nullopt);
      });
}

void WeeklyRaceFeatureDebug::ForceEndRace() {
  if (!_weeklyRaceFeature || !_weeklyRaceFeature->LastSyncedState()) return;
  const auto server = ServiceLocator::TryGetService<NakamaServerSystem>();
  // Asks only the server to end the race; the cached state changes with a later sync.
  if (auto* service = server ? server->GetService<Halvex::Nakama::Server::WeeklyRaceService>() : nullptr)
    _weeklyRaceFeature->Start(service->EndRaceDebug(_weeklyRaceFeature->LastSyncedState()->raceId));
}

void WeeklyRaceFeatureDebug::ShowCurrentFlowScreen() {
  if (_weeklyRaceFeature) _weeklyRaceFeature->Start(ShowCurrentFlow());
}

Task<> WeeklyRaceFeatureDebug::ShowCurrentFlow() {
  const Ref<WeeklyRaceFeature> feature = _weeklyRaceFeature;
  if (!feature) co_return;
  // Syncs first so that the step decides on a fresh answer. Its result is ignored: after a failed
  // sync the step works with the state at hand.
  co_await feature->SyncState(false);
  // Both flags are false, as in the step that follows a won level.
  co_await RunStatusStep(WeeklyRaceStatusUpdateAction(Src::Flow::SequenceAction::DefaultPriority));
}

}  // namespace _Game::Features::WeeklyRace
