#pragma once

#include <memory>
#include <string>

#include "core/transactions/event_params.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/rewards/reward_definition.h"
#include "engine/base/subscription.h"
#include "features/duels/duels_data.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class ChallengesSystem;
class DuelsFeature;
class DuelsFeatureUiController;
class GameTrackingSystem;
class LocalNotificationsSystem;
class PersistenceDataSystem;
class RemoteSettingsSystem;
class SettingsData;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_Duels;
struct RCM_DuelsEvents;
struct RCM_DuelsRewards;
struct RCM_DuelsDifficulty;
struct RCM_DuelsLocalNotifications;
}  // namespace Halvex::Data::Remote::Config::Model

// The rules of the running duel: its settings, its opponent and the challenge of the current turn.
class DuelsEventsController {
 public:
  DuelsEventsController(DuelsData& data, ChallengesSystem& challenges,
                        const RemoteSettingsSystem& remoteSettings);

  // Turns won so far in the running duel, by both sides.
  int ChallengeIndex() const;
  int TurnDuration() const;
  int BonusTimeDuration() const;
  int EventInBetweenTime() const;
  IDuelsOpponent* DuelsOpponent() const { return _duelsOpponent; }
  std::string CurrentChallengeType() const;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsEvents* CurrentEventSettings() const {
    return _currentEventSettings;
  }
  const Halvex::Data::Remote::Config::Model::RCM_DuelsRewards* CurrentRewards() const {
    return _currentRewards;
  }
  DuelsChallengeData* GetDuelsChallengeData() const { return _duelsChangeData.get(); }
  ChallengeBase* CurrentChallenge() const { return _currentChallenge.get(); }
  int ChallengeProgressBeforeLevelStart() const { return _progressBeforeLevelStart; }
  void SetChallengeProgressBeforeLevelStart(int progress) { _progressBeforeLevelStart = progress; }
  int ChallengeCurrentProgress() const;
  int ChallengeTotal() const;

  void SetEventNRewards();
  const Halvex::Data::Remote::Config::Model::RCM_DuelsEvents* GetEvent(int index) const;
  void SetOpponent(IDuelsOpponent& opponent);
  void SetOpponentNChallenge(const std::string& playerAvatar);
  void UpdateChallenge();
  void SetDuelsChallengeData();
  void SetCurrentChallenge();
  void WinTurnChallenge();

  void DEBUG_PassTurnHours(int64_t seconds);
  void DEBUG_CompleteChallenge();
  void DEBUG_LoseTurn();

 private:
  int Goal() const;

  DuelsData& _data;
  ChallengesSystem& _challengesSystem;
  const Halvex::Data::Remote::Config::Model::RCM_Duels* _duelsSettings = nullptr;
  DuelsDifficultyController _duelsDifficultyController;
  IDuelsOpponent* _duelsOpponent = nullptr;  // The feature's, which outlives this controller.
  const Halvex::Data::Remote::Config::Model::RCM_DuelsEvents* _currentEventSettings = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsRewards* _currentRewards = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsDifficulty* _currentDifficulty = nullptr;
  std::shared_ptr<ChallengeBase> _currentChallenge;
  std::unique_ptr<DuelsChallengeData> _duelsChangeData;
  bool _duelUpdated = false;
  int _progressBeforeLevelStart = 0;
};

// Judges the turns whenever the home screen is idle: it opens the duels screen for a won or lost turn, and
// starts the next duel once the pause is over. It stays queued.
class DuelsCheckTurnsCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "DuelsCheckTurns";
  static constexpr int kPriority = 200;

  explicit DuelsCheckTurnsCommand(DuelsFeature& feature)
      : MainScreenCommand(kId, kPriority), _feature(feature) {}

  bool CanExecute() override;
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override;

  Ref<DuelsFeature> _feature;
  bool _turnWon = false;
  bool _turnLost = false;
  bool _startNewEvent = false;
};

// Puts the first duel's button on the home screen.
class DuelsTutorialCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "DuelsTutorial";

  explicit DuelsTutorialCommand(DuelsFeature& feature) : MainScreenCommand(kId, 1), _feature(feature) {}

  bool CanExecute() override;

 private:
  void OnExecute() override;

  Ref<DuelsFeature> _feature;
};

// Queues the first duel's command whenever the feature becomes available while the first duel is still to
// come, and marks the introduction done for a player who has already duelled.
class DuelsTutorialTrigger {
 public:
  static constexpr char DuelsTutorialId[] = "DuelsTutorial";

  explicit DuelsTutorialTrigger(DuelsFeature& feature);

 private:
  bool IsTutorialValid() const;

  Ref<DuelsFeature> _feature;
  Subscription _waitForCommandDisposable;
};

// Reminds the player of a running duel whenever the app leaves the screen.
class DuelsLocalNotificationController {
 public:
  DuelsLocalNotificationController(DuelsFeature& feature, const RemoteSettingsSystem& remoteSettings);
  void Deinit() { _disposables = {}; }
  int64_t GetTime(int64_t seconds) const;

 private:
  void OnCreateNotifications(Ref<LocalNotificationsSystem> notificationsSystem);

  Subscription _disposables;
  Ref<DuelsFeature> _duelsFeature;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsLocalNotifications* _duelStarted = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsLocalNotifications* _duelEnded = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsLocalNotifications* _hours3BeforeEnd = nullptr;
  const Halvex::Data::Remote::Config::Model::RCM_DuelsLocalNotifications* _hours1BeforeEnd = nullptr;
};

// The analytics events of a duel's life.
class DuelsTrackingController {
 public:
  // What "DuelEnd" reports, read before the duel's record is cleared.
  struct FinishedDuel {
    int duelId = 0;
    std::string challengeType;
    std::string rewardType;
    int playerTurns = 0;
    int totalTurns = 0;
  };

  explicit DuelsTrackingController(DuelsFeature& feature);

  void TrackDuelStart();
  void TrackTurnEnd(int timeSpentOnTurn, int levelsAttemptsToCompleteChallenge);
  void TrackDuelEnd(const FinishedDuel& duel, bool win);
  void TrackEmojiSent(const std::string& emojiIndex);

 private:
  // The status keys and those common to every duel event.
  EventParams AddDuelsParams(int duelId, const std::string& challengeType,
                             const std::string& rewardType) const;
  void Send(const std::string& name, const EventParams& parameters);

  Ref<GameTrackingSystem> _gameTrackingSystem;
  Ref<DuelsFeature> _duelsFeature;
};

namespace SRDebugerPanel {
// Moves the duel's time, completes or loses turns, and resets the duels.
class SRDebugFeatureDuels : public SRDebugFeature {
 public:
  explicit SRDebugFeatureDuels(DuelsFeature& feature);
  void Describe(DebugOptions& options) override;

 private:
  Ref<DuelsFeature> _duelsFeature;
  int _hours = 6;
  bool _debugLocalNotifications = false;
};
}  // namespace SRDebugerPanel

// What the debug tools can do to the duels.
class DuelsDebug : public FeatureDebug {
 public:
  explicit DuelsDebug(DuelsFeature& feature);

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  void PassTurnHours(int hours);
  void EndTimeBetweenDuels();
  void CompleteChallenge();
  void LoseTurn();
  void ResetDuelsData();
  void DebugLocalNotificationsEnabled(bool enabled);

 private:
  Ref<DuelsFeature> _duelsFeature;
};

// Duels against a simulated opponent: whoever holds the turn must complete a challenge before its time runs
// out; the side that lets it run out loses, and the winner takes a prize that grew with every turn.
class DuelsFeature : public Feature {
 public:
  static constexpr char DuelsCheckTurnsId[] = "DuelsCheckTurns";

  DuelsData& Data() const;
  bool Available() const { return IsAvailable().Value(); }
  bool FirsFlowCompleted() const;
  DuelsEventsController* EventsController() const { return _eventsController.get(); }
  DuelsFeatureUiController* UiController() const { return _uiController.get(); }
  DuelsTrackingController* TrackingController() const { return _trackingController.get(); }
  IDuelsOpponent* DuelsOpponent() const { return _duelsOpponent.get(); }
  std::string CurrentChallengeType() const;
  std::string CurrentRewardType() const;

  void GetEventState(bool& wonTurn, bool& lostTurn) const;
  // Opens the duels screen, whose clips apply the outcome. False when no screen could be shown.
  bool FinishTurn(bool turnWon, bool turnLost, Action onFinishTurn);
  void StartNewEvent();
  void CreateFirstDuel();
  // Shows the first duel's introduction as a tap on its button would; `started` follows the duel's start.
  // False when nothing could be shown.
  bool OpenFirstDuel(Action started);
  void StartDuelEvent() { Data().StartEvent(); }
  void SetOpponentNChallenge();
  void WinTurn();
  void LoseTurn();
  void AddRewardsToPlayerState(const RewardDefinition& reward);
  void OnEmojiSent(const std::string& name);
  void OnDuelsClicked();
  bool IsChallengeComplete() const;
  DuelsOpponentData& GetOpponentData();
  void ResetOpponentData();
  void ResetTutorial();
  void ResetData();
  void DEBUG_CompleteChallenge();
  void DEBUG_LoseTurn();

  bool CanGiveRewardWhenLevelUp() override;
  Task<> GiveRewardWhenLevelUp() override;
  void ResetDataPrebuild() override;

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void UpdateAvailability();
  void OnLevelStarted(bool isRetry);

  std::shared_ptr<DuelsFeatureUiController> _uiController;
  std::unique_ptr<DuelsEventsController> _eventsController;
  std::unique_ptr<DuelsLocalNotificationController> _duelsLNController;
  std::unique_ptr<DuelsTrackingController> _trackingController;
  std::unique_ptr<IDuelsOpponent> _duelsOpponent;
  std::shared_ptr<DuelsOpponentData> _opponentData;
  std::shared_ptr<DuelsCheckTurnsCommand> _checkTurnsCommand;
  std::unique_ptr<DuelsTutorialTrigger> _tutorialTrigger;
  bool _islevelPlayed = false;
};
