/*
 * Samples the frame rate at intervals and switches the target node by a trimmed average. While
 * _active holds, CheckLoop has CheckFps store a sample in a ring buffer and compare the average
 * with two limits.
 */
#include "level/effects/fps_check_enabler.h"

#include <numeric>

#include "engine/engine.h"

FpsCheckEnabler::FpsCheckEnabler(Node& target) : _target(target) {}

void FpsCheckEnabler::Activate(bool active) {
  _active = active;
  _target->SetActive(active);
}

Task<> FpsCheckEnabler::CheckLoop() {
  while (_active) {
    CheckFps();
    co_await Seconds(_checkTimeInSeconds);
  }
}

void FpsCheckEnabler::CheckFps() {
  AddFpsToHistoric();
  const int stableFps = GetAverageFps();
  // An average from 45 to 55 changes nothing.
  if (stableFps < _fpsToDisable) Activate(false);
  if (stableFps > _fpsToEnable) Activate(true);
}

void FpsCheckEnabler::AddFpsToHistoric() {
  _fpsHistoric[_currentIndex] = frame::Delta() > 0 ? int(1 / frame::Delta()) : MaxFPS;
  _currentIndex = (_currentIndex + 1) % _totalFrames;
  // The ring has wrapped, so all 100 slots hold real samples; at 0.1 seconds each that takes about
  // ten seconds.
  if (_currentIndex == 0) _validCalculation = true;
}

int FpsCheckEnabler::GetAverageFps() const {
  if (!_validCalculation) return MaxFPS;
  const int count = _totalFrames - 2 * _discardedFramesLimit;
  if (count <= 0) return 0;
  // Sorts a copy, as the ring must keep its order.
  std::vector<int> sorted = _fpsHistoric;
  std::ranges::sort(sorted);
  const auto first = sorted.begin() + (_discardedFramesLimit - 1);
  return std::accumulate(first, first + count, 0) / count;
}
