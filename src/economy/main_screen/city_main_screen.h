#pragma once

#include "economy/main_screen/main_screen.h"
#include "engine/render/sprite.h"

class BuildPanel;
class CityPanel;
class TutorialPanel;

namespace CityBuilder {
class CityController;
}

// The main screen over the city: adds the city's panel, and those for building and for the first visit.
class CityMainScreen : public MainScreen {
 public:
  void Build(Node& root);
  void Init(Action playButtonCallback, Action settingsButtonCallback) override;
  void Setup(CityBuilder::CityController& cityController);

  void HideTopPanel() override;
  void RestartTopPanel() override;
  void RewindTopPanel() override;
  void ForwardTopPanel() override;
  void ShowTopPanel() override;
  // Not while the town levels up, is being built in or shows its first visit, nor while `held` says so.
  bool IsFreeForPopups() const override;
  void HoldPopupsWhile(std::function<bool()> held) { _popupsHeld = std::move(held); }

  void ShowCityPanel();
  // Answers whether the badge began its rank-up animation.
  bool UpdateState(Sprite badge, bool doAnim);
  void AddPeople(int count, Vec3 screenStart);

  void StartContinuosBuildMode();
  void PlayBuildButtonAnimation(bool active, bool tutorial);
  BuildPanel& GetBuildPanel() const { return *_buildPanel; }
  TutorialPanel& GetTutorialPanel() const { return *_tutorialPanel; }

 private:
  Ref<CityBuilder::CityController> _cityController;
  Ref<BuildPanel> _buildPanel;
  Ref<TutorialPanel> _tutorialPanel;
  Ref<CityPanel> _cityPanel;
  Ref<TweenPlayer> _cityPanelAnimation;
  std::function<bool()> _popupsHeld;
};
