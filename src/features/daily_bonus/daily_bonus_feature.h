#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/main_screen/main_screen_command_queue.h"
#include "features/daily_bonus/daily_bonus_settings.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class DailyBonusButton;
class PlayerStateSyncService;
namespace Halvex::Nakama::Server {
class StorableObjectHandler;
}
class DailyBonusTooltipComponent;
class LocalNotificationsSystem;
namespace UiPackage {
class UiScreen;
}

// One set of rewards for every day of the game clock. The day counter goes on by one with each claim, so a
// missed day loses nothing; after a claim the bonus waits for the next day.
class DailyBonusFeature : public Feature {
 public:
  enum class DailyBonusState { ReadyToBeOpen = 0, WaitingForNextDaily = 1 };

  static constexpr int kPreviousRewards = DailyBonusData::kPreviousRewards;
  static constexpr int kMaxDay = DailyBonusData::kMaxDay;
  // Day items on the screen: the history, today and the days to come.
  static constexpr int kTotalRewards = 30;
  static constexpr char DailyBonusCardFlip[] = "daily_bonus_card_flip";
  static constexpr char DailyBonusIsReady[] = "daily_bonus_icon_appear";
  static constexpr char kBadgeKey[] = "dailybonus";
  static constexpr char kButtonTemplate[] = "DailyBonusButton";
  // The backend's copy of the day counter.
  static constexpr char kStorageKey[] = "DailyBonus";

  DailyBonusFeature();
  ~DailyBonusFeature() override;

  DailyBonusData& Data() const { return *GetData<DailyBonusData>(); }
  DailyBonusState DailyState() const { return _dailyBonusState; }
  int64_t NextTimeAvailableTimeStamp() const;
  // Seconds until the next bonus, at least -1; its button counts them down.
  float TimeToBeReady() const;
  const DailyBonusSettings& Settings() const { return _dailyBonusSettings; }

  DailyBonusDayNRewards GetDailyReward() const;
  DailyBonusDayNRewards GetDailyReward(int day, int listIndex) const;

  void OpenDailyBonusScreen(Action onDailyBonusClosed);
  void OpenDailyBonus();
  void OpenDailyBonusFromTooltip();
  void OnDailyBonusCollected(const std::vector<RewardDefinition>& rewards);
  void OnDailyBonusRvCollected(const RewardDefinition& reward);
  void OnDailyBonusClosed();
  // The backend's copy of the day: what is written, and how a copy that was read merges with this one.
  void WriteDailyBonus(int day);
  void MergeServerState(const std::string& serverText);
  void ReportBadServerCopy(std::string_view reason);

  void UpdateBadge();
  void UpdateState();
  void SetupDailyState();

  void OnAppFocusChanged(bool hasFocus) override;

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void SetState(DailyBonusState state);
  void DailyBonusCollected(bool collected);
  void OnCreateNotifications(LocalNotificationsSystem& system);
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);
  void ConnectServerCopy();
  Task<> ReadServerCopy();

  DailyBonusSettings _dailyBonusSettings;
  DailyBonusState _dailyBonusState = DailyBonusState::ReadyToBeOpen;
  bool _lastAvailableState = false;
  std::vector<RewardDefinition> _rewardsCollected;
  Ref<DailyBonusTooltipComponent> _tooltip;
  Ref<DailyBonusButton> _dailyBonusButton;
  Ref<PlayerStateSyncService> _playerStateSync;
  // Lives while the feature is enabled; the backend's storage outlives it.
  std::unique_ptr<Halvex::Nakama::Server::StorableObjectHandler> _dailyBonusHandler;
  bool _badServerCopyReported = false;
};

// Opens the daily bonus from the main screen's queue while it is ready.
class DailyBonusOpenCommand : public MainScreenCommand {
 public:
  explicit DailyBonusOpenCommand(DailyBonusFeature& feature)
      : MainScreenCommand("DailyBonusCommand", 1), _feature(feature) {}

  bool CanExecute() override;

 private:
  void OnExecute() override;

  Ref<DailyBonusFeature> _feature;
};

// What the debug page can do to the daily bonus's days.
class DailyBonusDebug : public FeatureDebug {
 public:
  explicit DailyBonusDebug(DailyBonusFeature& feature) : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;

  void ReadyToBeOpened();
  void ResetToDay1();
  void Pass1Day();
  void PassHours(int hours);
  void PassMinutes(int minutes);
  void SetDay(int value);

 private:
  Ref<DailyBonusFeature> _feature;
};

namespace SRDebugerPanel {
class SRDebugFeatureDailyBonus : public SRDebugFeature {
 public:
  explicit SRDebugFeatureDailyBonus(Feature& feature) : SRDebugFeature(feature) {}

  int Hours = 6;
  int Minutes = 20;
  int DailyBonusDay = 0;

 protected:
  std::string Category() const override { return "每日奖励"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  DailyBonusDebug& Debug() const { return Companion<DailyBonusDebug>(); }
};
}  // namespace SRDebugerPanel
