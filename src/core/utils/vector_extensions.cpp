/*
 * Offers small checks and calculations on vectors, and an interpolation between two numbers.
 */
#include "core/utils/vector_extensions.h"

namespace VectorExtensions {

bool IsNumberInsideInterval(Vec2 interval, float number) {
  return interval.x <= number && number <= interval.y;
}

float GetMaxComponent(Vec3 vector) { return std::max({vector.x, vector.y, vector.z}); }

Vec3 GetNormalForVectorBetweenPointsXY(Vec3 destino, Vec3 origin) {
  const Vec3 d = destino - origin;
  // (x, y) becomes (-y, x), a quarter turn: a direction of (1, 0) gives (0, 1). The z difference
  // is kept and counts towards the length.
  return math::Normalized(Vec3(-d.y, d.x, d.z));
}

bool IsNan(Vec3 vector) { return glm::any(glm::isnan(vector)); }

}  // namespace VectorExtensions

float MathHelper::Lerp(double from, double to, double step) {
  return static_cast<float>((to - from) * step + from);
}
