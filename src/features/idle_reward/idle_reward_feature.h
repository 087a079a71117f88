#pragma once

#include <cstdint>
#include <memory>

#include "economy/main_screen/main_screen_command_queue.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class IdleRewardData;
class IdleRewardFeature;
class LocalNotificationsSystem;
namespace CityBuilder {
class CityController;
}
namespace CityBuilder::UI {
class IdleReward;
}
namespace Halvex::Data::Remote::Config::Model {
struct RCM_IdleRewardSettings;
}

namespace SRDebugerPanel {
// Switches the feature and the short waits.
class SRDebugIdleRewardFeature : public SRDebugFeature {
 public:
  using SRDebugFeature::SRDebugFeature;
  void ToggleDebugMode() { DebugMode() = !DebugMode(); }

 protected:
  std::string Category() const override { return "IdleReward"; }
  void DescribeFeature(DebugOptions& options) override {
    options.Truth("IsDebugEnabled", [this] { return DebugMode(); }, [this](bool on) { DebugMode() = on; });
  }

 private:
  bool& DebugMode() const;
};
}  // namespace SRDebugerPanel

// The feature's analytics events; each carries the common status parameters.
class IdleRewardTracking {
 public:
  void TrackRewardCollected() const { Track("IdleRewardCollect"); }
  void TrackRewardReady() const { Track("IdleRewardReady"); }

 private:
  static void Track(const std::string& eventName);
};

// Its switch shortens the waits for the running app, so that they can be tried.
class IdleRewardDebug : public FeatureDebug {
 public:
  using FeatureDebug::FeatureDebug;
  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;

  bool IsDebugModeOn = false;
};

// The first visit: the camera goes to the town hall and waits there until the player has collected.
class IdleRewardCommandFTUX : public MainScreenCommand {
 public:
  IdleRewardCommandFTUX(IdleRewardFeature& feature, Ref<CityBuilder::CityController> controller);

  void SetCityController(Ref<CityBuilder::CityController> controller) { _cityController = controller; }
  bool CanExecute() override;
  void Release() override;
  // Whether or not a main screen is still there.
  void Stop();

 private:
  void OnExecute() override;
  Task<> Routine();

  Ref<IdleRewardFeature> _idleRewardFeature;
  Ref<CityBuilder::CityController> _cityController;
  TaskHandle _routine;
};

// A bag of coins at the town hall that fills up again on a timer; a video skips the wait now and then.
class IdleRewardFeature : public Feature {
 public:
  static constexpr char IdleRewardNotificationId[] = "IdleRewards";
  static constexpr char IdleRewardFTUXCommandId[] = "IdleRewardsFTUX";
  static constexpr char kTemplate[] = "City/IdleReward";

  IdleRewardData& Data() const;
  int64_t Cooldown() const;
  int64_t RefreshCooldown() const;
  bool CanCollectIdleReward() const;
  // Seconds until the bag is full again.
  int64_t CurrentCooldown() const;
  bool CanCooldownBeRefreshed() const;
  bool IsFTUXDone() const;
  bool IsReadyToStartTutorial() const;
  bool IsTutorialHaveStarted() const;
  bool IsTutorialDone() const;
  int GetRewardedCoins() const;

  void RewardCollected();
  void ResetCooldown();
  void RewardedVideoShown();
  void ReadyToCollect();
  void SetTutorialStarted();
  void ShowIdleReward();
  void StartTutorial();
  Ref<CityBuilder::UI::IdleReward> Widget() const { return _featureInstance; }

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  static int64_t Now();
  void OnCityLoaded(CityBuilder::CityController& controller);
  void OnCityUnloaded();
  void OnCreateNotifications(LocalNotificationsSystem& notifications);
  void OnAppOpenFromNotification(const std::string& id);
  void UpdateVisibility();
  void DestroyWidget();
  void DropTutorial();

  const Halvex::Data::Remote::Config::Model::RCM_IdleRewardSettings* _settings = nullptr;
  Ref<CityBuilder::CityController> _cityController;
  Ref<CityBuilder::UI::IdleReward> _featureInstance;
  std::weak_ptr<IdleRewardDebug> _debug;
  IdleRewardTracking _tracking;
  SubscriptionGroup _citySubscriptions;
  bool _cityLevelUpState = true;
  bool _cityIdleState = true;
  std::shared_ptr<IdleRewardCommandFTUX> _tutoMainCommand;
};
