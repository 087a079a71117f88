/*
 * Extends the main screen with the city's own panels. The top panel overrides run the base step
 * and then the same step on the city panel's tween, so that the star bar and the city panel move
 * together; in that tween forward hides and backward shows. Init may come before Setup, which
 * hands over the city once it has loaded.
 */
#include "economy/main_screen/city_main_screen.h"

#include "city/build/build_panel.h"
#include "city/controller/city_controller.h"
#include "core/utils/while_alive.h"
#include "economy/main_screen/panels/city_panel.h"
#include "engine/animation/tween_player.h"

void CityMainScreen::Init(Action playButtonCallback, Action settingsButtonCallback) {
  MainScreen::Init(std::move(playButtonCallback), std::move(settingsButtonCallback));
  // The city is looked up at the press and not here, since Setup sets _cityController later than
  // this.
  _buildPanel->Init([this] { _cityController->FinishBuildMode(); },
                    [this] { _cityController->StopContinuosBuildMode(); });
}

void CityMainScreen::Setup(CityBuilder::CityController& cityController) {
  _cityController = cityController;
  _cityPanel->Init(cityController);
}

void CityMainScreen::HideTopPanel() {
  // Must come before the base call, which raises _topPanelHidden; after it, the test would fail
  // and the city panel would stay in view.
  if (!_topPanelHidden) _cityPanelAnimation->Complete();
  MainScreen::HideTopPanel();
}

void CityMainScreen::RestartTopPanel() {
  MainScreen::RestartTopPanel();
  _cityPanelAnimation->Restart();
}

void CityMainScreen::RewindTopPanel() {
  MainScreen::RewindTopPanel();
  _cityPanelAnimation->Rewind();
}

void CityMainScreen::ForwardTopPanel() {
  MainScreen::ForwardTopPanel();
  _cityPanelAnimation->PlayForward();
}

void CityMainScreen::ShowTopPanel() {
  MainScreen::ShowTopPanel();
  ShowCityPanel();
}

bool CityMainScreen::IsFreeForPopups() const {
  if (!MainScreen::IsFreeForPopups() || (_popupsHeld && _popupsHeld())) return false;
  const CityBuilder::CityController* city = _cityController.Get();
  // Before Setup there is no city, and then only the base conditions and the hold count.
  return !city || (city->Mode() == CityBuilder::CityController::CityMode::Idle && !city->IsOnLevelUp() &&
                   !city->IsOnTutorial.Value());
}

void CityMainScreen::ShowCityPanel() { _cityPanelAnimation->PlayBackward(); }

bool CityMainScreen::UpdateState(Sprite badge, bool doAnim) {
  return _cityPanel->UpdateState(std::move(badge), doAnim);
}

void CityMainScreen::AddPeople(int count, Vec3 screenStart) { _cityPanel->AddPeople(count, screenStart); }

void CityMainScreen::StartContinuosBuildMode() {
  // The city reports its number straight to the build panel, for as long as that panel lives.
  if (_cityController)
    _cityController->StartContinuosBuildMode(WhileAlive(&*_buildPanel, &BuildPanel::SetNotificationNumber));
}

void CityMainScreen::PlayBuildButtonAnimation(bool active, bool tutorial) {
  _buildPanel->PlayBuildAnimation(active, tutorial);
}
