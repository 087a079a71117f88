/*
 * Connects the booster buttons of a level to aiming, buying and the pause state. A tap leads to
 * the aiming overlay if the player owns the booster, or else to the purchase popup if it has a
 * product. Both ways end in OnBoosterSelectionFinished, which enables the buttons and resumes
 * play. The booster is used up when the aiming controller reports its use, so a cancelled aim
 * costs nothing.
 */
#include "ui/boosters/booster_bar_controller.h"

#include "board/boosters/booster_data.h"
#include "board/boosters/boosters_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/utils/while_alive.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/level_messages.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/hud/hud_controller.h"

using Boosters::BoostersSystem;
using Boosters::BoosterTypes;
using Orvalis::ServiceLocator;

namespace {

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

Boosters::BoosterData& BoosterOf(BoosterTypes type) {
  return *ServiceLocator::GetService<BoostersSystem>()->GetBoosterOfType(type);
}

}  // namespace

void BoosterBarController::Init(HudController& hudController, Ref<BoosterBarUI> boosterBarUI,
                                LevelsBasedGameplay& gameplay) {
  _gameplay = gameplay;
  const auto boosters = ServiceLocator::GetService<BoostersSystem>();
  const std::vector<BoosterTypes>& types = boosters->GetAvailableBoosters();
  const std::vector<Ref<Node>>& slots = boosterBarUI->BoosterSlots();
  // Slots and boosters are paired in order, and the surplus of the longer list is ignored.
  for (size_t i = 0; i < std::min(types.size(), slots.size()); ++i) {
    Ref<BoosterButton> button = slots[i]->GetInChildren<BoosterButton>(Search::All);
    if (!button) button = BoosterButton::AddTo(*slots[i]);
    button->Init(BoosterOf(types[i]),
                 std::bind_front(WhileAlive(this, &BoosterBarController::OnBoosterButtonClicked), types[i]));
    _boosterButtons.push_back(button);
  }
  EnableBoosters();

  // A test level shows the bar whatever the player's progress.
  const bool isTestLevel =
      !ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty();
  hudController.ShowBottomHud(isTestLevel || CurrentLevel() >= boosters->GetBoosterBarUnlockedLevel());
  _boosterSelectedController.Init(gameplay, [this](BoosterTypes type) { OnTriggerBooster(type); });
}

void BoosterBarController::Deinit() {
  // The list is emptied before the loop, so a second Deinit finds no buttons.
  for (const Ref<BoosterButton>& button : std::exchange(_boosterButtons, {})) {
    if (button) button->Deinit();
  }
  // A null _gameplay tells callbacks that still arrive to do nothing.
  _gameplay = nullptr;
  _boosterSelectedController.Deinit();
  _buyBoosterController.CloseScreen();
}

void BoosterBarController::SetButtonsEnabled(bool enabled) {
  for (const Ref<BoosterButton>& button : _boosterButtons) {
    if (button) button->Enable(enabled);
  }
}

void BoosterBarController::EnableBoosters() { SetButtonsEnabled(true); }

void BoosterBarController::DisableBoosters() {
  SetButtonsEnabled(false);
  _boosterSelectedController.RemoveBoosterSelectedScreen();
  _buyBoosterController.CloseScreen();
}

void BoosterBarController::ActivateBooster(BoosterTypes type, Action onFinishCallback) {
  // Comes first for two reasons: SelectBooster ignores a call while another booster is selected,
  // and ending that earlier selection may resume play, which the pause below must follow.
  DisableBoosters();
  _gameplay->PauseGame(true);
  const Action resume = WhileAlive(this, &BoosterBarController::OnBoosterSelectionFinished);
  _boosterSelectedController.SelectBooster(BoosterOf(type), [resume, onFinishCallback] {
    resume();
    CallIfSet(onFinishCallback);
  });
}

void BoosterBarController::OnBoosterButtonClicked(BoosterTypes type) {
  _selectedBooster = type;
  if (PlayerData::Current().GetBoosterInventory().HasEnoughBoosters(type))
    return ActivateBooster(type, nullptr);
  // There is nothing to buy, so the bar simply stays usable and play goes on.
  if (!BoosterOf(type).GetProductPackageDefinition()) return OnBoosterSelectionFinished();
  DisableBoosters();
  _gameplay->PauseGame(true);
  _buyBoosterController.Init(BoosterOf(type), WhileAlive(this, &BoosterBarController::OnBuyPopupClosed));
}

void BoosterBarController::OnBuyPopupClosed(bool bought) {
  if (!_gameplay) return;
  // After a purchase the tap is replayed, and with the booster now in the inventory it leads to
  // the aiming.
  bought ? OnBoosterButtonClicked(_selectedBooster) : OnBoosterSelectionFinished();
}

void BoosterBarController::OnBoosterSelectionFinished() {
  if (!_gameplay) return;
  EnableBoosters();
  _gameplay->PauseGame(false);
}

void BoosterBarController::OnTriggerBooster(BoosterTypes type) {
  broker::Publish(GlobalGameMessages::GameplayMessages::BoosterUsedMessage{type});
  ServiceLocator::GetService<GameTrackingSystem>()->TrackBoosterUsed(CurrentLevel(), type);
  PlayerData::Current().GetBoosterInventory().ConsumeBooster(type, 1);
}
