#pragma once

#include <vector>

#include "engine/audio/recipe.h"

namespace audio {

inline constexpr int kSampleRate = 44100;

struct StereoSample {
  float left = 0;
  float right = 0;
};

using Samples = std::vector<StereoSample>;

// Renders a recipe, always to the same samples. Touches no engine state, so any thread may call it.
Samples Synthesise(const Recipe& recipe);

// The same sound played faster or slower, so that its pitch moves by `semitones`.
Samples Repitch(const Samples& samples, float semitones);

// The largest magnitude in either channel.
float Peak(const Samples& samples);

}  // namespace audio
