/*
 * Turns linear progress into a curved one without keeping any state. EaseIn holds the curves, and
 * the other functions mirror, halve or blend its result, so a changed curve there changes them
 * all.
 */
#include "ui/tweens/easing.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Easing {

float EaseIn(double step, EasingType type) {
  switch (type) {
    case EasingType::Step: return step < 0.5 ? 0 : 1;
    case EasingType::Linear: return step;
    case EasingType::Sine: return 1 - std::cos(step * std::numbers::pi / 2);
    case EasingType::Quadratic: return std::pow(step, 2);
    case EasingType::Cubic: return std::pow(step, 3);
    case EasingType::Quartic: return std::pow(step, 4);
    case EasingType::Quintic: return std::pow(step, 5);
  }
  throw std::logic_error("There is no such easing type");
}

// The way out is the way in, turned about the middle; a step is the same jump in every form.
float EaseOut(double step, EasingType type) {
  return type == EasingType::Step ? EaseIn(step, type) : 1 - EaseIn(1 - step, type);
}

float EaseInOut(double step, EasingType type) {
  if (type == EasingType::Step) return EaseIn(step, type);
  // Each half runs a whole curve at half height, and the two meet at 0.5. Quadratic gives 0.125 at
  // step 0.25 and 0.875 at step 0.75.
  return step < 0.5 ? EaseIn(2 * step, type) / 2 : (1 + EaseOut(2 * step - 1, type)) / 2;
}

float EaseInOut(double step, EasingType easeInType, EasingType easeOutType) {
  return EaseInOut(step, step < 0.5 ? easeInType : easeOutType);
}

float Ease(double step, float acceleration, EasingType type) {
  if (acceleration == 0) return step;
  const float eased = acceleration > 0 ? EaseIn(step, type) : EaseOut(step, type);
  // Quadratic at step 0.5 with acceleration 0.5 goes halfway from 0.5 to 0.25, which is 0.375; a
  // size above 1 goes past the curve.
  return step + (eased - step) * std::abs(acceleration);
}

}  // namespace Easing
