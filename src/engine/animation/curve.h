#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/base/math.h"

class Json;
struct ReadContext;
template <class T>
struct Codec;

// A value at a time, and the ease of the way to it from the key before.
template <class T>
struct Key {
  float time = 0;
  T value{};
  Ease ease = Ease::InOutSine;
};

// Keys in ascending time. Before the first and after the last, that key's value holds.
template <class T>
using Keys = std::vector<Key<T>>;

// The value of keys (at least one) at a time.
template <class T>
T Sample(const Keys<T>& keys, float time) {
  if (time < keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key<T>& from = keys[i - 1];
    const Key<T>& to = keys[i];
    if (time >= to.time) continue;
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return from.value;
    } else {
      const float blend = Eased(to.ease, (time - from.time) / (to.time - from.time));
      return math::LerpUnclamped(from.value, to.value, blend);
    }
  }
  return keys.back().value;
}

// A number that changes over time: `Curve{{0, 0}, {0.7f, 1.2f, Ease::OutQuad}, {1, 1}}`, or
// `Curve(Ease::OutQuad)` for the way from (0, 0) to (1, 1). Without keys it is 0 everywhere.
// Stored likewise: [[0, 0], [0.7, 1.2, "OutQuad"], [1, 1]], or "OutQuad", or a constant number.
class Curve {
 public:
  Curve() = default;
  Curve(Ease ease) : Curve{{0, 0}, {1, 1, ease}} {}
  Curve(std::initializer_list<Key<float>> keys) : _keys(keys) {}
  explicit Curve(Keys<float> keys) : _keys(std::move(keys)) {}
  static Curve Constant(float value) { return Curve{{0, value}}; }

  float Evaluate(float time) const;
  bool Empty() const { return _keys.empty(); }
  // The time of the last key.
  float Duration() const { return _keys.empty() ? 0 : _keys.back().time; }
  const Keys<float>& GetKeys() const { return _keys; }

 private:
  Keys<float> _keys;
};

template <>
struct Codec<Curve> {
  static void Read(const Json& json, Curve& curve, const ReadContext& context);
  static Json Write(const Curve& curve);
};
