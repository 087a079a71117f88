#pragma once

#include "engine/scene/node.h"

class Label;

// The lives counter of a top bar: full, counting down to the next life, or infinite.
class LivesPanel : public Component {
 public:
  // Place its node with look::Widget.
  static LivesPanel& AddTo(Node& parent);

  void UpdatePanel();
  // Off, the plus button never shows.
  void ShowButton(bool show);
  // Off, the counter stands still, as while lives fly to it.
  void CanUpdateTimer(bool updateTimer);
  void PlayIconBounceAnimation();
  Ref<Node> LiveIcon() const { return _liveIconTransform; }

  void OnStarted() override;

 private:
  void SetFull(int lives);
  void SetInfiniteLives(bool active);
  void UpdateInfiniteLivesInfo(int64_t seconds);
  void UpdateNotFullLives(int lives, int64_t seconds);

  Ref<Label> _livesCounterText;
  Ref<Label> _statusText;
  Ref<Node> _addLiveButton;
  Ref<Node> _liveIconTransform;
  bool _updateAddLivesButton = true;
  bool _updateTimer = true;
};
