#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/scene/component.h"

// Keeps an ornament on only while the game runs fast enough. Once it has switched it off it measures no more,
// and the next change of focus switches it on for good.
class FpsCheckEnabler : public Component {
 public:
  // What is reported until the history is full.
  static constexpr int MaxFPS = 60;

  explicit FpsCheckEnabler(Node& target);

  void Activate(bool active);
  void EnableChecking() { Activate(true); }
  // The mean of the middle half of the history.
  int GetAverageFps() const;

  void OnCreated() override { Start(CheckLoop()); }
  void OnFocusChanged(bool) override { Activate(true); }

 private:
  Task<> CheckLoop();
  void CheckFps();
  void AddFpsToHistoric();

  Ref<Node> _target;
  int _totalFrames = 100;
  int _discardedFramesLimit = 25;
  int _fpsToEnable = 55;
  int _fpsToDisable = 45;
  float _checkTimeInSeconds = 0.1f;

  std::vector<int> _fpsHistoric = std::vector<int>(_totalFrames);
  int _currentIndex = 0;
  bool _validCalculation = false;
  bool _active = true;
};
