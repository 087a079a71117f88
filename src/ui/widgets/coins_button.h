#pragma once

#include "ui/widgets/ui_button.h"

// A button that shows a price in coins: `Ref<CoinsButton> _buy = look::PriceButton(...)`.
class CoinsButton : public UiPackage::UiButton {
 public:
  void Init(int coins, Action buttonListener) {
    UiButton::Init(std::move(buttonListener), std::to_string(coins));
  }
};
