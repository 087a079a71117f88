#pragma once

#include "ui/screens/ui_screen.h"

namespace UiPackage {
class UiButton;
}

// Tells the player that coins are short, and offers the way to the shop.
class NotEnoughCoinsScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // Each runs as the screen begins to close.
  void Init(Action onGoToShopButton, Action onCloseButton);

 private:
  void CloseAndRun(Action action);

  Ref<UiPackage::UiButton> _goToShopButton;
  Ref<UiPackage::UiButton> _closeButton;
};
