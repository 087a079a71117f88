/*
 * Turns a proportion into a value by finding the pair of key frames around it and blending between
 * them; the frames must be in ascending order, as the search stops at the first match.
 */
#include "look/animation/key_frame_animation.h"

#include "engine/data/archive.h"

void AnimationKeyFrame::Fields(Archive& archive) {
  archive("_animationProportion", _animationProportion);
  archive("_value", _value);
}

float KeyFrameAnimation::GetCurrentValue(float proportion) const {
  if (_keyFrames.empty()) return 0;
  if (proportion >= 1 || _keyFrames.size() == 1) return _keyFrames.back()._value;
  // At least two frames are left here, so `index + 1` exists.
  const int index = GetCurrentKeyFrameIndex(proportion);
  const AnimationKeyFrame& from = _keyFrames[index];
  const AnimationKeyFrame& to = _keyFrames[index + 1];
  // `Flash()` at 0.65 is half way from {0.3, 1} to {1, 0}, so 0.5.
  return math::Lerp(from._value, to._value,
                    math::InverseLerp(from._animationProportion, to._animationProportion, proportion));
}

int KeyFrameAnimation::GetCurrentKeyFrameIndex(float proportion) const {
  for (int index = 0; index + 1 < std::ssize(_keyFrames); ++index) {
    if (proportion <= _keyFrames[index + 1]._animationProportion) return index;
  }
  return 0;
}

void KeyFrameAnimation::Fields(Archive& archive) { archive("_keyFrames", _keyFrames); }
