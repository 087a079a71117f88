/*
 * Shows the stash's button on the city's main screen while buildings are pending, and starts build
 * mode when it is clicked. The controller listens for activated screens and for count messages,
 * and both lead to UpdateVisibility, which adds, refreshes or removes the button. A button must be
 * decorated before it is given a count, because the badge and label are set there.
 */
#include "city/stash/build_stash_button.h"

#include "city/stash/building_stash.h"
#include "economy/main_screen/city_main_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

namespace {

void OnStartBuildMode() {
  UiSystem::GetStackedUiScreen<CityMainScreen>()->StartContinuosBuildMode();
  AD::DelayOpenPlaque(ADName::game_win, 1);
}

}  // namespace

void BuildStashButton::Build(Node& root) {
  const look::Widget holder = look::Widget(root).Size(200, 230);
  const look::Widget button = look::IconButton(holder, "Stash", look::Orange, "emoji:🏗️", 190).At(0, 16);
  look::Title(button, "ID_BUILD_BUTTON", 52).Straddle(anchor::Bottom);
  Decorate(button, true);
  clips::Play(root, clips::Pulse(root));
}

// The flag moves the threshold at which the badge appears, so it has to be set before the first
// count arrives.
void BuildStashButton::Decorate(Node& button, bool showNotificationIfOne) {
  const look::Widget badge = look::Badge(button, "1");
  _button = look::Widget(button);
  _badge = badge;
  _notificationBadgeLbl = badge;
  _showNotificationIfOne = showNotificationIfOne;
}

void BuildStashButton::Init(int pending, Action onClick) {
  SetNotificationNumber(pending);
  _button->Init(std::move(onClick));
}

void BuildStashButton::SetNotificationNumber(int pending) {
  // With the flag set one pending building shows the badge; without it 1 stays hidden and 2 is the
  // first count shown.
  _badge->SetActive(pending > (_showNotificationIfOne ? 0 : 1));
  _notificationBadgeLbl->SetText(std::to_string(pending));
}

BuildingStashUiController::BuildingStashUiController(BuildingStash& stash) : _stash(stash) {
  // Activating a main screen refreshes the button, which covers counts that changed while no city
  // screen was stacked.
  _disposable.Add(UiSystem::OnScreenActivated().Subscribe([this](Ref<UiPackage::UiScreen> screen) {
    if (screen.As<MainScreen>()) UpdateVisibility();
  }));
  _disposable.Add(broker::Subscribe<BuildingStashMessages::BuildingCountUpdated>(
      [this](const auto&) { UpdateVisibility(); }));
}

// The handlers capture this, so the subscriptions are dropped here before the owner destroys the
// controller.
void BuildingStashUiController::DeInit() {
  RemoveStartBuildModeButton();
  _disposable.Clear();
}

void BuildingStashUiController::UpdateVisibility() {
  const Ref<CityMainScreen> screen = UiSystem::GetStackedUiScreen<CityMainScreen>();
  // Without a city screen there is nowhere to put the button; a later activation tries again.
  if (!screen) return;
  if (_stash.PendingCount() == 0) return RemoveStartBuildModeButton();
  if (!_startBuildStashModeButton) {
    _startBuildStashModeButton =
        screen->AddButton(BuildStashButton::kTemplate, true, true)->Get<BuildStashButton>();
  }
  // Runs for an existing button too, so its badge follows every new count.
  _startBuildStashModeButton->Init(_stash.PendingCount(), OnStartBuildMode);
}

void BuildingStashUiController::RemoveStartBuildModeButton() {
  // The member is emptied before the node is destroyed, so a second call does nothing.
  if (_startBuildStashModeButton) std::exchange(_startBuildStashModeButton, nullptr)->GetNode().Destroy();
}
