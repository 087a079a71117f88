#pragma once

#include <vector>

class Archive;

struct AnimationKeyFrame {
  float _animationProportion = 0;
  float _value = 0;

  void Fields(Archive& archive);
};

// A value that runs in straight lines between key frames, in ascending proportion from 0 to 1.
struct KeyFrameAnimation {
  std::vector<AnimationKeyFrame> _keyFrames;

  static KeyFrameAnimation Rise() { return {{{0, 0}, {1, 1}}}; }
  // Up to 1 at `peak`, and down again.
  static KeyFrameAnimation Flash(float peak = 0.3f) { return {{{0, 0}, {peak, 1}, {1, 0}}}; }

  float GetCurrentValue(float proportion) const;
  int GetCurrentKeyFrameIndex(float proportion) const;
  void Fields(Archive& archive);
};
