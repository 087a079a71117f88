/*
 * Renders a recipe into stereo samples, and shifts finished samples in pitch. Synthesise has
 * AddVoice mix the notes into one buffer; RenderNote builds a note in mono from sines and noise,
 * both run through AddShaped, which takes pitch and loudness from a NoteShape. Reverberation, the
 * folding or trimming of the end and the scaling to the volume then work on the whole buffer, in
 * that order. Nothing is kept between calls, and the noise is seeded from step and key, so a
 * recipe gives the same samples each time.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <glm/common.hpp>
#include <numbers>
#include <random>

namespace audio {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSampleRate;
// Noise bands are held down to this, which keeps the tan in Tune well short of its pole at half
// the sample rate.
constexpr float kHighestFrequency = 12000;
// A decay is inaudible after this many time constants.
constexpr float kRingOut = 6;
constexpr float kRoomTail = 1.2f;
// Pitch and envelope are worked out once for this many samples.
constexpr size_t kBlock = 32;

size_t SampleCount(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

float Frequency(float key) { return 440 * std::exp2((key - 69) / 12); }

// White noise through a band-pass filter, at about the same loudness wherever the band lies.
class NoiseBand {
 public:
  explicit NoiseBand(unsigned seed) : _random(seed) {}

  // Sets up a state-variable filter, whose `_band` and `_low` carry on so that a new pitch does
  // not click. The power it lets through grows with centre times resonance, so `_level` falls with
  // the root of that: four times the frequency halves it.
  void Tune(float frequency, float resonance) {
    const float centre = std::min(frequency, kHighestFrequency);
    _g = std::tan(kTau / 2 * centre * kSampleTime);
    _scale = 1 / (1 + _g * (_g + 1 / resonance));
    _level = 0.6f * std::sqrt(kSampleRate / (centre * resonance * 3));
  }

  float Next() {
    const float white = static_cast<float>(_random()) / static_cast<float>(std::minstd_rand::max()) * 2 - 1;
    const float band = (_band + _g * (white - _low)) * _scale;
    _low += 2 * _g * band;
    _band = 2 * band - _band;
    // The band alone leaves a hiss above it.
    _smoothed += (band - _smoothed) * std::min(1.0f, 5 * _g);
    return _smoothed * _level;
  }

 private:
  std::minstd_rand _random;
  float _g = 0, _scale = 0, _level = 0;
  float _band = 0, _low = 0, _smoothed = 0;
};

// Pitch and loudness of one note over time.
struct NoteShape {
  const Voice& voice;
  float key;
  float held;

  bool Sustained() const { return voice.instrument.sustain > 0; }

  // A struck note ignores `held`: with the default attack and decay it lasts 0.002 + 6 * 0.1 =
  // 0.602 s. A sustained one goes on for six release times after it is let go.
  float Duration() const {
    const Instrument& instrument = voice.instrument;
    return Sustained() ? held + instrument.release * kRingOut
                       : instrument.attack + instrument.decay * kRingOut;
  }

  float FrequencyAt(float time) const {
    const Instrument& instrument = voice.instrument;
    const float glideTime = Sustained() ? held : instrument.decay * 3;
    const float glide = voice.slide * std::min(1.0f, time / glideTime);
    const float bend = instrument.bend * std::exp(-time / instrument.bendTime);
    const float vibrato = instrument.vibrato * std::sin(kTau * instrument.vibratoRate * time);
    return Frequency(key + glide + bend + vibrato);
  }

  float LevelAt(float time, float decayScale) const {
    const Instrument& instrument = voice.instrument;
    const float rise = std::min(1.0f, time / instrument.attack);
    const float fall = std::exp(-std::max(0.0f, time - instrument.attack) / (instrument.decay * decayScale));
    const float release = Sustained() ? std::exp(-std::max(0.0f, time - held) / instrument.release) : 1;
    return rise * std::lerp(fall, 1.0f, instrument.sustain) * release;
  }
};

// Adds a source to `out` under the note's envelope. `tune` hears the frequency before each block of `next`
// calls.
void AddShaped(std::vector<float>& out, const NoteShape& shape, float gain, float decayScale, auto tune,
               auto next) {
  float level = 0;
  for (size_t start = 0; start < out.size(); start += kBlock) {
    const size_t end = std::min(out.size(), start + kBlock);
    // The level moves in a straight line to the envelope at the block's end, which avoids steps.
    // The last block aims at 0, so the note ends without a click even where a partial decays
    // slowly.
    const float goal = end == out.size() ? 0 : gain * shape.LevelAt(end * kSampleTime, decayScale);
    const float change = (goal - level) / (end - start);
    tune(shape.FrequencyAt(start * kSampleTime));
    for (size_t i = start; i < end; ++i) {
      out[i] += next() * level;
      level += change;
    }
  }
}

// Turns a point on the unit circle a little at each sample and takes its height as the sine, so
// the phase runs on when the pitch changes. The division in `tune` pulls the point back to length
// 1 before rounding errors add up.
void AddPartial(std::vector<float>& out, const NoteShape& shape, const Partial& partial) {
  if (Frequency(shape.key) * partial.ratio > kHighestFrequency) return;
  std::complex<float> phase = 1;
  std::complex<float> turn;
  const auto tune = [&](float frequency) {
    turn = std::polar(1.0f, kTau * frequency * partial.ratio * kSampleTime);
    phase /= std::sqrt(std::norm(phase));
  };
  AddShaped(out, shape, partial.gain, partial.decay, tune, [&] { return (phase *= turn).imag(); });
}

std::vector<float> RenderNote(const NoteShape& shape, unsigned seed) {
  const Instrument& instrument = shape.voice.instrument;
  std::vector<float> out(SampleCount(shape.Duration()));
  for (const Partial& partial : instrument.partials) AddPartial(out, shape, partial);
  if (instrument.noise > 0) {
    NoiseBand noise(seed);
    const auto tune = [&](float frequency) { noise.Tune(frequency, instrument.resonance); };
    AddShaped(out, shape, instrument.noise, 1, tune, [&] { return noise.Next(); });
  }
  return out;
}

void AddVoice(Samples& out, const Voice& voice, int repeats) {
  // Pan -1 gives the angle 0 and all of the sound to the left; pan 0 gives an eighth of a turn and
  // 0.707 to each side, so the power stays even.
  const float angle = (voice.pan + 1) * kTau / 8;
  const float left = voice.gain * std::cos(angle);
  const float right = voice.gain * std::sin(angle);
  for (int repeat = 0; repeat < repeats; ++repeat) {
    for (const Note& note : voice.phrase.notes) {
      const int step = repeat * voice.phrase.steps + note.start;
      // Steps count on across repeats, and the odd ones are late: with a step of 0.08 s and a
      // swing of 0.5, step 3 starts at 3.5 * 0.08 = 0.28 s.
      const size_t start = SampleCount(voice.at + (step + (step % 2) * double{voice.swing}) * voice.step);
      const NoteShape shape{voice, note.key + voice.transpose, note.length * voice.step};
      const std::vector<float> mono = RenderNote(shape, 1 + step * 7919 + note.key);
      out.resize(std::max(out.size(), start + mono.size()));
      for (size_t i = 0; i < mono.size(); ++i) {
        out[start + i].left += mono[i] * left;
        out[start + i].right += mono[i] * right;
      }
    }
  }
}

// A delay that feeds back into itself, darker at each round.
class Echo {
 public:
  explicit Echo(size_t length) : _line(length) {}

  // Returns what went in one line length ago and feeds it back, dulled by the low-pass in `_dark`;
  // the factor 0.8 makes it die away.
  float Comb(float input) {
    const float delayed = _line[_at];
    _dark += (delayed - _dark) * 0.45f;
    Push(input + _dark * 0.8f);
    return delayed;
  }

  float Diffuse(float input) {
    const float output = _line[_at] - input * 0.5f;
    Push(input + output * 0.5f);
    return output;
  }

 private:
  void Push(float value) {
    // The offset keeps a dying tail out of the slow denormal range.
    _line[_at] = value + 1e-18f;
    if (++_at == _line.size()) _at = 0;
  }

  std::vector<float> _line;
  size_t _at = 0;
  float _dark = 0;
};

// Reverberates one channel; `spread` lengthens its delays, so that the two channels differ.
void AddRoom(Samples& samples, float StereoSample::* channel, float amount, size_t spread) {
  std::array combs{Echo(1116 + spread), Echo(1277 + spread), Echo(1422 + spread), Echo(1617 + spread)};
  std::array diffusers{Echo(556 + spread), Echo(341 + spread)};
  for (StereoSample& sample : samples) {
    float wet = 0;
    for (Echo& comb : combs) wet += comb.Comb(sample.*channel);
    for (Echo& diffuser : diffusers) wet = diffuser.Diffuse(wet);
    sample.*channel += wet * amount / combs.size();
  }
}

// Folds everything past `length` onto the start, so that the loop has no seam.
void WrapTail(Samples& samples, size_t length) {
  // The remainder handles a tail longer than the loop: with a length of 1000, sample 2100 lands on
  // 100.
  for (size_t i = length; i < samples.size(); ++i) {
    samples[i % length].left += samples[i].left;
    samples[i % length].right += samples[i].right;
  }
  // This also pads with silence a loop whose notes end early.
  samples.resize(length);
}

void TrimSilence(Samples& samples) {
  const float floor = Peak(samples) * 0.001f;
  while (!samples.empty() &&
         std::max(std::abs(samples.back().left), std::abs(samples.back().right)) <= floor) {
    samples.pop_back();
  }
}

void Normalise(Samples& samples, float volume) {
  const float peak = Peak(samples);
  if (peak == 0) return;
  for (StereoSample& sample : samples) {
    sample.left *= volume / peak;
    sample.right *= volume / peak;
  }
}

double Seconds(const Voice& voice) { return double{voice.step} * voice.phrase.steps; }

}  // namespace

Samples Synthesise(const Recipe& recipe) {
  double longest = 0;
  for (const Voice& voice : recipe.voices) longest = std::max(longest, Seconds(voice));
  // Past this point the loop is at least one sample long, as the remainder in WrapTail needs.
  if (SampleCount(longest) == 0) return {};

  Samples samples;
  for (const Voice& voice : recipe.voices) {
    const bool repeats = recipe.loop && Seconds(voice) > 0;
    // A loop of 4 s with a voice of 1.5 s gives 2.67, so 3 passes; the last 0.5 s is folded onto
    // the start.
    AddVoice(samples, voice, repeats ? static_cast<int>(std::lround(longest / Seconds(voice))) : 1);
  }
  if (recipe.room > 0) {
    samples.resize(samples.size() + SampleCount(kRoomTail));
    AddRoom(samples, &StereoSample::left, recipe.room, 0);
    AddRoom(samples, &StereoSample::right, recipe.room, 23);
  }
  // The room comes before this so that its tail is wrapped too, and the scaling after it, as
  // folding can raise the peak.
  if (recipe.loop) {
    WrapTail(samples, SampleCount(longest));
  } else {
    TrimSilence(samples);
  }
  Normalise(samples, recipe.volume);
  samples.shrink_to_fit();
  return samples;
}

Samples Repitch(const Samples& samples, float semitones) {
  const double speed = std::exp2(semitones / 12.0);
  Samples out;
  out.reserve(static_cast<size_t>(samples.size() / speed) + 1);
  // Each output blends a sample with the one after it, which must exist. Adding 1 here, rather
  // than subtracting it from the unsigned size, makes empty input give empty output. An octave up
  // has speed 2 and half the length.
  for (double position = 0; position + 1 < samples.size(); position += speed) {
    const auto index = static_cast<size_t>(position);
    const auto blend = static_cast<float>(position - index);
    out.push_back({glm::mix(samples[index].left, samples[index + 1].left, blend),
                   glm::mix(samples[index].right, samples[index + 1].right, blend)});
  }
  return out;
}

float Peak(const Samples& samples) {
  float peak = 0;
  for (const StereoSample& sample : samples)
    peak = std::max({peak, std::abs(sample.left), std::abs(sample.right)});
  return peak;
}

}  // namespace audio
