#pragma once

#include <span>
#include <vector>

namespace audio {

// Keeps the mix of many sounds under a ceiling by turning the whole mix down a moment before a peak and
// back up slowly after it, so that a pile of explosions is louder but never flattened at the rail.
// A mix that stays under the ceiling passes untouched, only delayed by the look-ahead.
class Limiter {
 public:
  static constexpr float kCeiling = 0.9f;
  static constexpr size_t kLookAhead = 96;  // Frames, about 2 ms.
  static constexpr float kReleaseSeconds = 0.12f;

  Limiter();

  // Interleaved stereo, in place.
  void Process(std::span<float> samples);

 private:
  float LowestGainAhead() const;

  std::vector<float> _delayed;  // The last kLookAhead + 1 frames, two samples each.
  std::vector<float> _needed;   // The gain that each of those frames needs.
  std::vector<float> _lowest;   // The lowest needed gain ahead of each of the last kLookAhead + 1 frames.
  size_t _at = 0;
  float _gain = 1;
  float _releaseStep;
};

}  // namespace audio
