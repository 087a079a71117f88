#pragma once

#include <vector>

#include "engine/base/math.h"

// A colour over 0..1, with colour and alpha keyed apart, each in order of time. White without keys.
struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0;

    void Fields(auto& archive) {
      archive("color", color);
      archive("time", time);
    }
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;

    void Fields(auto& archive) {
      archive("alpha", alpha);
      archive("time", time);
    }
  };

  static Gradient Solid(Color color) { return Between(color, color); }
  static Gradient Between(Color start, Color end);
  // White that stays opaque until `from` and is gone at 1.
  static Gradient FadeOut(float from = 0);
  // White that appears by `in` and starts to go at `out`.
  static Gradient FadeInOut(float in, float out);

  Color Evaluate(float time) const;

  void Fields(auto& archive) {
    archive("colorKeys", colorKeys);
    archive("alphaKeys", alphaKeys);
  }

  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
};
