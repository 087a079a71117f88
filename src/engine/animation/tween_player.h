#pragma once

#include <functional>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

// Plays one clip forward and backward from wherever it stands: a panel that slides in and out again.
//   _slide = panel.Add<TweenPlayer>().Use(Clip().Offset(panel, {{0, {0, 0, 0}}, {0.3f, {0, 400, 0}}}));
// The clip's events fire on the way forward only.
class TweenPlayer : public Component {
 public:
  // With `autoPlay` it restarts whenever its node becomes active. Otherwise it touches nothing until asked.
  TweenPlayer& Use(Clip clip, bool autoPlay = false);

  void PlayForward();
  void PlayBackward();
  // From the start.
  void Restart();
  // These jump there and stop.
  void Rewind();
  void Complete();
  void Pause();

  bool IsPlaying() const { return _direction != 0; }
  float Duration() const { return _clip.Length(); }

  std::function<void()> onComplete;  // Arrived at the end, or jumped there.
  std::function<void()> onRewind;    // Played back to the start.

  void OnActivated() override;

 private:
  void Run(int direction);
  void Step();
  void JumpTo(double time);

  Clip _clip;
  double _time = 0;
  int _direction = 0;
  bool _autoPlay = false;
  Subscription _everyFrame;  // Held only while it plays.
};
