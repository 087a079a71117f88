/*
 * Looks up a colour along a gradient by blending the two keys around a time, and builds the common
 * fades as key lists. Colour and alpha are sampled separately and joined at the end.
 */
#include "engine/render/gradient.h"

namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::* value, float time, Value fallback) {
  if (keys.empty()) return fallback;
  // The next key is strictly later than `time`, so the two blended keys have different times.
  // Where keys share a time, the last wins.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().*value;
  if (next == keys.end()) return keys.back().*value;
  const Key& before = *std::prev(next);
  return math::Lerp(before.*value, (*next).*value, math::InverseLerp(before.time, next->time, time));
}

}  // namespace

Gradient Gradient::Between(Color start, Color end) {
  return {{{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}}};
}

Gradient Gradient::FadeOut(float from) { return {.alphaKeys = {{1, from}, {0, 1}}}; }

Gradient Gradient::FadeInOut(float in, float out) {
  return {.alphaKeys = {{0, 0}, {1, in}, {1, out}, {0, 1}}};
}

Color Gradient::Evaluate(float time) const {
  return Sample(colorKeys, &ColorKey::color, time, Color::White())
      .WithAlpha(Sample(alphaKeys, &AlphaKey::alpha, time, 1.f));
}
