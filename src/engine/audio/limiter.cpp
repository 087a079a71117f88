#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesiser.h"

namespace audio {
namespace {

constexpr size_t kWindow = Limiter::kLookAhead + 1;

}  // namespace

Limiter::Limiter()
    : _delayed(2 * kWindow),
      _needed(kWindow, 1),
      _lowest(kWindow, 1),
      _releaseStep(1 - std::exp(-1 / (kReleaseSeconds * kSampleRate))) {}

float Limiter::LowestGainAhead() const { return *std::ranges::min_element(_needed); }

// The gain that reaches a frame is the mean, over the look-ahead, of the lowest gain needed within the
// look-ahead: each term of that mean is at most what the loudest frame needs, so the ceiling holds, and the
// gain falls along a ramp instead of a step. It rises again no faster than the release allows.
void Limiter::Process(std::span<float> samples) {
  for (size_t frame = 0; frame + 1 < samples.size(); frame += 2) {
    float& left = samples[frame];
    float& right = samples[frame + 1];
    const float loudest = std::max(std::abs(left), std::abs(right));
    _needed[_at] = loudest > kCeiling ? kCeiling / loudest : 1;
    _lowest[_at] = LowestGainAhead();
    _delayed[2 * _at] = left;
    _delayed[2 * _at + 1] = right;
    _at = (_at + 1) % kWindow;

    float sum = 0;
    for (const float lowest : _lowest) sum += lowest;
    _gain = std::min(sum / kWindow, _gain + (1 - _gain) * _releaseStep);
    left = _delayed[2 * _at] * _gain;
    right = _delayed[2 * _at + 1] * _gain;
  }
}

}  // namespace audio
