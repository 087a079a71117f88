#pragma once

#include "engine/base/math.h"

namespace VectorExtensions {

// Both ends count.
bool IsNumberInsideInterval(Vec2 interval, float number);
float GetMaxComponent(Vec3 vector);
// The unit direction from `origin`, turned left in the board's plane; zero between equal points.
Vec3 GetNormalForVectorBetweenPointsXY(Vec3 destino, Vec3 origin);
bool IsNan(Vec3 vector);

}  // namespace VectorExtensions

namespace MathHelper {

// Not clamped, and worked out in double precision.
float Lerp(double from, double to, double step);

}  // namespace MathHelper
