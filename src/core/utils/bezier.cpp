/*
 * Evaluates Bezier curves, measures their length and samples splines and smoothed paths. The
 * points on them all come from Evaluate, which accepts control points in any number but zero.
 * BezierSpline picks the four points of one curve, evaluates them in the node's space and then
 * transforms the result to the world. Neighbouring curves share an end point, so curve i starts at
 * point 3 * i.
 */
#include "core/utils/bezier.h"

#include "engine/scene/node.h"

namespace {

// De Casteljau's construction, which uses the points up.
Vec3 Evaluate(std::span<Vec3> points, float t) {
  // Each pass blends neighbours and leaves one point fewer: 0, 1, 3 at t = 0.5 become 0.5, 2 and
  // then 1.25. Going up in k, a point is overwritten only after its last use. The list must not be
  // empty, or size() - 1 wraps around.
  for (size_t left = points.size() - 1; left > 0; --left) {
    for (size_t k = 0; k < left; ++k) points[k] = (1 - t) * points[k] + t * points[k + 1];
  }
  return points.front();
}

}  // namespace

Vec3 Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  std::array points{p0, p1, p2, p3};
  return Evaluate(points, math::Clamp01(t));
}

Vec3 Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  std::array points{p0, p1, p2};
  return Evaluate(points, math::Clamp01(t));
}

float Bezier::GetBezierLength(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float tolerance) {
  // The length lies between the chord's and the control polygon's; halving brings the two together.
  const float chord = glm::distance(p0, p3);
  const float polygon = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
  // The relative term ends the recursion even with a tolerance of zero, once the gap is slight for
  // the curve's size. The negated comparison also stops on NaN, which would otherwise have to be
  // caught separately.
  if (!(polygon - chord > std::max(tolerance, polygon * 1e-4f))) return (chord + polygon) / 2;
  const Vec3 middle = GetPoint(p0, p1, p2, p3, 0.5f);
  // These are the control points of the two halves, which join at `middle`. Each half gets half
  // the tolerance, so that their errors together stay within the whole.
  return GetBezierLength(p0, (p0 + p1) / 2.f, GetPoint(p0, p1, p2, 0.5f), middle, tolerance / 2) +
         GetBezierLength(middle, GetPoint(p1, p2, p3, 0.5f), (p2 + p3) / 2.f, p3, tolerance / 2);
}

std::array<Vec3, 4> BezierSpline::GetCurve(int index) const {
  // An index whose four points are not all there makes at() throw std::out_of_range.
  const int first = 3 * index;
  return {points.at(first), points.at(first + 1), points.at(first + 2), points.at(first + 3)};
}

Vec3 BezierSpline::GetPointForCurveAtIndex(int index, float t) const {
  const auto [p0, p1, p2, p3] = GetCurve(index);
  return GetNode().TransformPoint(Bezier::GetPoint(p0, p1, p2, p3, t));
}

Vec3 BezierSpline::GetDirectionForCurveAtIndex(int index, float t) const {
  const auto [p0, p1, p2, p3] = GetCurve(index);
  // The differences of the control points form the derivative's quadratic curve. Its factor of 3
  // is left out, as normalizing would cancel it.
  const Vec3 velocity = Bezier::GetPoint(p1 - p0, p2 - p1, p3 - p2, t);
  return math::Normalized(GetNode().TransformPoint(velocity) - GetNode().Position());
}

Vec3 BezierSpline::GetPoint(float t) const {
  const int count = static_cast<int>(points.size());
  // From t = 1 on, the last curve is used and Bezier::GetPoint clamps t to its end; the
  // computation below would pick a curve past the last.
  int first = count - 4;
  if (t < 1) {
    // The whole part selects the curve and the fraction is the place on it: with 7 points, so 2
    // curves, t = 0.75 becomes 1.5, which is the curve from point 3 at 0.5.
    t = std::max(t, 0.f) * ((count - 1) / 3);
    first = 3 * static_cast<int>(t);
    t -= std::floor(t);
  }
  return GetNode().TransformPoint(Bezier::GetPoint(points.at(first), points.at(first + 1),
                                                   points.at(first + 2), points.at(first + 3), t));
}

std::vector<Vec3> Curver::MakeSmoothCurve(const std::vector<Vec3>& arrayToCurve, float smoothness) {
  // Five points with a smoothness of 3 give 15 samples. A smoothness below 1 counts as 1, and an
  // empty input gives an empty curve.
  std::vector<Vec3> curve(arrayToCurve.size() * math::RoundToInt(std::max(smoothness, 1.f)));
  for (size_t i = 0; i < curve.size(); ++i) {
    // A fresh copy for each sample, because Evaluate overwrites its points.
    std::vector<Vec3> points = arrayToCurve;
    curve[i] = Evaluate(points, math::InverseLerp(0, curve.size() - 1, i));
  }
  return curve;
}
