#pragma once

#include "engine/async/reactive.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Animator;
class Graphic;

namespace UiPackage {
class UiButton;
}

// The button that offers the heart bundle, on the home screen and in a level. It shows from level 2 on,
// and greys out once the bundle was bought three times.
class NoAdsTooltip : public Component {
 public:
  // Builds the button on `root`, the place it fills.
  void Build(Node& root);
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override { _disposable.Clear(); }

  // Shows the button, with its pop, unless the player is still on the first level.
  void TryShowTooltip();
  void SetInteractable(bool interactable);

  // The tint of a button that can no longer be pressed.
  Color HideColor{0.62f, 0.6f, 0.68f, 1};

 private:
  void ApplyPurchaseRule();

  Ref<Animator> _animator;
  Ref<UiPackage::UiButton> _button;
  Ref<Graphic> _buttonImage;
  Color _availableColor;
  SubscriptionGroup _disposable;
  bool _popPending = false;
};
