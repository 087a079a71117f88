#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "economy/rewards/reward_definition.h"
#include "features/sheets/feature_records.h"
#include "features/weekly_race/weekly_race_data.h"
#include "level/sequences/sequence_action.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class NakamaServerSystem;
namespace Halvex::Nakama::Server {
class WeeklyRaceService;
}  // namespace Halvex::Nakama::Server

namespace _Game::Features::WeeklyRace {

class WeeklyRaceFeature;

// The race's analytics events.
class WeeklyRaceTracking {
 public:
  explicit WeeklyRaceTracking(WeeklyRaceFeature& feature) : _weeklyRaceFeature(feature) {}

  void TrackStarContestStart();
  // Read before the race is ended on the server.
  void TrackStarContestEnd();
  void StarContestWinStreakRewardClaimed();

 private:
  WeeklyRaceFeature& _weeklyRaceFeature;
};

// A star race against a group that the server matches and ranks. Every star becomes race points; the server
// answers with the group, the player's place and the rewards. The feature keeps the last answer, decides
// which screen is due, pays the rewards once a race is over and ends it on the server.
class WeeklyRaceFeature : public Feature {
 public:
  using Status = Nakama::ApiScheduledRaceStatus;
  using RaceRewardsMap = std::map<int, std::vector<RewardDefinition>>;

  static constexpr char kButtonTemplate[] = "WeeklyRaceEventButton";
  // Rows kept on each side of the player for the next leaderboard's replay.
  static constexpr int kSnapshotSizeToSave = 10;
  static constexpr double kSyncInterval = 180;
  static constexpr double kRetryInterval = 3;

  WeeklyRaceFeature();
  ~WeeklyRaceFeature() override;

  const std::optional<Nakama::ApiScheduledRaceData>& LastSyncedState() const { return _lastSyncedState; }
  const RaceRewardsMap& RaceRewards() const { return _raceRewards; }
  int64_t RoundFinishTimestamp() const { return _roundFinishTimestamp; }
  bool IsEventTimedOut() const;
  bool IsStartDelayTimedOut() const;
  bool IsStartScreenPendingToBePresented() const;
  bool IsEndScreenPendingToBePresented() const;
  std::shared_ptr<LeaderboardSnapshot> LastPresentedSnapshot() const {
    return Data().LastPresentedSnapshot();
  }
  int64_t EventDelayedStartTime() const { return Data().EventExpectedStartTime(); }
  const Halvex::Data::Remote::Config::Model::RCM_WeeklyRace& Settings() const { return _remoteSetting; }
  WeeklyRaceData& Data() const { return *GetData<WeeklyRaceData>(); }
  // The session's user, empty before the first login.
  std::string PlayerUserId() const;

  // One sync; true when the server called the local state valid.
  Task<bool> SyncState(bool updatePoints);
  void ApplyEarnedPoints(int starsCount, TransactionInfo transactionInfo);
  Task<> SyncEarnedPoints(int starsCount, TransactionInfo transactionInfo);
  void TryAddPoints(int starsCount);
  void UpdateState();
  void UpdateRaceStatusWithCurrent();
  void ClaimRewards();
  Task<> EndRace();
  void UpdateButtonOnEventsScreen();
  void OnButtonOnEventsScreenClicked();
  TransactionInfo GetTransactionInfo(bool winStreak) const;

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  enum class Wait { StartDelay, RoundEnd };

  bool IsLocalStateHasToBeUpdated() const;
  void ScheduleSyncUntilValidState(Wait wait);
  Task<> SyncUntilValidState(Wait wait);
  bool WaitIsOver(Wait wait) const;
  void ScheduleUpdateOnEventEnd();
  void SetUpFeatureSync();
  void SetupSyncOnLogin();
  Task<> InjectActionsToTheSequences();
  void RemoveActionsFromTheSequences();
  Task<> RetryEndRace();

  ::NakamaServerSystem* _nakamaServer = nullptr;
  Halvex::Nakama::Server::WeeklyRaceService* _weeklyRaceNakamaService = nullptr;
  std::optional<Nakama::ApiScheduledRaceData> _lastSyncedState;
  int64_t _roundFinishTimestamp = 0;
  std::unique_ptr<WeeklyRaceTracking> _weeklyRaceTracking;
  Halvex::Data::Remote::Config::Model::RCM_WeeklyRace _remoteSetting;
  RaceRewardsMap _raceRewards;
  // One wait of each kind at a time serves every answer that asks for it.
  std::map<Wait, TaskHandle> _pendingWaits;
  bool _endingRace = false;
};

// Decides which race screen the player sees: the start screen (after a name, when there is none), the end
// screen (after paying and ending the race) or the leaderboard; at most one, and done when it closes.
class WeeklyRaceStatusUpdateAction : public Src::Flow::SequenceAction {
 public:
  explicit WeeklyRaceStatusUpdateAction(int priority = DefaultPriority) : SequenceAction(priority) {}
  WeeklyRaceStatusUpdateAction(bool showStartScreenEvenIfAlreadyPresented, bool showStartScreenOnly,
                               int priority)
      : SequenceAction(priority),
        _showStartScreenEvenIfAlreadyPresented(showStartScreenEvenIfAlreadyPresented),
        _showStartScreenOnly(showStartScreenOnly) {}

  Task<> Execute() override;

  static Task<> PresentUserInfoScreen();
  static Task<> PresentStartScreen(Ref<WeeklyRaceFeature> feature);
  static Task<> PresentFinishScreen(Nakama::ApiScheduledRaceData state,
                                    WeeklyRaceFeature::RaceRewardsMap rewards);
  static Task<> PresentLeaderboardScreen(Ref<WeeklyRaceFeature> feature);

 private:
  bool _showStartScreenEvenIfAlreadyPresented = false;
  bool _showStartScreenOnly = false;
};

// What the debug tools can do to the race.
class WeeklyRaceFeatureDebug : public FeatureDebug {
 public:
  static constexpr char WEEKLY_RACE[] = "WeeklyRace";

  explicit WeeklyRaceFeatureDebug(WeeklyRaceFeature& feature)
      : FeatureDebug(feature), _weeklyRaceFeature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  // The race as the player sees it now, to the player's folder, for OpenLeaderboardWithTestData.
  void SaveCurrentStateForDebug(int number);
  // The leaderboard of the race saved under that number; nothing when it is not there.
  void OpenLeaderboardWithTestData(int number);
  void OpenStartScreen();
  void OpenEndScreenDebug();
  // The leaderboard of a shipped race, whose replay shows every kind of row movement.
  void OpenLeaderboardDebug();
  void ForceEndRace();
  void ShowCurrentFlowScreen();

  // Assets: a race as the server sends it, and the window that the player last saw of it.
  std::string debugState = "tuning/WeeklyRaceDebugState.json";
  std::string debugSnapshot = "tuning/WeeklyRaceDebugSnapshot.json";

 private:
  Task<> ShowCurrentFlow();
  static void OpenLeaderboard(std::optional<std::string> stateText, std::optional<std::string> snapshotText);

  Ref<WeeklyRaceFeature> _weeklyRaceFeature;
};

// The race's operations on the debug panel: the end of the race and the flow under "WeeklyRace", the
// screens under the panel's default category. It has no switch of its own.
class SRDebugWeeklyRace : public SRDebugerPanel::SRDebugFeature {
 public:
  explicit SRDebugWeeklyRace(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return WeeklyRaceFeatureDebug::WEEKLY_RACE; }
  bool HasEnabledOption() const override { return false; }
  void DescribeFeature(DebugOptions& options) override {
    options.Button("ForceEndRace", [this] { Debug().ForceEndRace(); });
    options.Button("ShowCurrentFlowScreen", [this] { Debug().ShowCurrentFlowScreen(); });
    options.Category("Default");
    options.Button("OpenStartScreen", [this] { Debug().OpenStartScreen(); });
    options.Button("OpenLeaderboardDebug", [this] { Debug().OpenLeaderboardDebug(); });
    options.Button("OpenEndScreenDebug", [this] { Debug().OpenEndScreenDebug(); });
  }

 private:
  WeeklyRaceFeatureDebug& Debug() const { return Companion<WeeklyRaceFeatureDebug>(); }
};

}  // namespace _Game::Features::WeeklyRace

using _Game::Features::WeeklyRace::WeeklyRaceFeature;
