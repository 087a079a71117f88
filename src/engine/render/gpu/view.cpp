/*
 * Turns a camera into the fixed set of matrix, position, axes and frustum planes that one drawing
 * uses, then derives shifted, snapped or widened views from it and answers what a sphere covers.
 * Position, `viewProjection` and `planes` describe the same viewpoint, so whatever changes the
 * matrix must rebuild the planes from it afterwards. Culling reads the planes, while pixel areas
 * come from the matrix and `size`.
 */
#include "engine/render/gpu/view.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace render {
namespace {

// A clip-space point is inside where -w <= x <= w, and likewise for y and z, so each plane is the
// matrix's last row plus or minus one of the others: i = 0 adds row 0, i = 1 subtracts it.
// Dividing by the normal's length makes a dot product with a point a distance in world units,
// which `SeesSphere` compares with a radius.
std::array<Vec4, 6> PlanesOf(const Mat4& viewProjection) {
  const Mat4 rows = glm::transpose(viewProjection);
  std::array<Vec4, 6> planes;
  for (int i = 0; i < 6; ++i) {
    const Vec4 plane = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
    planes[i] = plane / glm::length(Vec3(plane));
  }
  return planes;
}

}  // namespace

View::View(const Camera& camera, Vec2 pixels, bool shaken)
    : position(camera.GetNode().Position()),
      right(camera.GetNode().Right()),
      up(camera.GetNode().Up()),
      forward(camera.GetNode().Forward()),
      size(pixels),
      orthographic(camera.orthographic) {
  const Vec2 shake = shaken ? camera.ShakeOffset() : Vec2(0);
  position += right * shake.x + up * shake.y;
  const Mat4 projection = camera.ProjectionMatrix(size.x / size.y);
  projectionScale = projection[1][1];
  // Shifting by -shake between view and projection matches the move of `position` along `right`
  // and `up`.
  viewProjection = glm::translate(projection, Vec3(-shake, 0)) * camera.ViewMatrix();
  planes = PlanesOf(viewProjection);
}

View View::AtRest(const Camera& camera, Vec2 pixels) {
  View rest(camera, pixels, false);
  if (!camera.headsFor) return rest;
  // Made as the view in the frame that stands there will be, so that the two agree to the bit.
  rest.position = camera.headsFor->position;
  const Mat4 projection = camera.ProjectionMatrix(pixels.x / pixels.y, camera.headsFor->orthographicSize);
  rest.projectionScale = projection[1][1];
  rest.viewProjection = glm::translate(projection, Vec3(0)) * camera.ViewMatrixAt(rest.position);
  rest.planes = PlanesOf(rest.viewProjection);
  return rest;
}

void View::SnapToPixels() {
  // At 100 pixels a unit a pixel is 0.01 units: a position 1.234 along `right` moves by -0.004 to
  // 1.23. The distance along `forward` stays.
  const float pixel = 1 / PixelsPerUnit();
  const auto snap = [pixel](float along) { return std::round(along / pixel) * pixel - along; };
  const Vec3 offset = right * snap(glm::dot(position, right)) + up * snap(glm::dot(position, up));
  position += offset;
  viewProjection = glm::translate(viewProjection, -offset);
  planes = PlanesOf(viewProjection);
}

View View::Moved(Vec3 by) const {
  View moved = *this;
  moved.position += by;
  moved.viewProjection = glm::translate(viewProjection, -by);
  moved.planes = PlanesOf(moved.viewProjection);
  return moved;
}

View View::Widened(Vec2Int margin) const {
  View wide = *this;
  wide.size = size + 2.f * Vec2(margin);
  // Going from 800 to 1000 pixels wide scales x by 0.8, so the old right edge, at clip x 1, lands
  // on pixel 900: the old 800 plus the margin of 100.
  wide.viewProjection = glm::scale(Mat4(1), Vec3(size / wide.size, 1)) * viewProjection;
  wide.projectionScale = projectionScale * size.y / wide.size.y;
  wide.planes = PlanesOf(wide.viewProjection);
  return wide;
}

bool View::SeesSphere(Vec3 center, float radius) const {
  return std::ranges::all_of(planes, [&](Vec4 plane) { return glm::dot(plane, Vec4(center, 1)) >= -radius; });
}

Rect View::SphereArea(Vec3 center, float radius) const {
  const Vec4 middle = viewProjection * Vec4(center, 1);
  const Vec4 diagonal = viewProjection * Vec4((right + up) * radius, 0);
  const Vec4 depth = viewProjection * Vec4(forward * radius, 0);
  // Opposite corners suffice, as `right` and `up` run along the screen's axes; both depths count
  // because perspective enlarges the nearer end.
  return AreaOf(std::array{middle - diagonal - depth, middle + diagonal - depth, middle - diagonal + depth,
                           middle + diagonal + depth});
}

Rect View::AreaOf(std::span<const Vec4> clipPoints) const {
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high = -low;
  for (const Vec4& point : clipPoints) {
    // At or behind the camera's plane the division by w has no meaningful pixel, so the whole view
    // is the cautious answer.
    if (point.w <= 0) return WholeArea();
    const Vec2 pixel = ToPixels(point);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  return Rect::FromCorners(low, high);
}

float LargestScale(const Mat4& matrix) {
  return std::sqrt(std::max({math::SqrLength(Vec3(matrix[0])), math::SqrLength(Vec3(matrix[1])),
                             math::SqrLength(Vec3(matrix[2]))}));
}

}  // namespace render
