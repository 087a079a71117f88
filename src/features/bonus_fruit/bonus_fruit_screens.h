#pragma once

#include <memory>
#include <vector>

#include "city/overlays/ui_overlay.h"
#include "engine/async/reactive.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/screens/ui_screen.h"

class Animator;
class GoalsUi;
class Label;
class PushButton;
class LevelDefinition;
namespace CityBuilder {
class BuildingVisuals;
}
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

namespace BonusFruitLevels {

class BonusFruitLevelsFeature;

// Floats over the fruit building: a start button when the bonus level is ready, otherwise the time left,
// with a video that ends the wait now and then.
class FruitBuildingTooltipUI : public CityBuilder::UI::UIOverlay {
 public:
  static constexpr char kTemplate[] = "City/FruitBuildingTooltip";
  static constexpr char kRefreshSound[] = "bonus_level_refreshed";
  static constexpr char kIsReady[] = "IsReady";

  void Build(Node& root);
  void SetAvailable(bool available);
  void CheckAvailability();
  void UpdateTimer();
  void OnStartBonusLevelClicked();
  void OnRvWatched();

  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  std::vector<Ref<Label>> _timerLabels;
  Ref<Node> _readyRoot;
  Ref<Node> _cooldownRoot;
  Ref<Node> _cooldownRootRV;
  Ref<UiPackage::RvButton> _refreshButton;
  Ref<UiPackage::UiButton> _startLevelButton;
  Ref<Animator> _animator;
  Ref<BonusFruitLevelsFeature> _bonusFruitLevelsFeature;
  SubscriptionGroup _timerDisposable;
};

// On the fruit building: keeps its tooltip, and shows it only while the city is idle.
class FruitBuildingInteractions : public Component {
 public:
  explicit FruitBuildingInteractions(Ref<CityBuilder::BuildingVisuals> visuals) : _buildingVisuals(visuals) {}

  // Put on the fruit building's template.
  static void AddTo(Node& building);

  void UpdateVisibility();
  Ref<FruitBuildingTooltipUI> Tooltip() const { return _currentTooltip; }

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void DestroyTooltip();

  Ref<CityBuilder::BuildingVisuals> _buildingVisuals;
  Ref<BonusFruitLevelsFeature> _bonusFruitLevelsFeature;
  Ref<FruitBuildingTooltipUI> _currentTooltip;
  SubscriptionGroup _tooltipSubscriptions;
  bool _cityIdleState = true;
  bool _cityLevelUpState = true;
  bool _isInBuildMode = false;
};

// The bonus level's goals and its coins, before it is played.
class BonusLevelPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // Switches the fruit look on, so the goals already show fruit.
  void Init(const std::shared_ptr<LevelDefinition>& levelToPlay);
  static void GoToGameplay();

 protected:
  void OnShow() override;
  void OnRemove() override;

 private:
  void OnPlayClicked();
  void OnExitClicked();

  Ref<GoalsUi> _goalsUi;
  Ref<Label> _coinsCount;
  Ref<PushButton> _playButton;
  Ref<PushButton> _exitButton;
  Ref<Node> _fruitRow;
  Ref<BonusFruitLevelsFeature> _bonusFruitLevelsFeature;
};

void RegisterBonusFruitTemplates();

}  // namespace BonusFruitLevels

// The level-won screen after a bonus fruit level, with its coins.
class ClearScoreBonusFruitLevelWonScreen : public ClearScoreLevelWonScreen {
 public:
  void Build(Node& root);

 private:
  void OnInit() override;

  Ref<Label> _rewardCoinsCount;
};
