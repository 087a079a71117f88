#pragma once

#include "economy/main_screen/main_screen.h"
#include "engine/render/sprite.h"

class CityPanel;

namespace CityBuilder {
class CityController;
}

// The main screen over the city: adds the city's panel.
class CityMainScreen : public MainScreen {
 public:
  void Build(Node& root);
  void Setup(CityBuilder::CityController& cityController);

  void HideTopPanel() override;
  void RestartTopPanel() override;
  void RewindTopPanel() override;
  void ForwardTopPanel() override;
  void ShowTopPanel() override;

  void ShowCityPanel();
  // Answers whether the badge began its rank-up animation.
  bool UpdateState(Sprite badge, bool doAnim);
  void AddPeople(int count, Vec3 screenStart);

 private:
  Ref<CityPanel> _cityPanel;
  Ref<TweenPlayer> _cityPanelAnimation;
};
