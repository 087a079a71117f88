/*
 * Runs the quest event from start to claim. Enable starts it on a fresh save or rebuilds its
 * quests from the saved records, then sets up the screens' controller, the reminders and the
 * main-screen command. A challenge's progress passes through its wrapper to
 * NotifyChallengeProgression, which keeps the challenge for the tooltip and arms the command; the
 * command later asks the tooltip to show it. Wrappers point at the tracking object and the save
 * records without owning them, so both must outlive the quests. Disable cuts these links again.
 */
#include "features/quests/quests_feature.h"

#include <algorithm>

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "economy/rewards/rewards_system.h"
#include "engine/ui/localization.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_screens.h"
#include "features/sheets/feature_records.h"
#include "live/features_system.h"
#include "online/notifications/local_notifications_system.h"
#include "online/tracking/game_tracking_system.h"

namespace rcm = Halvex::Data::Remote::Config::Model;
using Orvalis::ServiceLocator;
using EQuestState = QuestsChallengeWrapper::EQuestState;

namespace {

// A reminder that the debug page asks for comes this soon.
constexpr int64_t kDebugNotificationDelay = 60;

// Quest rewards and the final chest are both granted under this one description, so the
// transactions carry the same location and placement.
TransactionInfo QuestsTransaction() {
  return {TransactionLocation::Quests, Tracking::TransactionPlacement::quests,
          Tracking::TransactionSubPlacement::from_events};
}

}  // namespace

// Tracking

QuestsTracking::QuestsTracking() : _gameTrackingSystem(ServiceLocator::GetService<GameTrackingSystem>()) {}

// The wrapper passes its tracking id here, which MakeQuest takes from challengeType->id. It is not
// the sheet entry's id that the save record keeps.
void QuestsTracking::TrackQuestCompleted(const ChallengeBase& challenge, const std::string& questId) {
  Send("QuestCompleted", &challenge, questId);
}

void QuestsTracking::TrackQuestRewardClaimed(const ChallengeBase& challenge, const std::string& questId) {
  Send("QuestRewardClaimed", &challenge, questId);
}

// No single quest stands behind the chest's events: the null challenge makes Send leave out
// QuestType and QuestId.
void QuestsTracking::TrackBonusRewardClaimed() { Send("BonusRewardClaimed", nullptr, ""); }

void QuestsTracking::TrackBonusRewardMissed() { Send("BonusRewardMissed", nullptr, ""); }

void QuestsTracking::Send(const std::string& name, const ChallengeBase* challenge,
                          const std::string& questId) {
  // Without the tracking service the event is dropped and the quests carry on.
  if (!_gameTrackingSystem) return;
  EventParams parameters = _gameTrackingSystem->GetStatusParams();
  if (challenge) {
    parameters.Set("QuestType", challenge->Data().Type());
    parameters.Set("QuestId", questId);
  }
  _gameTrackingSystem->TrackEvent(name, parameters);
}

// A running quest

QuestsChallengeWrapper::QuestsChallengeWrapper(std::shared_ptr<ChallengeBase> challenge,
                                               RewardDefinition reward, int showOrder, bool claimed,
                                               const std::string& iconName, std::string challengeTrackingID,
                                               QuestData& data, float notificationThreshold,
                                               ProgressCallback onProgress, QuestsTracking& questsTracking)
    : _challenge(std::move(challenge)),
      _rewardDefinition(reward),
      _showOrder(showOrder),
      _icon(Sprite::Find(iconName)),
      _data(&data),
      _onProgress(std::move(onProgress)),
      _notificationThreshold(notificationThreshold),
      _questsTracking(&questsTracking),
      _challengeTrackingID(std::move(challengeTrackingID)) {
  // The saved claim is tested first, because the challenge can tell whether it is complete but not
  // whether the reward was taken. Callbacks are set only on a quest still running, so one that was
  // already finished announces nothing.
  if (claimed) {
    _state = EQuestState::CLAIMED;
  } else if (_challenge->IsChallengeComplete()) {
    _state = EQuestState::COMPLETED;
  } else {
    // Both lambdas hold a bare this, which is why the class cannot be copied and its destructor
    // clears them through DeInit.
    _challenge->SetActionOnComplete([this] { OnCompletion(); });
    _challenge->SetActionOnProgess([this] { OnProgress(); });
  }
}

QuestsChallengeWrapper::~QuestsChallengeWrapper() { DeInit(); }

// Completion is not written to the quest's record, which has no field for it: in the next session
// the constructor works it out again from the challenge.
void QuestsChallengeWrapper::OnCompletion() { _state = EQuestState::COMPLETED; }

// The progress callback runs before the completion one, so the step that completes the quest still finds it
// in progress, however far past the goal that step went.
void QuestsChallengeWrapper::OnProgress() {
  const float progress = _challenge->GetProgressionNormalized(0);
  // With a threshold of 0.5, a step to 0.4 is silent and steps to 0.6 or 1.0 are announced. A jump
  // from 0.9 to 1.2 is announced as well, as the state is still IN_PROGRESS; a later step to 1.3
  // finds COMPLETED and stays silent.
  const bool firstToReachGoal = progress > 1 && _state == EQuestState::IN_PROGRESS;
  if (progress >= _notificationThreshold && (progress <= 1 || firstToReachGoal))
    CallIfSet(_onProgress, *_challenge, _challengeTrackingID);
}

// The quest must be complete by now; the slot shows its claim button only in that case. SetClaimed
// comes last and marks the save record dirty through the callback that QuestsData gave it.
void QuestsChallengeWrapper::OnClaim() {
  _state = EQuestState::CLAIMED;
  _questsTracking->TrackQuestRewardClaimed(*_challenge, _challengeTrackingID);
  _data->SetClaimed();
}

// The challenge outlives its quest in the challenges service, which goes on counting it: it must not call
// back into a quest that is gone.
void QuestsChallengeWrapper::DeInit() {
  // The pointer itself is kept after the callbacks are cleared, so a slot or tile that still holds
  // this quest can go on reading its challenge.
  if (!_challenge) return;
  _challenge->SetActionOnComplete(nullptr);
  _challenge->SetActionOnProgess(nullptr);
}

// The command

QuestsMainScreenCommand::QuestsMainScreenCommand(std::weak_ptr<QuestsUiController> uiController, int priority)
    : MainScreenCommand(kId, priority), _uiController(std::move(uiController)) {}

// An id of 0 or more makes CanExecute true. The value serves no other purpose, so several steps
// before the command runs merge into one announcement.
void QuestsMainScreenCommand::NotifyQuestProgression(int id) { _lastQuestCompletedID = id; }

// Finishes at once on every path: the main screen's queue waits for it, and every later popup with it.
void QuestsMainScreenCommand::OnExecute() {
  BreadcrumbsLogger::Log("[QuestsMainScreenCommand] OnExecute");
  // The controller may be gone already, or may not have attached its tooltip yet. Nothing is shown
  // then, but the command still finishes.
  if (const auto controller = _uiController.lock(); controller && controller->Tooltip())
    controller->Tooltip()->ForceShowTooltip();
  // CanExecute would otherwise stay true, and the command, which remains queued after running,
  // could run again without new progress.
  _lastQuestCompletedID = -1;
  Finish();
}

// Reminders

QuestsLocalNotificationContoller::QuestsLocalNotificationContoller(QuestsFeature& feature,
                                                                   const RemoteSettingsSystem& remoteSettings)
    : _feature(feature),
      _days1BeforeEnd(remoteSettings.GetConfigModel<rcm::RCM_QuestsLocalNotifications>("1dayBeforeEnd")),
      _days3BeforeEnd(remoteSettings.GetConfigModel<rcm::RCM_QuestsLocalNotifications>("3dayBeforeEnd")) {
  // The handler captures this, so the subscription is kept in a member that Deinit can let go of.
  _disposable = LocalNotificationsSystem::OnCreateNotifications().Subscribe(
      [this](Ref<LocalNotificationsSystem> system) { OnCreateNotifications(system); });
}

void QuestsLocalNotificationContoller::OnCreateNotifications(Ref<LocalNotificationsSystem> system) {
  // Kept for later use: a debug request made after this goes through the same system, while one
  // made before makes Schedule look the service up.
  _localNotificationsSystem = system;
  if (!_feature || !_feature->Available()) return;
  const int64_t remaining = _feature->Data().GetRemainingTime();
  for (const auto* record : {_days1BeforeEnd, _days3BeforeEnd}) {
    // The delay runs from now to the reminder's moment. With 100000 seconds left and a record time
    // of 86400 it is 13600; with 80000 left that moment has passed and the reminder is skipped.
    // The strict test also skips a delay of exactly 0.
    if (record && remaining > record->time) Schedule(record, remaining - record->time);
  }
}

// Takes the delay as given and does not compare it with the time left, so a reminder can be tried
// out at any point of the event.
void QuestsLocalNotificationContoller::CreateOneDayNotification(int64_t delaySeconds) {
  Schedule(_days1BeforeEnd, delaySeconds);
}

void QuestsLocalNotificationContoller::CreateThreeDayNotification(int64_t delaySeconds) {
  Schedule(_days3BeforeEnd, delaySeconds);
}

void QuestsLocalNotificationContoller::Schedule(const rcm::RCM_QuestsLocalNotifications* record,
                                                int64_t delaySeconds) {
  if (!record) return;
  if (!_localNotificationsSystem)
    _localNotificationsSystem = ServiceLocator::GetService<LocalNotificationsSystem>();
  // The record's type is the key of the text to translate, and its id goes along to identify the
  // notification.
  if (_localNotificationsSystem)
    _localNotificationsSystem->CreateNotification(localization::Translate(record->type), delaySeconds,
                                                  record->id);
}

// Debug

QuestsDebug::QuestsDebug(QuestsFeature& feature) : FeatureDebug(feature), _feature(feature) {}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> QuestsDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugQuests>(GetFeature());
}

void SRDebugerPanel::SRDebugQuests::DescribeFeature(DebugOptions& options) {
  // Index and amount live in the panel and are read when the button is pressed. The index is a
  // place in the ordered list, so it can mean another quest after one has been completed.
  options.Whole(
      "QuestIndex", [this] { return QuestIndex; }, [this](int64_t index) { QuestIndex = int(index); },
      {{0, 100}});
  options.Whole(
      "AdvanceAmount", [this] { return AdvanceAmount; },
      [this](int64_t amount) { AdvanceAmount = int(amount); }, {{0, 1'000'000}});
  options.Button("CompleteAllQuests", [this] { Debug().CompleteAllQuests(); });
  options.Button("Expire", [this] { Debug().Expire(); });
  options.Button("Create1DayLeftNotif", [this] { Debug().Create1DayLeftNotif(); });
  options.Button("Create3DayLeftNotif", [this] { Debug().Create3DayLeftNotif(); });
  options.Button("AdvanceInQuestUsingIndexAndAmount",
                 [this] { Debug().AdvanceInQuest(QuestIndex, AdvanceAmount); });
}

void QuestsDebug::CompleteQuest(int index) { _feature->DEBUG_CompleteQuest(index); }
void QuestsDebug::AdvanceInQuest(int index, int amount) { _feature->DEBUG_AdvanceInQuest(index, amount); }
void QuestsDebug::CompleteAllQuests() { _feature->DEBUG_CompleteAllQuests(); }
// Zero lies far behind the clock, so Expired turns true. As it differs from -1, the event does not
// look like a fresh start at the next Enable.
void QuestsDebug::Expire() { _feature->Data().SetExpiracyTime(0); }
void QuestsDebug::Create1DayLeftNotif() { _feature->DEBUG_CreateNotificationForOneDay(); }
void QuestsDebug::Create3DayLeftNotif() { _feature->DEBUG_CreateNotificationForThreeDay(); }

// The feature

QuestsData& QuestsFeature::Data() const { return *GetData<QuestsData>(); }

std::shared_ptr<JsonComposedPersistentData> QuestsFeature::CreateData() {
  return std::make_shared<QuestsData>();
}

std::shared_ptr<FeatureDebug> QuestsFeature::CreateDebug() { return std::make_shared<QuestsDebug>(*this); }

void QuestsFeature::Enable() {
  const auto& remote = *ServiceLocator::GetService<RemoteSettingsSystem>();
  _settings = remote.GetConfigModel<rcm::RCM_Quests>();
  _tracking = std::make_unique<QuestsTracking>();
  // Only a first answer: it is taken back below if the sheet has no settings record.
  _available.SetValue(IsEnabled());
  const bool petsSkin =
      ServiceLocator::GetService<FeaturesSystem>()->IsFeatureConfigToBeEnabled("PetsFeature");
  // Cleared ahead of the early return, so an Enable without settings leaves no quests of an
  // earlier run behind.
  _currentQuests.clear();
  if (!_settings) {
    FDebug::debug::LogError("QuestsFeature: the Quests sheet has no default record",
                            FDebug::debug::Color::red);
    _available.SetValue(false);
    return;
  }

  auto& challenges = *ServiceLocator::GetService<ChallengesSystem>();
  if (IsFreshStart()) {
    Data().OnQuestsStart(_settings->expiracyTime);
    for (const rcm::RCM_QuestsInfo* entry : _settings->quests) {
      // An entry needs its challenge type twice: here to create the challenge, and in MakeQuest
      // for the tracking id.
      if (!entry || !entry->challengeType) continue;
      std::shared_ptr<ChallengeBase> challenge = challenges.CreateChallenge(*entry->challengeType);
      if (!challenge) continue;
      // The two ids are the keys to the next session: the first finds the challenge in its
      // service, the second the entry in the sheet.
      QuestData& quest = Data().AddQuest(challenge->ChallengeID(), entry->id);
      _currentQuests.push_back(MakeQuest(std::move(challenge), *entry, false, petsSkin, quest));
    }
  } else {
    // A quest whose challenge or sheet entry can no longer be found is left out of the running
    // list, and so out of the total to be done. Its saved record stays.
    for (const auto& quest : Data().GetQuests()) {
      std::shared_ptr<ChallengeBase> challenge = challenges.GetChallengeByID(quest->ChallengeID());
      if (!challenge) continue;
      const auto entry = std::ranges::find_if(_settings->quests, [&](const rcm::RCM_QuestsInfo* info) {
        return info && info->id == quest->QuestID();
      });
      if (entry == _settings->quests.end()) continue;
      _currentQuests.push_back(MakeQuest(std::move(challenge), **entry, quest->Claimed(), petsSkin, *quest));
    }
  }

  _uiController = std::make_shared<QuestsUiController>(*this, *_tracking);
  _questsLocalNotificationContoller = std::make_unique<QuestsLocalNotificationContoller>(*this, remote);
  // Emptied first, or enabling the feature a second time would double the contents of the chest.
  _finalRewards.clear();
  if (_settings->finalReward) {
    for (const rcm::RCM_Reward* reward : _settings->finalReward->reward) {
      if (reward) _finalRewards.emplace_back(*reward);
    }
  }
  // The command receives the controller as a weak pointer, so a command waiting in the queue does
  // not keep the controller alive.
  _mainCommand = std::make_shared<QuestsMainScreenCommand>(_uiController, kCommandPriority);
  MainScreenCommandQueue::Main().AddCommand(_mainCommand);
}

QuestsFeature::Quest QuestsFeature::MakeQuest(std::shared_ptr<ChallengeBase> challenge,
                                              const rcm::RCM_QuestsInfo& entry, bool claimed, bool petsSkin,
                                              QuestData& quest) {
  // An entry without a reward still makes a quest, with a default RewardDefinition in its place.
  const RewardDefinition reward = entry.reward ? RewardDefinition(*entry.reward) : RewardDefinition();
  const std::string& icon = petsSkin ? entry.petsIconName : entry.iconName;
  return std::make_shared<QuestsChallengeWrapper>(
      std::move(challenge), reward, entry.showOrder, claimed, icon, entry.challengeType->id, quest,
      entry.notificationThreshold,
      [this](ChallengeBase& challenge, const std::string& trackingId) {
        NotifyChallengeProgression(challenge, trackingId);
      },
      *_tracking);
}

void QuestsFeature::Disable() {
  if (_uiController) _uiController->DeInit();
  _uiController = nullptr;
  if (_questsLocalNotificationContoller) _questsLocalNotificationContoller->Deinit();
  _questsLocalNotificationContoller = nullptr;
  // Clearing the list need not destroy the quests, since slots and the events tile share them.
  // DeInit is therefore called by hand, so that no challenge calls through a leftover wrapper into
  // the disabled feature.
  for (const Quest& quest : _currentQuests) quest->DeInit();
  _currentQuests.clear();
  _challengeAboutToComplete = nullptr;
  // The command never leaves the queue by itself, as ShouldDestroyAfterExecution returns false.
  if (_mainCommand) MainScreenCommandQueue::Main().RemoveCommand(_mainCommand);
  _mainCommand = nullptr;
}

void QuestsFeature::AddAnimatedRewards(const RewardDefinition& reward) {
  ServiceLocator::GetService<RewardsSystem>()->AddReward(reward, QuestsTransaction());
  // The reward is already granted at this point: without a controller or an open quests screen
  // only the flight is missing.
  if (_uiController) _uiController->AnimateRewards({reward}, nullptr);
}

void QuestsFeature::AddFinalChestRewards() {
  // The group lasts until the method returns, so the claim mark and the rewards are saved
  // together. Saved apart, one could be kept without the other.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  Data().OnFinalRewardClaimed();
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(_finalRewards, QuestsTransaction());
  if (_uiController) _uiController->AnimateFinalChestRewards(_finalRewards);
  _tracking->TrackBonusRewardClaimed();
}

void QuestsFeature::NotifyChallengeProgression(ChallengeBase& challenge,
                                               const std::string& challengeTrackingID) {
  // The callback brings only a reference, so the quest is looked up by the challenge's address to
  // get at the shared pointer. Without a match the pending challenge becomes null, and the tooltip
  // keeps the one it had.
  const auto live = std::ranges::find_if(
      _currentQuests, [&](const Quest& quest) { return &quest->Challenge() == &challenge; });
  _challengeAboutToComplete = live != _currentQuests.end() ? (*live)->ChallengePtr() : nullptr;
  if (_mainCommand) _mainCommand->NotifyQuestProgression(challenge.ChallengeID());
  if (challenge.IsChallengeComplete()) _tracking->TrackQuestCompleted(challenge, challengeTrackingID);
}

// Sorts a copy, so _currentQuests keeps its own order, and the stable sort keeps that order among
// equals. A completed quest with show order 3 comes before a running one with 1, and a claimed one
// with 0 comes last.
QuestsFeature::Quests QuestsFeature::GetQuestsOrdered() const {
  Quests ordered = _currentQuests;
  std::ranges::stable_sort(ordered, [](const Quest& a, const Quest& b) {
    if (a->State() != b->State()) return int(a->State()) < int(b->State());
    return a->ShowOrder() < b->ShowOrder();
  });
  return ordered;
}

// Both must hold. A started event keeps its end time even after it has expired, so the same save
// does not start it a second time unless the record is reset.
bool QuestsFeature::IsFreshStart() const { return Data().ExpiracyTime() == -1 && Data().GetQuests().empty(); }

// Completing a quest moves it. If three quests run and the one at 1 is completed, it goes to 0 and
// the former 0 moves to 1; asking for 0 then gives null.
QuestsFeature::Quest QuestsFeature::InProgressAt(int index) const {
  const Quests ordered = GetQuestsOrdered();
  if (index < 0 || index >= std::ssize(ordered)) return nullptr;
  return ordered[index]->State() == EQuestState::IN_PROGRESS ? ordered[index] : nullptr;
}

void QuestsFeature::DEBUG_CompleteQuest(int index) {
  if (const Quest quest = InProgressAt(index)) quest->Challenge().ForceComplete();
}

void QuestsFeature::DEBUG_AdvanceInQuest(int index, int amount) {
  // The panel's amount starts at 0, so its button does nothing until an amount has been entered.
  if (amount <= 0) return;
  if (const Quest quest = InProgressAt(index)) quest->Challenge().DEBUG_Progress(amount);
}

void QuestsFeature::DEBUG_CompleteAllQuests() {
  // Completing a challenge may call back into NotifyChallengeProgression, which searches
  // _currentQuests but does not change it, so the loop's iterators stay valid.
  for (const Quest& quest : _currentQuests) quest->Challenge().ForceComplete();
}

void QuestsFeature::DEBUG_CreateNotificationForOneDay() {
  if (_questsLocalNotificationContoller)
    _questsLocalNotificationContoller->CreateOneDayNotification(kDebugNotificationDelay);
}

void QuestsFeature::DEBUG_CreateNotificationForThreeDay() {
  if (_questsLocalNotificationContoller)
    _questsLocalNotificationContoller->CreateThreeDayNotification(kDebugNotificationDelay);
}
