#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Bezier {

// The cubic curve at t, which is clamped to 0..1.
Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
// The quadratic one.
Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);
// The cubic curve's length, to within about `tolerance`.
float GetBezierLength(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float tolerance);

}  // namespace Bezier

// Cubic curves joined end to end, in its node's space.
class BezierSpline : public Component {
 public:
  // In the world; t runs from 0 to 1 over all the curves.
  Vec3 GetPoint(float t) const;
  // One curve: its control points as they are stored, and its point and direction in the world.
  std::array<Vec3, 4> GetCurve(int index) const;
  Vec3 GetPointForCurveAtIndex(int index, float t) const;
  Vec3 GetDirectionForCurveAtIndex(int index, float t) const;

  std::vector<Vec3> points;  // Three for each curve, and one more.
};

namespace Curver {

// Points along the one curve that has all of these as its control points, `smoothness` for each.
std::vector<Vec3> MakeSmoothCurve(const std::vector<Vec3>& arrayToCurve, float smoothness);

}  // namespace Curver
