#pragma once

#include "engine/scene/component.h"

// Switched off: the button and its tooltip.
// Opens the offer of the no-ads product.
class NoAdsTooltip : public Component {
 public:
  // On a node that its screen has placed.
  void Build(Node& /*root*/) {}
  void SetInteractable(bool /*interactable*/) {}
  void TryShowTooltip() {}
};
