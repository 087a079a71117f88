/*
 * Reads curves from JSON, writes them back and eases fractions of time. One table pairs the stored
 * name of an ease with its function: reading searches it by name, while Write and Eased index it
 * by the enumeration's value. Evaluate hands the keys to Sample, which calls Eased between two
 * keys.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <array>
#include <glm/gtx/easing.hpp>

#include "engine/data/archive.h"

namespace {

struct EaseFunction {
  std::string_view name;
  float (*evaluate)(const float&);
};

// In the order of the enumeration.
constexpr auto kEases = std::to_array<EaseFunction>({
    {"Linear", glm::linearInterpolation<float>},
    {"InSine", glm::sineEaseIn<float>},
    {"OutSine", glm::sineEaseOut<float>},
    {"InOutSine", glm::sineEaseInOut<float>},
    {"InQuad", glm::quadraticEaseIn<float>},
    {"OutQuad", glm::quadraticEaseOut<float>},
    {"InOutQuad", glm::quadraticEaseInOut<float>},
    {"InCubic", glm::cubicEaseIn<float>},
    {"OutCubic", glm::cubicEaseOut<float>},
    {"InOutCubic", glm::cubicEaseInOut<float>},
    {"InCirc", glm::circularEaseIn<float>},
    {"OutCirc", glm::circularEaseOut<float>},
    {"InBack", glm::backEaseIn<float>},
    {"OutBack", glm::backEaseOut<float>},
    {"OutElastic", glm::elasticEaseOut<float>},
    {"OutBounce", glm::bounceEaseOut<float>},
    {"Step", [](const float&) { return 0.0f; }},
});
// This checks the length only. Two entries in the wrong order would still compile, and each ease
// would get the other's name and function.
static_assert(kEases.size() == static_cast<size_t>(Ease::Step) + 1);

Ease ReadEase(const Json& json, const ReadContext& context) {
  const auto found = std::ranges::find(kEases, json.ToText(), &EaseFunction::name);
  if (found == kEases.end()) context.Fail("no ease is named " + json.Dump());
  return static_cast<Ease>(found - kEases.begin());
}

Key<float> ReadKey(const Json& json, const ReadContext& context) {
  const auto items = context.ItemsOf(json);
  if (items.size() < 2 || items.size() > 3) context.Fail("expected [time, value] or [time, value, ease]");
  Key<float> key;
  Codec<float>::Read(items[0], key.time, context);
  Codec<float>::Read(items[1], key.value, context);
  if (items.size() == 3) key.ease = ReadEase(items[2], context);
  return key;
}

}  // namespace

float Eased(Ease ease, float time) {
  if (time <= 0) return 0;
  // Negated so that NaN, which fails both comparisons, gives 1 and never reaches an ease function.
  // Step too gets its final 1 from here.
  if (!(time < 1)) return 1;
  return kEases[static_cast<size_t>(ease)].evaluate(time);
}

float Curve::Evaluate(float time) const { return _keys.empty() ? 0 : Sample(_keys, time); }

void Codec<Curve>::Read(const Json& json, Curve& curve, const ReadContext& context) {
  if (json.IsString()) {
    curve = ReadEase(json, context);
  } else if (json.IsNumber()) {
    curve = Curve::Constant(json.AsFloat());
  } else {
    Keys<float> keys;
    for (const Json& item : context.ItemsOf(json)) keys.push_back(ReadKey(item, context.Item(keys.size())));
    // Equal times pass and make a jump: with [0, 0], [1, 5], [1, 8] the value nears 5 and is 8
    // from time 1 on. Sample never divides by the zero gap, as it skips keys whose time has come.
    if (!std::ranges::is_sorted(keys, {}, &Key<float>::time)) context.Fail("the keys' times must ascend");
    curve = Curve(std::move(keys));
  }
}

// Always the long form, whichever was read: "OutQuad" comes back as [[0, 0, "InOutSine"], [1, 1,
// "OutQuad"]].
Json Codec<Curve>::Write(const Curve& curve) {
  Json keys = Json::Array();
  for (const Key<float>& key : curve.GetKeys()) {
    keys.Add(Json::Array({key.time, key.value, kEases[static_cast<size_t>(key.ease)].name}));
  }
  return keys;
}
