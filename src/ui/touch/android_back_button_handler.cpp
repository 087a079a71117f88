/*
 * Polls the back key once a frame and turns a press into a question. The press is dropped until
 * the services are ready and while a tutorial blocks touches; after that the gameplay state picks
 * the question, and a state other than Playing or None leaves the key without effect.
 */
#include "ui/touch/android_back_button_handler.h"

#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "level/controller/gameplay_state.h"
#include "level/controller/levels_based_gameplay.h"
#include "publisher/sdk/pay_manager.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_system.h"

namespace {

void AskToLeaveLevel() {
  // A second press with the popup already on top must not open another.
  if (UiPackage::UiSystem::IsTopScreen<RetryQuitLevelPopup>()) return;
  HudController::Of(*LevelsBasedGameplay::Current()).GetGameplaySettingsController().OpenQuitPopup();
}

void AskToLeaveGame() {
  if (Kx::PayManager::IsSupportExit()) {
    Kx::PayManager::OpenExitGame();
  } else {
    KxUiController::This().showExitPanel();
  }
}

}  // namespace

void AndroidBackButtonHandler::OnFrame() {
  if (!input::KeyPressed(KeyCode::Escape) || !Orvalis::ServiceLocator::IsReady()) return;
  // A tutorial step that blocks touches waits for its own tap; a popup under its blocker could not be closed.
  if (Orvalis::ServiceLocator::GetService<TutorialSystem>()->BlocksTouches()) return;
  // Read once, so both tests below judge the same state, whatever the first branch does to it.
  const GameplayState state = GameplayStateVariable::Current();
  if (state == GameplayState::Playing) AskToLeaveLevel();
  if (state == GameplayState::None) AskToLeaveGame();
}
