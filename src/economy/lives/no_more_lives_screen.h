#pragma once

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

// Switched off: it has no template, so showing it gives null.
// Offers lives to a player who has none.
class NoMoreLivesScreen : public UiPackage::UiScreen {
 public:
  void SetOnPurchaseAction(Action /*action*/) {}
};
