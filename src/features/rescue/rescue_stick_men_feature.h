#pragma once

#include <memory>
#include <vector>

#include "city/rewards/map_rewards.h"
#include "core/transactions/transaction_info.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "features/rescue/point_of_interest_controller.h"
#include "live/feature.h"
#include "live/feature_debug.h"
#include "ui/screens/ui_screen.h"

class MainScreen;
class RescueCitizenPlace;
class RescueStickMenData;
class SaveGroup;
class RescueStickMenFeature;
namespace CityBuilder {
class CityController;
class IBuilding;
}  // namespace CityBuilder
namespace UiPackage {
class UiButton;
}

// The camp's introduction: it points the camera at the stranded citizens.
class RescueStickMenTuto : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action closeCallback);
  void OnClosePopup() { CallIfSet(_closePopup); }

 protected:
  void OnShow() override;

 private:
  Ref<UiPackage::UiButton> _closeButton;
  Ref<Node> _figures;
  Action _closePopup;
};

// Shows the camp once, after a building has been built and from a level of the player's on.
class RescueStickMenTutoMainScreenCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "rescueTuto";

  RescueStickMenTutoMainScreenCommand(RescueStickMenData& data, int levelCap);
  bool CanExecute() override;
  void UpdateRewardPosition(CityBuilder::CityController& controller, Vec3 position);

  bool ShowTutorial = false;

 private:
  void OnExecute() override;
  void OnTutorialClose();

  RescueStickMenData& _data;
  int _levelCap;
  Ref<CityBuilder::CityController> _controller;
  Vec3 _rewardPosition{0};
};

// The analytics of the camp and of the points of interest.
class RescueStickmenTracking {
 public:
  void TrackRescueStickMen();
  void TrackRewardCreated(ChestSettings::ChestType chestType, const RewardDefinition& reward, Vec3Int cell);
  void TrackRewardCollected(ChestSettings::ChestType chestType, const RewardDefinition& reward, Vec3Int cell,
                            bool predefinedListFinished);
  void TrackAllPredefinedRewardCollected();
  void TrackPOI(const std::string& eventName, ChestSettings::ChestType chestType,
                const RewardDefinition& reward, Vec3Int cell);
};

namespace SRDebugerPanel {
// Ends the cooldowns, brings a point of interest now, or sets every slot five minutes ahead.
class SRDebugRescueStickMenFeature : public SRDebugFeature {
 public:
  SRDebugRescueStickMenFeature(Feature& feature, RescueStickMenFeature& rescue)
      : SRDebugFeature(feature), _rescue(rescue) {}
  void EndTimers();
  void CreatePOI();
  void FiveMinutesCooldown();

 protected:
  std::string Category() const override { return "RescueStickMen救援小人"; }
  void DescribeFeature(DebugOptions& options) override {
    options.Button("EndTimers结束计时器", [this] { EndTimers(); });
    options.Button("CreatePOI创建POI", [this] { CreatePOI(); });
    options.Button("DEBUG_5minutesCooldown5分钟冷却", [this] { FiveMinutesCooldown(); });
  }

 private:
  Ref<RescueStickMenFeature> _rescue;
};
}  // namespace SRDebugerPanel

class RescueStickMenDebug : public FeatureDebug {
 public:
  using FeatureDebug::FeatureDebug;
  void EndTimers();
  void CreatePOI();
  void DEBUG_5minutesCooldown();
  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
};

// A camp of stranded citizens whom the growing city reaches; after their rescue, gifts on the map.
class RescueStickMenFeature : public Feature {
 public:
  RescueStickMenData& Data() const;
  const PointOfInterestController::Settings* Settings() const { return _settings; }
  bool IsRescueCollected() const;
  Ref<CityBuilder::MapReward> Camp() const { return _reward; }
  PointOfInterestController* PointsOfInterest() const { return _pointOfInterestController.get(); }

  void OnStikcmenArrowHelper();
  void DEBUG_EndTimers();
  void DEBUG_CreatePOI();
  void DEBUG_5minutesCooldown();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  void OnCityLoaded(CityBuilder::CityController& controller);
  void OnBuildingBuilt(const Ref<CityBuilder::IBuilding>& building);
  void OnMainScreen(const Ref<UiPackage::UiScreen>& screen);
  Ref<CityBuilder::MapReward> CreateReward(CityBuilder::MapRewards& mapRewards);
  void CreateStickMenPlace(CityBuilder::CityController& controller);
  void OnStickmenCollected(Ref<CityBuilder::MapReward> reward, Action finish);
  void OnRewardCollected(const PointOfInterestController::MapRewardNIndex& entry, Action finish);
  void RewardCollected(Action finish);
  // The rewards come on the next frame; `claim` holds what was claimed for them until then.
  void AddAnimatedRewards(std::vector<RewardDefinition> rewards, TransactionInfo transactionInfo,
                          Action onFinished, SaveGroup claim);
  int MaxRewardsAmount() const;

  // Set in the tuning.
  int _startTutorialLevel = 21;
  CityBuilder::MapRewardDef _rewardDef;

  Ref<MainScreen> _mainScreen;
  std::shared_ptr<RescueStickMenTutoMainScreenCommand> _tutoMainCommand;
  Ref<CityBuilder::MapReward> _reward;
  Ref<RescueCitizenPlace> _rescueCitizenPlace;
  std::unique_ptr<PointOfInterestController> _pointOfInterestController;
  Ref<CityBuilder::CityController> _cityController;
  const PointOfInterestController::Settings* _settings = nullptr;
  std::unique_ptr<RescueStickmenTracking> _tracking;
};
