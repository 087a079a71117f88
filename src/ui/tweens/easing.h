#pragma once

enum class EasingType { Step = 0, Linear = 1, Sine = 2, Quadratic = 3, Cubic = 4, Quartic = 5, Quintic = 6 };

// Shapes a linear step from 0 to 1. A type outside the enumeration throws.
namespace Easing {

float EaseIn(double step, EasingType type);
float EaseOut(double step, EasingType type);
float EaseInOut(double step, EasingType type);
float EaseInOut(double step, EasingType easeInType, EasingType easeOutType);
// Eases in for an acceleration above 0 and out for one below, by as much as its size.
float Ease(double step, float acceleration, EasingType type);

}  // namespace Easing
