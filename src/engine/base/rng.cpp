/*
 * Every draw comes down to calls of Next, which advances the state by one step, so the number and
 * order of draws decide what a seed replays. Gameplay and cosmetic draws have separate states, the
 * second seeded with the first's complement.
 */
#include "engine/base/rng.h"

#include "engine/base/global.h"
#include "engine/base/platform.h"

namespace {

struct Streams {
  RandomStream gameplay{platform::Options().seed};
  RandomStream cosmetic{~platform::Options().seed};
};

}  // namespace

RandomStream::RandomStream(uint64_t seed) : _state(seed) {}

// SplitMix64. The standard distributions are not used because they differ between libraries.
uint32_t RandomStream::Next() {
  uint64_t bits = _state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return uint32_t((bits ^ bits >> 31) >> 32);
}

int RandomStream::Range(int min, int max) {
  const int64_t span = int64_t(max) - min;
  // Scales 32 random bits to the span by multiplying and keeping the high half: a span of 6 and a
  // draw of 0x80000000 give 3. A negative span counts down from `min`, so (5, 2) gives 5, 4 or 3.
  const auto steps = int64_t(uint64_t(std::abs(span)) * Next() >> 32);
  return int(span < 0 ? min - steps : min + steps);
}

float RandomStream::Range(float min, float max) {
  constexpr float kLargest = (1 << 24) - 1;
  // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
  return std::lerp(min, max, float(Next() >> 8) / kLargest);
}

Vec2 RandomStream::InsideUnitCircle() {
  const float angle = Range(0.f, 2 * math::Pi);
  // Area grows with the radius squared; without the root, points would crowd the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  // The cube root does the same for volume.
  return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
  const float z = Range(-1.f, 1.f);
  const float angle = Range(0.f, 2 * math::Pi);
  // An even z gives an even spread over the sphere's surface.
  return {Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1 - z * z), z};
}

Quat RandomStream::Rotation() {
  const Quat aim = math::FromToRotation(axis::Forward, OnUnitSphere());
  // The roll about forward is applied first, then the aim.
  return aim * math::AngleAxis(Range(0.f, 360.f), axis::Forward);
}

RandomStream& rng::Gameplay() { return Global<Streams>().gameplay; }

RandomStream& rng::Cosmetic() { return Global<Streams>().cosmetic; }
