#include "economy/main_screen/city_main_screen.h"

#include "economy/main_screen/panels/city_panel.h"
#include "engine/animation/tween_player.h"

void CityMainScreen::Setup(CityBuilder::CityController& cityController) { _cityPanel->Init(cityController); }

void CityMainScreen::HideTopPanel() {
  if (!_topPanelHidden) _cityPanelAnimation->Complete();
  MainScreen::HideTopPanel();
}

void CityMainScreen::RestartTopPanel() { _cityPanelAnimation->Restart(); }

void CityMainScreen::RewindTopPanel() { _cityPanelAnimation->Rewind(); }

void CityMainScreen::ForwardTopPanel() { _cityPanelAnimation->PlayForward(); }

void CityMainScreen::ShowCityPanel() { _cityPanelAnimation->PlayBackward(); }

bool CityMainScreen::UpdateState(Sprite badge, bool doAnim) {
  return _cityPanel->UpdateState(std::move(badge), doAnim);
}

void CityMainScreen::AddPeople(int count, Vec3 screenStart) { _cityPanel->AddPeople(count, screenStart); }
