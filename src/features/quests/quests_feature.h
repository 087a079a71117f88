#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/rewards/reward_definition.h"
#include "engine/base/subscription.h"
#include "engine/render/sprite.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class ChallengeBase;
class ChallengesSystem;
class GameTrackingSystem;
class LocalNotificationsSystem;
class QuestData;
class QuestsData;
class QuestsFeature;
class QuestsUiController;
class RemoteSettingsSystem;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_Quests;
struct RCM_QuestsInfo;
struct RCM_QuestsLocalNotifications;
}  // namespace Halvex::Data::Remote::Config::Model

// The analytics events of the quests.
class QuestsTracking {
 public:
  QuestsTracking();

  void TrackQuestCompleted(const ChallengeBase& challenge, const std::string& questId);
  void TrackQuestRewardClaimed(const ChallengeBase& challenge, const std::string& questId);
  void TrackBonusRewardClaimed();
  void TrackBonusRewardMissed();

 private:
  void Send(const std::string& name, const ChallengeBase* challenge, const std::string& questId);

  Ref<GameTrackingSystem> _gameTrackingSystem;
};

// A running quest: its challenge, its reward and where it stands.
class QuestsChallengeWrapper {
 public:
  // The numbers are the order on the screen: completed quests first.
  enum class EQuestState { COMPLETED = 0, IN_PROGRESS = 1, CLAIMED = 2 };
  using ProgressCallback = std::function<void(ChallengeBase& challenge, const std::string& trackingId)>;

  QuestsChallengeWrapper(std::shared_ptr<ChallengeBase> challenge, RewardDefinition reward, int showOrder,
                         bool claimed, const std::string& iconName, std::string challengeTrackingID,
                         QuestData& data, float notificationThreshold, ProgressCallback onProgress,
                         QuestsTracking& questsTracking);
  ~QuestsChallengeWrapper();
  QuestsChallengeWrapper(const QuestsChallengeWrapper&) = delete;
  QuestsChallengeWrapper& operator=(const QuestsChallengeWrapper&) = delete;

  ChallengeBase& Challenge() const { return *_challenge; }
  const std::shared_ptr<ChallengeBase>& ChallengePtr() const { return _challenge; }
  const RewardDefinition& GetRewardDefinition() const { return _rewardDefinition; }
  EQuestState State() const { return _state; }
  int ShowOrder() const { return _showOrder; }
  const Sprite& Icon() const { return _icon; }
  const std::string& TrackingId() const { return _challengeTrackingID; }

  void OnCompletion();
  // Announces a step from the threshold on, up to and including the one that completes the quest.
  void OnProgress();
  // Marks the quest claimed and saves it; the caller grants the reward.
  void OnClaim();
  // Lets go of the challenge, which goes on counting for the challenges service alone.
  void DeInit();

 private:
  std::shared_ptr<ChallengeBase> _challenge;
  RewardDefinition _rewardDefinition;
  EQuestState _state = EQuestState::IN_PROGRESS;
  int _showOrder = 0;
  Sprite _icon;
  QuestData* _data;  // In the feature's save record, which outlives the wrapper.
  ProgressCallback _onProgress;
  float _notificationThreshold = 0;
  QuestsTracking* _questsTracking;  // The feature's, which outlives the wrapper.
  std::string _challengeTrackingID;
};

// Shows the tooltip of the quest that has just advanced. It stays queued for the whole event.
class QuestsMainScreenCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "QuestsMain";

  QuestsMainScreenCommand(std::weak_ptr<QuestsUiController> uiController, int priority);

  bool CanExecute() override { return _lastQuestCompletedID >= 0; }
  bool ShouldDestroyAfterExecution() override { return false; }
  void NotifyQuestProgression(int id);

 private:
  void OnExecute() override;

  std::weak_ptr<QuestsUiController> _uiController;
  int _lastQuestCompletedID = -1;  // -1 while there is nothing to announce.
};

// Schedules the reminders before the event's end, whenever the app leaves the screen.
class QuestsLocalNotificationContoller {
 public:
  QuestsLocalNotificationContoller(QuestsFeature& feature, const RemoteSettingsSystem& remoteSettings);
  void Deinit() { _disposable = {}; }
  void CreateOneDayNotification(int64_t delaySeconds);
  void CreateThreeDayNotification(int64_t delaySeconds);

 private:
  void OnCreateNotifications(Ref<LocalNotificationsSystem> system);
  void Schedule(const Halvex::Data::Remote::Config::Model::RCM_QuestsLocalNotifications* record,
                int64_t delaySeconds);

  Subscription _disposable;
  Ref<LocalNotificationsSystem> _localNotificationsSystem;
  Ref<QuestsFeature> _feature;
  const Halvex::Data::Remote::Config::Model::RCM_QuestsLocalNotifications* _days1BeforeEnd = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_QuestsLocalNotifications* _days3BeforeEnd = nullptr;
};

class QuestsDebug;

namespace SRDebugerPanel {
class SRDebugQuests : public SRDebugFeature {
 public:
  explicit SRDebugQuests(Feature& feature) : SRDebugFeature(feature) {}

  int QuestIndex = 0;
  int AdvanceAmount = 0;

 protected:
  std::string Category() const override { return "Quests"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  QuestsDebug& Debug() const { return Companion<QuestsDebug>(); }
};
}  // namespace SRDebugerPanel

// What the debug tools can do to the quests.
class QuestsDebug : public FeatureDebug {
 public:
  explicit QuestsDebug(QuestsFeature& feature);

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  void CompleteQuest(int index);
  void AdvanceInQuest(int index, int amount);
  void CompleteAllQuests();
  void Expire();
  void Create1DayLeftNotif();
  void Create3DayLeftNotif();

 private:
  Ref<QuestsFeature> _feature;
};

// A timed set of goals, once per saved game: each quest's reward is claimed on the quests screen, and a final
// chest once every quest is done.
class QuestsFeature : public Feature {
 public:
  using Quest = std::shared_ptr<QuestsChallengeWrapper>;
  using Quests = std::vector<Quest>;
  static constexpr int kCommandPriority = 2;

  QuestsData& Data() const;
  bool Available() const { return IsAvailable().Value(); }
  const Quests& CurrentQuests() const { return _currentQuests; }
  const std::shared_ptr<ChallengeBase>& ChallengeAboutToComplete() const { return _challengeAboutToComplete; }
  QuestsUiController* UiController() const { return _uiController.get(); }
  QuestsLocalNotificationContoller* NotificationController() const {
    return _questsLocalNotificationContoller.get();
  }

  // Grants the reward, then flies it to its counter.
  void AddAnimatedRewards(const RewardDefinition& reward);
  // Grants the final chest and opens it. The screen decides when it may be claimed.
  void AddFinalChestRewards();
  const std::vector<RewardDefinition>& GetFinalReward() const { return _finalRewards; }
  void NotifyChallengeProgression(ChallengeBase& challenge, const std::string& challengeTrackingID);
  void OnTooltipShown() { _challengeAboutToComplete = nullptr; }
  // Completed, in progress, claimed; then by their order of show.
  Quests GetQuestsOrdered() const;
  bool IsFreshStart() const;

  void DEBUG_CompleteQuest(int index);
  void DEBUG_AdvanceInQuest(int index, int amount);
  void DEBUG_CompleteAllQuests();
  void DEBUG_CreateNotificationForOneDay();
  void DEBUG_CreateNotificationForThreeDay();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  Quest MakeQuest(std::shared_ptr<ChallengeBase> challenge,
                  const Halvex::Data::Remote::Config::Model::RCM_QuestsInfo& entry, bool claimed,
                  bool petsSkin, QuestData& quest);
  // The quest at that place of the ordered list, if it is in progress.
  Quest InProgressAt(int index) const;

  const Halvex::Data::Remote::Config::Model::RCM_Quests* _settings = nullptr;
  std::unique_ptr<QuestsTracking> _tracking;
  std::shared_ptr<QuestsUiController> _uiController;
  Quests _currentQuests;
  std::unique_ptr<QuestsLocalNotificationContoller> _questsLocalNotificationContoller;
  std::shared_ptr<ChallengeBase> _challengeAboutToComplete;
  std::vector<RewardDefinition> _finalRewards;
  std::shared_ptr<QuestsMainScreenCommand> _mainCommand;
};
