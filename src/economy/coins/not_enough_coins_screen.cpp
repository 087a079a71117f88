/*
 * Builds the popup for a lack of coins and wires its two buttons, which differ only in the action
 * that CloseAndRun runs after asking the screen to close.
 */
#include "economy/coins/not_enough_coins_screen.h"

#include "engine/engine.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

void NotEnoughCoinsScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_NOT_ENOUGH_COINS_TITLE", look::Orange);
  look::Glow(look::Icon(popup.body, "icons/coins_medium", 280));
  look::Paragraph(popup.body, "ID_NOT_ENOUGH_COINS_DESCRIPTION");
  _goToShopButton = look::Button(popup.footer, "GoToShop", look::Green, "ID_NOT_ENOUGH_COINS_BUTTON");
  _closeButton = popup.close;
}

void NotEnoughCoinsScreen::Init(Action onGoToShopButton, Action onCloseButton) {
  _goToShopButton->Init([this, onGoToShopButton] { CloseAndRun(onGoToShopButton); });
  _closeButton->Init([this, onCloseButton] { CloseAndRun(onCloseButton); });
}

// The action is taken by value, so it does not depend on the button's handler outliving the call
// to CloseScreen.
void NotEnoughCoinsScreen::CloseAndRun(Action action) {
  UiPackage::UiSystem::CloseScreen(*this);
  CallIfSet(action);
}
