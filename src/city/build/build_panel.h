#pragma once

#include <functional>
#include <vector>

#include "city/state/city_state.h"
#include "engine/scene/node.h"

class BuildStashButton;
class Image;
class Label;
class TweenPlayer;

namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// One of the buildings on offer: its picture, what placing it pays, and a tick while it is the chosen one.
class BuildingSelectionButton : public Component {
 public:
  using Choose = std::function<void(const CityBuilder::BuildingPlacementInfo&)>;

  void Build(Node& root);
  void Init(const CityBuilder::BuildingPlacementInfo& info, Choose callback, bool thereIsSomePremium);
  // `initPanel` is the first marking of an offer, which is not the player's choice.
  void SetSelected(const BuildingDefinition& definition, bool initPanel);
  void Hide();

 private:
  void SetReward();

  Ref<UiPackage::UiButton> _button;
  Ref<Image> _background;
  Ref<Image> _buildingImage;
  Ref<Label> _name;
  Ref<Node> _selectedCheck;
  Ref<Node> _selectedRim;
  Ref<Node> _premiumEffect;
  Ref<Node> _reward;
  Ref<Image> _rewardImage;
  Ref<Label> _rewardAmount;

  CityBuilder::BuildingPlacementInfo _info;
  bool _thereIsSomePremium = false;
};

// What the home screen shows while a building is placed: the choices, and the buttons to confirm and to
// leave.
class BuildPanel : public Component {
 public:
  void Build(Node& root);
  void Init(Action onBuild, Action onQuit);

  // Whether confirming takes a video.
  void SetBuildingIcon(bool enabledRv);
  // Brings the buttons in, or takes them away. The tutorial has none to leave by.
  void PlayBuildAnimation(bool active, bool tutorial);
  void SetNotificationNumber(int pending);

  // Shows nothing unless there is a choice for each button.
  void InitBuildingChoices(const CityBuilder::BuildingChoices& choices,
                           const BuildingSelectionButton::Choose& action);
  void SelectBuilding(const BuildingDefinition& definition, bool initPanel);
  void HideBuildingButtons();

 private:
  Ref<UiPackage::UiButton> _buildButton;
  Ref<UiPackage::RvButton> _rvButton;
  Ref<UiPackage::UiButton> _quitBuildModeButton;
  Ref<TweenPlayer> _buildAnimation;
  Ref<TweenPlayer> _quitAnimation;
  std::vector<Ref<BuildingSelectionButton>> _buildingButtons;
  std::vector<Ref<BuildStashButton>> _flmBuildButtons;
};
