#pragma once

#include <cstdint>

#include "engine/base/math.h"

// A seeded stream of random numbers that is the same on every platform.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0);

  uint32_t Next();
  // Excludes `max`; gives `min` when the two are equal.
  int Range(int min, int max);
  // Includes `max`.
  float Range(float min, float max);
  float Value() { return Range(0.f, 1.f); }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Quat Rotation();

 private:
  uint64_t _state;
};

// The game's random source, seeded by --seed.
namespace rng {

RandomStream& Gameplay();
// For particles, shards and other looks, so that changing an effect never changes how a seed plays.
RandomStream& Cosmetic();

inline int Range(int min, int max) { return Gameplay().Range(min, max); }
inline float Range(float min, float max) { return Gameplay().Range(min, max); }
inline float Value() { return Gameplay().Value(); }

// One element of a list that is not empty.
template <class List>
decltype(auto) Pick(List& list) {
  return list.at(Range(0, int(list.size())));
}

}  // namespace rng
