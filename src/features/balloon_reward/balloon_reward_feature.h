#pragma once

#include <memory>

#include "features/balloon_reward/balloon_reward_data.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class BalloonReward;
class ChestOpenScreen;
class MainScreen;
namespace CityBuilder {
class CityController;
}
namespace Halvex::Data::Remote::Config::Model {
struct RCM_BalloonReward;
}
namespace UiPackage {
class UiScreen;
}

// Now and then a bunch of balloons floats over the town. Popping them all opens a chest: the first one pays
// at once, every later one only for a video.
class BalloonRewardFeature : public Feature {
 public:
  static constexpr float kDestroyBalloonDelay = 5;
  static constexpr float kBgAlpha = 1.0f;

  BalloonRewardData& Data() const { return *GetData<BalloonRewardData>(); }
  Ref<BalloonReward> Balloon() const { return _balloon; }

  void OnCityLoaded(CityBuilder::CityController& controller);
  void OnMainScreenLoaded(const Ref<UiPackage::UiScreen>& screen);
  void UpdateBalloonState();
  void UpdateBalloonVisibility();
  void SpawnBalloon();
  void SpawnNewBalloon();
  void OpenRewardsPopup();
  void GiveRewards();
  void ModifyCoinsReward(int multiplier);
  void CloseChestScreen();
  void DestroyBalloon(float delaySeconds);

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  const Halvex::Data::Remote::Config::Model::RCM_BalloonReward* _settings = nullptr;
  Ref<CityBuilder::CityController> _controller;
  Ref<BalloonReward> _balloon;
  Ref<MainScreen> _mainScreen;
  bool _cityLevelUpState = true;
  bool _cityIdleState = true;
  // The first bunch pays, and counts as collected, as its chest opens: a kill before the claim must not let
  // it pay again.
  bool _paidAtOpening = false;
  Ref<ChestOpenScreen> _chestScreen;
  SubscriptionGroup _citySubscriptions;
};

// What the debug page can do to the balloons.
class BalloonFeatureDebug : public FeatureDebug {
 public:
  explicit BalloonFeatureDebug(BalloonRewardFeature& feature) : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;

  void AdvanceColdDownTime();
  void SpawnNewBalloon();
  void OpenRewardsPopup();

 private:
  Ref<BalloonRewardFeature> _feature;
};

namespace SRDebugerPanel {
class SRDebugBalloonRewardFeature : public SRDebugFeature {
 public:
  explicit SRDebugBalloonRewardFeature(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return "Ballon Reward气球奖励"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  BalloonFeatureDebug& Debug() const { return Companion<BalloonFeatureDebug>(); }
};
}  // namespace SRDebugerPanel
