#pragma once

#include "economy/main_screen/play_panel.h"
#include "engine/async/reactive.h"
#include "ui/screens/ui_screen.h"

// Switched off: all that it shows.
// The main screen over the city.
class CityMainScreen : public UiPackage::UiScreen {
 public:
  const Property<PlayPanel::PlayStates>& PlayState() const { return _playState; }
  void ShowCityPanel() {}
  void AddPeople(int /*count*/, Vec3 /*screenStart*/) {}

 private:
  Property<PlayPanel::PlayStates> _playState{PlayPanel::PlayStates::CityMap};
};
