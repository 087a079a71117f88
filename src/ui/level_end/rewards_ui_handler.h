#pragma once

#include "engine/base/subscription.h"
#include "engine/scene/component.h"

class TweenPlayer;

// Slides a bar of counters in at the top of a screen, a moment after it has opened.
class RewardsUIHandler : public Component {
 public:
  // Adds the bar, empty and hidden.
  static RewardsUIHandler& AddTo(Node& screen);

  // A row, for the screen to put its counters into.
  Node& TopPanel() const { return *_topPanelRoot; }
  void ShowBarUI();
  void DeInit() { _timerDisposable.Dispose(); }

 private:
  Ref<TweenPlayer> _topBarAnimation;
  Ref<Node> _topPanelRoot;
  Subscription _timerDisposable;
};
