/*
 * Runs the duels feature, from the first duel's introduction to the reward and the pause before
 * the next duel. DuelsFeature::Enable builds the controllers, loads the opponent's record and
 * queues DuelsCheckTurnsCommand, which asks GetEventState whether a turn has been decided.
 * FinishTurn then opens the main screen, and the screen's callback calls WinTurn or LoseTurn. A
 * won turn goes through DuelsEventsController, which moves DuelsData and the opponent's record
 * together and prepares the next challenge; a lost one ends the duel. Whose turn it is lives in
 * DuelsData, and after the duel's end the same flag names the winner.
 */
#include "features/duels/duels_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "economy/rewards/rewards_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/async/broker.h"
#include "engine/ui/localization.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/duels/duels_screens.h"
#include "features/sheets/feature_records.h"
#include "level/level_messages.h"
#include "live/features_system.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/tutorials/tutorial_system.h"

namespace rcm = Halvex::Data::Remote::Config::Model;
using Orvalis::ServiceLocator;
using namespace GlobalGameMessages::GameplayMessages;

namespace {

// A reminder asked for by the debug page comes this soon.
constexpr int64_t kDebugNotificationDelay = 60;
// The opponent's record before the feature has made its own.
constexpr int kDefaultTurnTime = 86400;

// Labels the rewards that AddRewardsToPlayerState hands out with the duels popup as their source.
TransactionInfo DuelsTransaction() {
  return {TransactionLocation::Duels, Tracking::TransactionPlacement::duels_popup,
          Tracking::TransactionSubPlacement::from_meta};
}

}  // namespace

// ---- The rules of the running duel ----

DuelsEventsController::DuelsEventsController(DuelsData& data, ChallengesSystem& challenges,
                                             const RemoteSettingsSystem& remoteSettings)
    : _data(data),
      _challengesSystem(challenges),
      _duelsSettings(remoteSettings.GetConfigModel<rcm::RCM_Duels>("default")),
      _duelsDifficultyController(remoteSettings) {
  // The turn time is not saved, so it has to be put into the data before a turn starts. With no
  // settings it is 0, and a turn started then is expired at once.
  _data._turnTime = TurnDuration();
  SetEventNRewards();
}

// The number of turns won by both sides together: two by the player and one by the opponent give
// 3. Goal() uses it to make each further challenge harder.
int DuelsEventsController::ChallengeIndex() const {
  return _data.PlayerChallengeIndex() + (_duelsOpponent ? _duelsOpponent->GetChallengeIndex() : 0);
}

int DuelsEventsController::TurnDuration() const { return _duelsSettings ? _duelsSettings->turnDuration : 0; }
int DuelsEventsController::BonusTimeDuration() const {
  return _duelsSettings ? _duelsSettings->bonusTimeDuration : 0;
}
// With no settings the pause is 0, so the next duel may start as soon as the last one ends.
int DuelsEventsController::EventInBetweenTime() const {
  return _duelsSettings ? _duelsSettings->eventInBetweenTime : 0;
}

std::string DuelsEventsController::CurrentChallengeType() const {
  return _currentEventSettings && _currentEventSettings->challengeType
             ? _currentEventSettings->challengeType->type
             : "";
}

int DuelsEventsController::ChallengeCurrentProgress() const {
  return _currentChallenge ? _currentChallenge->Data().Progress() : 0;
}

// Falls back to 1 without a challenge, as Goal() does without an event.
int DuelsEventsController::ChallengeTotal() const {
  return _currentChallenge ? _currentChallenge->Data().Goal() : 1;
}

// Run at construction and when a new opponent is set up, but not when a duel ends. Until the next
// duel is prepared, the current event and reward are therefore still those of the finished one,
// although the index in the data has moved on.
void DuelsEventsController::SetEventNRewards() {
  _currentEventSettings = GetEvent(_data.DuelEventIndex());
  _currentRewards = _currentEventSettings ? _currentEventSettings->rewardType : nullptr;
  // Makes the next SetDuelsChallengeData() rebuild what the screens show.
  _duelUpdated = true;
}

// Duels go round the list of events.
const rcm::RCM_DuelsEvents* DuelsEventsController::GetEvent(int index) const {
  if (!_duelsSettings || _duelsSettings->events.empty()) return nullptr;
  const int count = int(_duelsSettings->events.size());
  // With four events, index 5 gives the event at 1. A negative index gives the first event, as a
  // negative remainder would fall outside the list.
  return _duelsSettings->events[size_t(index < count ? std::max(index, 0) : index % count)];
}

// Keeps a plain pointer; the feature owns the opponent. The opponent's saved record must be loaded
// before this call, because a duel that was already running gets its challenge data built from it
// right here.
void DuelsEventsController::SetOpponent(IDuelsOpponent& opponent) {
  _duelsOpponent = &opponent;
  if (_data.IsEventAvailable()) SetDuelsChallengeData();
}

// Prepares a new duel. The event comes first, since it decides who starts; finding the opponent
// sets its challenge index back to 0, which Goal() counts; and the turn must be set in both
// records before UpdateChallenge() reads it.
void DuelsEventsController::SetOpponentNChallenge(const std::string& playerAvatar) {
  SetEventNRewards();
  // The streak of won duels picks the range of the opponent's wins and answer times.
  _currentDifficulty = _duelsDifficultyController.GetDifficultySettings(_data.DuelWinStreak());
  if (_duelsOpponent && _currentDifficulty) {
    _duelsOpponent->FindOpponent(_data.DuelWinStreak(), playerAvatar, _currentDifficulty->winTurnsMin,
                                 _currentDifficulty->winTurnsMax, _currentDifficulty->responseTimeMin,
                                 _currentDifficulty->responseTimeMax);
  }
  // Without an event the opponent gets the first turn.
  const bool playerStarts = _currentEventSettings && _currentEventSettings->playerStartTurn;
  _data.SetEventTurn(playerStarts);
  if (_duelsOpponent) _duelsOpponent->GetData().SetEventTurn(playerStarts);
  UpdateChallenge();
}

// The base goal plus a step for each turn won so far: a goal of 10 with an increase of 5 is 25
// after three won turns.
int DuelsEventsController::Goal() const {
  if (!_currentEventSettings || !_currentEventSettings->challengeType) return 1;
  return _currentEventSettings->challengeType->goal +
         _currentEventSettings->challengeGoalIncrease * ChallengeIndex();
}

// Called after the turn has changed hands. A real challenge is created only for the player; on the
// opponent's turn the player's last challenge object stays until the next one replaces it.
void DuelsEventsController::UpdateChallenge() {
  // Dropped first, so that SetDuelsChallengeData() builds a new one whatever the update flag says.
  _duelsChangeData = nullptr;
  if (_data.IsPlayerTurn() && _currentEventSettings && _currentEventSettings->challengeType) {
    const rcm::RCM_ChallengeDef& type = *_currentEventSettings->challengeType;
    // The finished turn's challenge has done its work; only the current one is found again by its id.
    if (_currentChallenge) _challengesSystem.RemoveChallenge(*_currentChallenge);
    _currentChallenge = _challengesSystem.CreateChallenge(type.type, Goal(), type.iconName,
                                                          type.extraParamInt, type.extraParamString);
    // Saved so that SetCurrentChallenge() can find the running challenge again after a restart; -1
    // means there is none.
    _data.SetChallengeID(_currentChallenge ? _currentChallenge->ChallengeID() : -1);
  }
  SetDuelsChallengeData();
}

// Builds the goal and progress shown for the current turn, and keeps them until the duel changes.
// While there is no data yet, each call tries again, even though the flag has been cleared by an
// earlier attempt that returned early.
void DuelsEventsController::SetDuelsChallengeData() {
  if (_duelsChangeData && !_duelUpdated) return;
  _duelUpdated = false;
  if (!_currentEventSettings || !_currentEventSettings->challengeType) return;
  const rcm::RCM_ChallengeDef& type = *_currentEventSettings->challengeType;
  const int goal = Goal();
  if (_data.IsPlayerTurn()) {
    // After a restart there is a saved id but no challenge object yet, so it is fetched before
    // use.
    SetCurrentChallenge();
    if (!_currentChallenge) return;
    _duelsChangeData = std::make_unique<DuelsPlayerChallengeData>(
        _currentChallenge->GetGoalText(), _currentChallenge->GetGoalSprite(), goal, _currentChallenge);
    return;
  }
  // The opponent has no challenge object to ask, so the text and picture come from the challenge's
  // type.
  std::string goalText;
  Sprite goalSprite;
  _challengesSystem.GetChallengeVisualInfo(type.type, type.extraParamInt, type.extraParamString,
                                           type.iconName, goalText, goalSprite);
  if (!_duelsOpponent) return;
  // The opponent's record lives as long as the feature's opponent; the record shares it only to read it.
  const std::shared_ptr<DuelsOpponentData> opponent(std::shared_ptr<void>(), &_duelsOpponent->GetData());
  _duelsChangeData =
      std::make_unique<DuelsOpponentChallengeData>(goalText, goalSprite, goal, opponent, TurnDuration());
}

// Looks the challenge up only when none is held, so a challenge already in use is not exchanged
// for another.
void DuelsEventsController::SetCurrentChallenge() {
  if (!_currentChallenge && _data.DuelChallengeId() != -1)
    _currentChallenge = _challengesSystem.GetChallengeByID(_data.DuelChallengeId());
}

// Passes the turn on in both records. Who held it is read before _data.WinTurn() flips the flag:
// the opponent's clock is started for the new holder, and its win is counted if it was the one
// playing. UpdateChallenge() comes last, because it needs the new holder and both win counts to
// set the goal. Without an opponent nothing changes.
void DuelsEventsController::WinTurnChallenge() {
  if (!_duelsOpponent) return;
  const bool opponentHeldTurn = !_data.IsPlayerTurn();
  _duelsOpponent->GetData().SetEventTurn(!_data.IsPlayerTurn());
  if (opponentHeldTurn) _duelsOpponent->GetData().WinTurn();
  _data.WinTurn();
  _duelUpdated = true;
  UpdateChallenge();
}

// The value is in seconds and is added to the opponent's times, so the debug page passes a
// negative one to let time go by.
void DuelsEventsController::DEBUG_PassTurnHours(int64_t seconds) {
  if (_duelsOpponent) _duelsOpponent->PassTurnHours(seconds);
}

void DuelsEventsController::DEBUG_CompleteChallenge() {
  if (_data.IsPlayerTurn()) {
    SetCurrentChallenge();
    if (_currentChallenge) _currentChallenge->ForceComplete();
  } else if (_duelsOpponent) {
    // A stamp of 0 reads as passed, so the opponent has answered. GetEventState() still takes it
    // as a won turn only while the opponent has wins left.
    _duelsOpponent->GetData().SetOpponentTurnResponseTimeStampSecs(0);
  }
}

// Ends the turn's clock for whoever holds it. If the player's challenge is already complete the
// turn still counts as won, since GetEventState() looks at that first.
void DuelsEventsController::DEBUG_LoseTurn() {
  _data.SetTurnExpirationTimeStampSecs(0);
  if (_data.IsPlayerTurn() || !_duelsOpponent) return;
  DuelsOpponentData& opponent = _duelsOpponent->GetData();
  opponent.SetOpponentTurnExpirationTimeStampSecs(0);
  opponent.SetOpponentTurnResponseTimeStampSecs(0);
  // With its wins used up, the opponent's expired answer is no longer taken for a win, and the
  // expired turn is a loss.
  opponent.SetOpponentCurrentWinTurns(opponent.OpponentWinTurnsCap());
}

// ---- The commands ----

bool DuelsCheckTurnsCommand::CanExecute() {
  // The flags found here are what OnExecute() acts on, so they are worked out afresh at each
  // check.
  _turnWon = _turnLost = _startNewEvent = false;
  // Until the first duel's introduction is finished, starting a duel is left to
  // DuelsTutorialCommand or the first duel's button.
  if (!_feature || !_feature->IsEnabled() || !_feature->Available() || !_feature->FirsFlowCompleted())
    return false;
  // A running duel needs the command only when its turn has been decided; an undecided one lets
  // the queue go on.
  if (_feature->Data().IsEventHasStarted()) {
    _feature->GetEventState(_turnWon, _turnLost);
    return _turnWon || _turnLost;
  }
  // The pause stamp is -1 before the first duel has ended, which also counts as expired.
  _startNewEvent = _feature->Data().IsTimeBetweenEventsExpired();
  return _startNewEvent;
}

// The queue waits for this command, and every later popup with it: when no screen could be shown, it ends
// at once rather than wait for a screen that never closes.
void DuelsCheckTurnsCommand::OnExecute() {
  if (_startNewEvent) {
    _feature->StartNewEvent();
    _turnWon = _turnLost = false;
    return Finish();
  }
  // The screen calls back when it closes, and the command may be gone by then, so the callback
  // tests self first.
  const Ref<DuelsCheckTurnsCommand> self = this;
  const bool shown = _feature->FinishTurn(_turnWon, _turnLost, [self] {
    if (!self) return;
    self->_turnWon = self->_turnLost = false;
    self->Finish();
  });
  if (!shown) {
    _turnWon = _turnLost = false;
    Finish();
  }
}

// Whether the first duel is still to come was tested by DuelsTutorialTrigger when it queued the
// command; here only the feature's state is looked at again.
bool DuelsTutorialCommand::CanExecute() { return _feature && _feature->IsEnabled() && _feature->Available(); }

// The introduction opens by itself, so that a player who waits on the home screen meets the first duel; the
// command holds the queue until the duel has started.
void DuelsTutorialCommand::OnExecute() {
  const Ref<DuelsTutorialCommand> self = this;
  const bool shown = _feature->OpenFirstDuel([self] {
    if (self) self->Finish();
  });
  if (!shown) Finish();
}

DuelsTutorialTrigger::DuelsTutorialTrigger(DuelsFeature& feature) : _feature(feature) {
  // A player who has already finished a duel needs no introduction. Marking it finished here
  // matters, because DuelsCheckTurnsCommand does not run until it is.
  if (!IsTutorialValid()) {
    if (const auto tutorials = ServiceLocator::GetService<TutorialSystem>())
      tutorials->FinishTutorial(DuelsTutorialId);
    return;
  }
  _waitForCommandDisposable = feature.IsAvailable().Subscribe([this](bool available) {
    // Tested again at each change, as the first duel may have been played since the subscription.
    if (!available || !IsTutorialValid()) return;
    // Availability can change more than once in a run; this keeps a second introduction from being
    // queued behind the first.
    if (MainScreenCommandQueue::Main().Exists(DuelsTutorialCommand::kId)) return;
    MainScreenCommandQueue::Main().AddCommand(std::make_shared<DuelsTutorialCommand>(*_feature));
  });
}

// The first duel is still to come.
bool DuelsTutorialTrigger::IsTutorialValid() const {
  if (!_feature || _feature->FirsFlowCompleted()) return false;
  // The index rises when a duel ends, so 0 means that none has been completed. No data at all is
  // treated the same way.
  const DuelsData* data = _feature->GetData<DuelsData>();
  return !data || data->DuelEventIndex() <= 0;
}

// ---- Reminders ----

DuelsLocalNotificationController::DuelsLocalNotificationController(DuelsFeature& feature,
                                                                   const RemoteSettingsSystem& remoteSettings)
    : _duelsFeature(feature),
      _duelStarted(remoteSettings.GetConfigModel<rcm::RCM_DuelsLocalNotifications>("duelStarted")),
      _duelEnded(remoteSettings.GetConfigModel<rcm::RCM_DuelsLocalNotifications>("duelEnded")),
      _hours3BeforeEnd(remoteSettings.GetConfigModel<rcm::RCM_DuelsLocalNotifications>("3hoursBeforeEnd")),
      _hours1BeforeEnd(remoteSettings.GetConfigModel<rcm::RCM_DuelsLocalNotifications>("1hourBeforeEnd")) {
  // Reminders are made when the notifications system asks for them, from the state of the duel at
  // that moment.
  _disposables = LocalNotificationsSystem::OnCreateNotifications().Subscribe(
      [this](Ref<LocalNotificationsSystem> system) { OnCreateNotifications(system); });
}

// Replaces the real delay with the short debug one while the debug flag is set in the duel's data.
int64_t DuelsLocalNotificationController::GetTime(int64_t seconds) const {
  const DuelsData* data = _duelsFeature ? _duelsFeature->GetData<DuelsData>() : nullptr;
  return data && data->_isDebugLocalNotificationsEnabled ? kDebugNotificationDelay : seconds;
}

void DuelsLocalNotificationController::OnCreateNotifications(
    Ref<LocalNotificationsSystem> notificationsSystem) {
  // Without the events controller there is no duel to read, so no reminder is made.
  if (!notificationsSystem || !_duelsFeature || !_duelsFeature->Available() ||
      !_duelsFeature->EventsController())
    return;
  // A record missing from the settings is skipped. The record's type is the key under which its
  // text is translated.
  const auto schedule = [&](const rcm::RCM_DuelsLocalNotifications* record, int64_t delay) {
    if (record)
      notificationsSystem->CreateNotification(localization::Translate(record->type), GetTime(delay),
                                              record->id);
  };
  // Between duels the opponent still holds the last duel's count, so this is no test of a running duel.
  if (_duelsFeature->EventsController()->ChallengeIndex() == 0 && _duelStarted)
    schedule(_duelStarted, _duelStarted->time);
  const DuelsData& data = _duelsFeature->Data();
  const int remaining = data.GetTurnRemainingTime();
  // The warnings before the end are for the player's own turn; while the opponent plays, the end
  // itself is still announced.
  if (data.IsPlayerTurn()) {
    for (const auto* record : {_hours3BeforeEnd, _hours1BeforeEnd}) {
      // The record's time is how long before the end the reminder comes. With 14400 seconds left
      // and a time of 10800 it is due in 3600; with 5000 left it would lie in the past and is left
      // out.
      if (record && remaining > record->time) schedule(record, remaining - record->time);
    }
  }
  // Between duels the turn's stamp is -1 and the remaining time 0, so no end is announced.
  if (remaining >= 1) schedule(_duelEnded, remaining);
}

// ---- Tracking ----

DuelsTrackingController::DuelsTrackingController(DuelsFeature& feature)
    : _gameTrackingSystem(ServiceLocator::GetService<GameTrackingSystem>()), _duelsFeature(feature) {}

// Puts the duel's id and types on top of the general status values. The duel is passed in, not
// read here, because an ended duel has already left the data.
EventParams DuelsTrackingController::AddDuelsParams(int duelId, const std::string& challengeType,
                                                    const std::string& rewardType) const {
  EventParams parameters = _gameTrackingSystem ? _gameTrackingSystem->GetStatusParams() : EventParams();
  parameters.Set("DuelId", duelId);
  parameters.Set("DuelChallengeType", challengeType);
  parameters.Set("DuelRewardType", rewardType);
  return parameters;
}

// Without a tracking system the event is dropped.
void DuelsTrackingController::Send(const std::string& name, const EventParams& parameters) {
  if (_gameTrackingSystem) _gameTrackingSystem->TrackEvent(name, parameters);
}

// Meant to be called once the duel is set up, so that the event, the reward and the starting side
// are those of the new duel.
void DuelsTrackingController::TrackDuelStart() {
  if (!_duelsFeature) return;
  EventParams parameters =
      AddDuelsParams(_duelsFeature->Data().DuelEventIndex(), _duelsFeature->CurrentChallengeType(),
                     _duelsFeature->CurrentRewardType());
  parameters.Set("DuelPlayerTurn", _duelsFeature->Data().IsPlayerTurn());
  Send("DuelStart", parameters);
}

void DuelsTrackingController::TrackTurnEnd(int timeSpentOnTurn, int levelsAttemptsToCompleteChallenge) {
  if (!_duelsFeature || !_duelsFeature->EventsController()) return;
  EventParams parameters =
      AddDuelsParams(_duelsFeature->Data().DuelEventIndex(), _duelsFeature->CurrentChallengeType(),
                     _duelsFeature->CurrentRewardType());
  // Sent after the turn has been counted, so the first turn won in a duel is number 1.
  parameters.Set("DuelTurnNumber", std::to_string(_duelsFeature->EventsController()->ChallengeIndex()));
  parameters.Set("DuelTurnTimeToCompleted", timeSpentOnTurn);
  parameters.Set("DuelLevelsToCompleted", levelsAttemptsToCompleteChallenge);
  Send("DuelTurnEnd", parameters);
}

// Works from the copy taken in LoseTurn(), since EndEvent() has by now raised the duel's index and
// cleared the player's count.
void DuelsTrackingController::TrackDuelEnd(const FinishedDuel& duel, bool win) {
  EventParams parameters = AddDuelsParams(duel.duelId, duel.challengeType, duel.rewardType);
  parameters.Set("DuelPlayerTurns", std::to_string(duel.playerTurns));
  parameters.Set("DuelTotalTurns", std::to_string(duel.totalTurns));
  parameters.Set("DuelIsWinner", win);
  Send("DuelEnd", parameters);
}

void DuelsTrackingController::TrackEmojiSent(const std::string& emojiIndex) {
  if (!_duelsFeature) return;
  EventParams parameters =
      AddDuelsParams(_duelsFeature->Data().DuelEventIndex(), _duelsFeature->CurrentChallengeType(),
                     _duelsFeature->CurrentRewardType());
  parameters.Set("DuelEmojiIndex", emojiIndex);
  Send("DuelEmojiSent", parameters);
}

// ---- Debug ----

DuelsDebug::DuelsDebug(DuelsFeature& feature) : FeatureDebug(feature), _duelsFeature(feature) {}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> DuelsDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugFeatureDuels>(*_duelsFeature);
}

SRDebugerPanel::SRDebugFeatureDuels::SRDebugFeatureDuels(DuelsFeature& feature)
    : SRDebugFeature(feature), _duelsFeature(feature) {}

// Each press acts through a companion of its own: the page outlives the feature's companion of the day.
void SRDebugerPanel::SRDebugFeatureDuels::Describe(DebugOptions& options) {
  const Ref<DuelsFeature> feature = _duelsFeature;
  // Wraps an action for a button: at each press it checks that the feature still exists and makes
  // a DuelsDebug for that one call.
  const auto with = [feature](auto act) {
    return [feature, act] {
      if (!feature) return;
      DuelsDebug debug(*feature);
      act(debug);
    };
  };
  options.Category("DUELS挑战");
  options.Truth(
      "Enabled", [feature] { return feature && feature->IsEnabled(); }, [this](bool) { SetEnable(); });
  options.Whole("Hours", [this] { return int64_t(_hours); }, [this](int64_t hours) { _hours = int(hours); });
  options.Button("PassHours通过几个小时",
                 [this, with] { with([this](DuelsDebug& debug) { debug.PassTurnHours(_hours); })(); });
  options.Button("CompleteChallenge完成挑战", with([](DuelsDebug& debug) { debug.CompleteChallenge(); }));
  options.Button("LoseTurn", with([](DuelsDebug& debug) { debug.LoseTurn(); }));
  options.Button("ResetData重置数据", with([](DuelsDebug& debug) { debug.ResetData(); }));
  options.Button("EndTimeBetweenDuels挑战之间的结束时间",
                 with([](DuelsDebug& debug) { debug.EndTimeBetweenDuels(); }));
  options.Button("IsDebugLocalNotificationsEnabled", [this, with] {
    // The page holds the switch and copies its new state into the duel's data, where it is not
    // saved.
    _debugLocalNotifications = !_debugLocalNotifications;
    with([enabled = _debugLocalNotifications](DuelsDebug& debug) {
      debug.DebugLocalNotificationsEnabled(enabled);
    })();
  });
}

// Lets time pass by moving deadlines back, not by changing the clock. Two hours take 7200 seconds
// off the turn's end and pass -7200 to the opponent, so that both records stay in step.
void DuelsDebug::PassTurnHours(int hours) {
  if (!_duelsFeature || !_duelsFeature->GetData<DuelsData>()) return;
  const int64_t seconds = int64_t(hours) * 3600;
  DuelsData& data = _duelsFeature->Data();
  data.SetTurnExpirationTimeStampSecs(data.TurnExpirationTimeStampSecs() - seconds);
  if (DuelsEventsController* events = _duelsFeature->EventsController())
    events->DEBUG_PassTurnHours(-seconds);
}

// A stamp of 0 counts as passed, so the next check of the queue may start a new duel.
void DuelsDebug::EndTimeBetweenDuels() {
  if (_duelsFeature && _duelsFeature->GetData<DuelsData>())
    _duelsFeature->Data().SetTimeBetweenEventsTimeStampSecs(0);
}

void DuelsDebug::CompleteChallenge() {
  if (_duelsFeature) _duelsFeature->DEBUG_CompleteChallenge();
}

void DuelsDebug::LoseTurn() {
  if (_duelsFeature) _duelsFeature->DEBUG_LoseTurn();
}

void DuelsDebug::ResetDuelsData() {
  if (!_duelsFeature) return;
  _duelsFeature->ResetTutorial();
  _duelsFeature->ResetOpponentData();
  ResetData();
}

void DuelsDebug::DebugLocalNotificationsEnabled(bool enabled) {
  if (_duelsFeature && _duelsFeature->GetData<DuelsData>())
    _duelsFeature->Data()._isDebugLocalNotificationsEnabled = enabled;
}

// ---- The feature ----

DuelsData& DuelsFeature::Data() const { return *GetData<DuelsData>(); }

std::shared_ptr<JsonComposedPersistentData> DuelsFeature::CreateData() {
  return std::make_shared<DuelsData>();
}

std::shared_ptr<FeatureDebug> DuelsFeature::CreateDebug() { return std::make_shared<DuelsDebug>(*this); }

// Without a tutorial system this is false, which also keeps DuelsCheckTurnsCommand from running.
bool DuelsFeature::FirsFlowCompleted() const {
  const auto tutorials = ServiceLocator::GetService<TutorialSystem>();
  return tutorials && tutorials->IsTutorialFinished(DuelsTutorialTrigger::DuelsTutorialId);
}

std::string DuelsFeature::CurrentChallengeType() const {
  return _eventsController ? _eventsController->CurrentChallengeType() : "";
}

// Empty when the controller, the event's rewards or the reward itself is missing. Right after a
// duel's end it still gives the finished duel's type.
std::string DuelsFeature::CurrentRewardType() const {
  const rcm::RCM_DuelsRewards* rewards = _eventsController ? _eventsController->CurrentRewards() : nullptr;
  return rewards && rewards->reward ? rewards->reward->type : "";
}

// Builds the parts in the order they need each other: the events controller knows the turn's
// length for the opponent's record, and the record must be loaded before the controller is given
// the opponent.
void DuelsFeature::Enable() {
  auto& remote = *ServiceLocator::GetService<RemoteSettingsSystem>();
  auto& persistence = *ServiceLocator::GetService<PersistenceDataSystem>();
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  GameData& gameData = GameData::Get();

  _duelsLNController = std::make_unique<DuelsLocalNotificationController>(*this, remote);
  _eventsController = std::make_unique<DuelsEventsController>(
      Data(), *ServiceLocator::GetService<ChallengesSystem>(), remote);
  _uiController = std::make_shared<DuelsFeatureUiController>(
      *this, settings, gameData, [this](const std::string& name) { OnEmojiSent(name); },
      [this] { OnDuelsClicked(); });
  _trackingController = std::make_unique<DuelsTrackingController>(*this);

  auto opponent = std::make_unique<FakeDuelsOpponent>();
  // The record is created here and filled by the load that follows, so saved wins and clocks
  // replace the starting values in the same object the opponent uses.
  _opponentData = opponent->Init(_eventsController->TurnDuration());
  persistence.AddAndLoadData(_opponentData);
  _duelsOpponent = std::move(opponent);
  _eventsController->SetOpponent(*_duelsOpponent);

  // The player's level decides on availability, so it is worked out again whenever the level
  // changes.
  Disposables.Add(PlayerData::Current().GetPlayerProgressionData().CurrentLevelReactive().Subscribe(
      [this](int) { UpdateAvailability(); }));
  _checkTurnsCommand = std::make_shared<DuelsCheckTurnsCommand>(*this);
  MainScreenCommandQueue::Idle().AddCommand(_checkTurnsCommand);
  // Has to come before the test below, which reads the result.
  UpdateAvailability();

  // A feature that becomes available later in the run listens to levels from its next enabling.
  if (Available()) {
    Disposables.Add(broker::Subscribe<LevelStartedMessage>(
        [this](const LevelStartedMessage& message) { OnLevelStarted(message.isRetry); }));
    Disposables.Add(broker::Subscribe<LevelFinishedMessage>([this](const LevelFinishedMessage& message) {
      // Won levels alone are counted, in spite of the field's name. The count goes back to 0 when
      // the player wins the turn.
      if (message.isWin)
        Data().SetLevelsAttemptsToCompleteChallenge(Data().LevelsAttemptsToCompleteChallenge() + 1);
    }));
  }
  _tutorialTrigger = std::make_unique<DuelsTutorialTrigger>(*this);
}

// DuelsTutorialTrigger listens to this value, so reaching the right level is enough to bring up
// the first duel.
void DuelsFeature::UpdateAvailability() { _available.SetValue(IsEnabled() && IsRightLevel()); }

// The trigger goes first, so that it cannot queue an introduction while the rest is taken down.
// The events controller and the opponent are not dropped here, and the debug commands that use
// them keep working; the next Enable() replaces both.
void DuelsFeature::Disable() {
  _tutorialTrigger = nullptr;
  if (_uiController) _uiController->DeInit();
  _uiController = nullptr;
  if (_duelsLNController) _duelsLNController->Deinit();
  _duelsLNController = nullptr;
  if (_checkTurnsCommand) MainScreenCommandQueue::Idle().RemoveCommand(_checkTurnsCommand);
  _checkTurnsCommand = nullptr;
  _trackingController = nullptr;
}

// Remembers the progress with which the level was begun. A retry keeps the earlier value, so the
// gain is measured from the first try.
void DuelsFeature::OnLevelStarted(bool isRetry) {
  _islevelPlayed = true;
  if (!isRetry && _eventsController)
    _eventsController->SetChallengeProgressBeforeLevelStart(_eventsController->ChallengeCurrentProgress());
}

// Tells whether the current turn is decided; both values stay false while it is still open, and at
// most one becomes true. The win is tested before the clock, so a challenge that was completed
// counts even if the turn has run out since.
void DuelsFeature::GetEventState(bool& wonTurn, bool& lostTurn) const {
  wonTurn = lostTurn = false;
  if (Data().IsPlayerTurn()) {
    if (IsChallengeComplete()) {
      wonTurn = true;
    } else if (Data().IsTurnExpired()) {
      lostTurn = true;
    }
    return;
  }
  if (!_duelsOpponent) return;
  // An answer that is due wins only while the opponent has wins left. Once they are used up it
  // does nothing, and the turn is lost when its own clock ends.
  if (_duelsOpponent->IsOpponentTurnResponseExpired() && _duelsOpponent->CanWonTurn()) {
    wonTurn = true;
  } else if (_duelsOpponent->IsOpponentTurnExpired()) {
    lostTurn = true;
  }
}

// Only opens the screen: the result is applied when the screen calls back. If it returns false the
// duel is unchanged, and the next check finds the same result again.
bool DuelsFeature::FinishTurn(bool turnWon, bool turnLost, Action onFinishTurn) {
  if (!_uiController) return false;
  const Ref<DuelsFeature> self = this;
  return _uiController->ShowMainScreen(
      turnWon, turnLost,
      [self, turnWon, turnLost] {
        if (!self) return;
        if (turnWon) self->WinTurn();
        if (turnLost) self->LoseTurn();
      },
      [self](const RewardDefinition& reward) {
        if (self) self->AddRewardsToPlayerState(reward);
      },
      std::move(onFinishTurn));
}

// One duel at a time: a second start, from the first duel's button and its command both, would draw another
// opponent under the screen that shows the first.
void DuelsFeature::StartNewEvent() {
  if (!_eventsController || !_uiController || Data().IsEventHasStarted()) return;
  // Starting the duel is what completes the introduction; from here on DuelsCheckTurnsCommand may
  // run.
  if (const auto tutorials = ServiceLocator::GetService<TutorialSystem>())
    tutorials->FinishTutorial(DuelsTutorialTrigger::DuelsTutorialId);
  // Draws the opponent and makes the first challenge before the main screen opens to show them.
  SetOpponentNChallenge();
  _uiController->ShowMainScreen(false, false, nullptr, nullptr, nullptr);
  StartDuelEvent();
  _uiController->CreateDuelsButton(false, [this] { OnDuelsClicked(); });
  // Comes last, so that the event carries the new duel's types and starting side.
  if (_trackingController) _trackingController->TrackDuelStart();
}

// Takes back the introduction's finished mark and forgets any earlier opponent. The button it
// makes starts the duel directly, without the introduction's screens.
void DuelsFeature::CreateFirstDuel() {
  ResetTutorial();
  ResetOpponentData();
  if (_uiController) _uiController->CreateDuelsButton(true, [this] { StartNewEvent(); });
}

// Leads from the tutorial screen to the player's info screen and from there to the duel, and calls
// started at the end. The result says whether the first screen was shown; if not, started is not
// called and the caller has to carry on by itself.
bool DuelsFeature::OpenFirstDuel(Action started) {
  CreateFirstDuel();
  if (!_uiController) return false;
  return _uiController->ShowTutorialScreen([this, started] {
    // The feature may have been disabled while the screen was open. The callback still runs,
    // otherwise the command would hold the queue.
    if (!_uiController) return CallIfSet(started);
    _uiController->ShowPlayerInfoScreen([this, started] {
      StartNewEvent();
      CallIfSet(started);
    });
  });
}

void DuelsFeature::SetOpponentNChallenge() {
  if (_eventsController)
    _eventsController->SetOpponentNChallenge(PlayerData::Current().GetSettingsData().PlayerAvatar());
}

// The remaining time and the level count are read first, because WinTurnChallenge() restarts the
// clock and clears the player's count. With a turn of 86400 seconds and 82800 left, the time
// reported is 3600.
void DuelsFeature::WinTurn() {
  if (!_eventsController) return;
  const int turnDuration = _eventsController->TurnDuration();
  const int remaining = Data().GetTurnRemainingTime();
  const int attempts = Data().LevelsAttemptsToCompleteChallenge();
  _eventsController->WinTurnChallenge();
  if (_uiController) _uiController->UpdateTurnNChallenge();
  if (_trackingController) _trackingController->TrackTurnEnd(turnDuration - remaining, attempts);
}

// The duel is ended and written at once; the reward that follows in the same step goes to the disk with it.
void DuelsFeature::LoseTurn() {
  if (!_eventsController) return;
  // Copied before EndEvent(), which raises the duel's index and sets the player's challenge index
  // to 0.
  DuelsTrackingController::FinishedDuel finished{Data().DuelEventIndex(), CurrentChallengeType(),
                                                 CurrentRewardType(), Data().PlayerChallengeIndex(),
                                                 _eventsController->ChallengeIndex()};
  std::optional<SaveGroup> ended(PersistenceDataSystem::SaveTogether());
  Data().EndEvent(_eventsController->EventInBetweenTime());
  ended.reset();
  if (_uiController) _uiController->RemoveDuelsButton();
  // After EndEvent() the turn flag names the winner, so it serves as the result here.
  if (_trackingController) _trackingController->TrackDuelEnd(finished, Data().IsPlayerTurn());
}

void DuelsFeature::AddRewardsToPlayerState(const RewardDefinition& reward) {
  // Relies on the duel having been ended: only then does the flag mean that the player has won.
  // LoseTurn() must therefore run before the reward is handed over.
  if (!Data().IsPlayerTurn()) return;
  ServiceLocator::GetService<RewardsSystem>()->AddReward(reward, DuelsTransaction());
}

void DuelsFeature::OnEmojiSent(const std::string& name) {
  if (_trackingController) _trackingController->TrackEmojiSent(name);
}

// A press on the button settles a decided turn just as the queue's command would; otherwise it
// opens the screen without a result.
void DuelsFeature::OnDuelsClicked() {
  bool won = false;
  bool lost = false;
  GetEventState(won, lost);
  if (won || lost) {
    FinishTurn(won, lost, nullptr);
  } else if (_uiController) {
    _uiController->ShowMainScreen(false, false, nullptr, nullptr, nullptr);
  }
}

bool DuelsFeature::IsChallengeComplete() const {
  ChallengeBase* challenge = _eventsController ? _eventsController->CurrentChallenge() : nullptr;
  return challenge && challenge->IsChallengeComplete();
}

// Works before the feature has been enabled too: it then loads a record of its own, with the
// default turn time, and keeps it so that later calls use the same one.
DuelsOpponentData& DuelsFeature::GetOpponentData() {
  if (_duelsOpponent) return _duelsOpponent->GetData();
  if (!_opponentData) {
    _opponentData = std::make_shared<DuelsOpponentData>(kDefaultTurnTime);
    ServiceLocator::GetService<PersistenceDataSystem>()->AddAndLoadData(_opponentData);
  }
  return *_opponentData;
}

// The opponent's record is saved apart from DuelsData, so it needs its own reset and its own save.
void DuelsFeature::ResetOpponentData() {
  DuelsOpponentData& opponent = GetOpponentData();
  opponent.Reset();
  opponent.SaveToFileLater();
}

void DuelsFeature::ResetTutorial() {
  const auto tutorials = ServiceLocator::GetService<TutorialSystem>();
  if (!tutorials) return;
  tutorials->RemoveTutorial(DuelsTutorialTrigger::DuelsTutorialId);
}

// Clears what lies outside DuelsData: the introduction's mark and the opponent's record.
void DuelsFeature::ResetData() {
  ResetTutorial();
  ResetOpponentData();
}

void DuelsFeature::ResetDataPrebuild() {
  Feature::ResetDataPrebuild();
  ResetOpponentData();
}

void DuelsFeature::DEBUG_CompleteChallenge() {
  if (_eventsController) _eventsController->DEBUG_CompleteChallenge();
}

void DuelsFeature::DEBUG_LoseTurn() {
  if (_eventsController) _eventsController->DEBUG_LoseTurn();
}

// True when the level just played moved the player's challenge forward: progress of 3 before it
// and 5 now gives true, 3 and 3 gives false.
bool DuelsFeature::CanGiveRewardWhenLevelUp() {
  if (!Available() || !GetData<DuelsData>() || !Data().IsEventHasStarted() || !Data().IsPlayerTurn())
    return false;
  // Reading the flag also clears it, so one played level is answered for once. The checks above
  // return earlier and leave it set.
  if (!std::exchange(_islevelPlayed, false) || !_eventsController) return false;
  return _eventsController->ChallengeProgressBeforeLevelStart() !=
         _eventsController->ChallengeCurrentProgress();
}

// Shows the gain of the last level, for instance from 3 to 5 out of 10. Without a challenge the
// picture is empty and the total is 1.
Task<> DuelsFeature::GiveRewardWhenLevelUp() {
  if (!_uiController || !_eventsController) co_return;
  ChallengeBase* challenge = _eventsController->CurrentChallenge();
  const Sprite goal = challenge ? challenge->GetGoalSprite() : Sprite();
  co_await _uiController->GiveRewardWhenLevelUpRoutine(
      goal, _eventsController->ChallengeProgressBeforeLevelStart(),
      _eventsController->ChallengeCurrentProgress(), _eventsController->ChallengeTotal());
}
