#pragma once

#include "ui/popups/close_button_popup.h"

// Tells the player that what they asked for needs a network.
class NoConnectionPopup : public CloseButtonPopup {
 public:
  void Build(Node& root);
};
