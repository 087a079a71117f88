#pragma once

#include <vector>

#include "core/player/booster_types.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

class Animator;
class Image;
class Label;
class PushButton;
class TutorialActionObserver;
class TutorialUIElement;

namespace Boosters {
class BoosterData;
}

// One booster on the bar: its icon with a count or a plus, or a lock. Its node is named "Button_HAMMER" and
// so on.
class BoosterButton : public Component {
 public:
  static BoosterButton& AddTo(Node& slot);

  // `onClick` is not called while the booster is locked.
  void Init(const Boosters::BoosterData& booster, Action onClick);
  void Deinit();
  void Enable(bool enabled);
  Boosters::BoosterTypes BoosterType() const { return _boosterType; }
  // At its unlock level the button is lifted over the tutorial's fade, with a hand on it.
  void EnableTutorial(bool enabled);

 private:
  void RefreshQuantity(int quantity);
  bool IsBoosterAvailableByLevel(int quantity) const;
  int GetBoosterUnlockLevel(int quantity) const;

  Ref<Image> _icon;
  Ref<Node> _locker;
  Ref<Label> _amount;
  Ref<Node> _amountBg;
  Ref<Node> _plus;
  Ref<PushButton> _button;
  Ref<Animator> _animator;
  Ref<TutorialUIElement> _tutorialUIElement;
  Ref<TutorialActionObserver> _tutorialActionObserverTemplateUi;
  Boosters::BoosterTypes _boosterType = Boosters::BoosterTypes::INVALID;
  Subscription _disposable;
};

// The row of boosters at the foot of the HUD.
class BoosterBarUI : public Component {
 public:
  // The HUD has placed `root`.
  void Build(Node& root);
  const std::vector<Ref<Node>>& BoosterSlots() const { return _boosterSlots; }

 private:
  std::vector<Ref<Node>> _boosterSlots;
};
