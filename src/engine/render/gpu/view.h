#pragma once

#include <array>
#include <span>

#include "engine/base/math.h"

class Camera;

namespace render {

// What a camera sees, fixed for one drawing. The default one passes coordinates through.
struct View {
  View() = default;
  // Without the camera's shake unless `shaken`.
  View(const Camera& camera, Vec2 pixels, bool shaken);
  // What it will see from where it is headed (see `Camera::headsFor`), unshaken.
  static View AtRest(const Camera& camera, Vec2 pixels);

  bool SeesSphere(Vec3 center, float radius) const;
  // The pixels that a sphere, or points in clip space, may touch.
  Rect SphereArea(Vec3 center, float radius) const;
  Rect AreaOf(std::span<const Vec4> clipPoints) const;
  Vec2 ToPixels(Vec4 clip) const { return (Vec2(clip) / clip.w * 0.5f + 0.5f) * size; }
  Rect WholeArea() const { return {0, 0, size.x, size.y}; }
  // Of an orthographic view.
  float PixelsPerUnit() const { return size.y * projectionScale / 2; }
  // Moves an orthographic view within its plane onto the nearest whole pixel of a grid that stands still in
  // the world, so that two views that only moved in that plane, turned and zoomed alike, differ by whole
  // pixels: a picture of one is the other's, shifted.
  void SnapToPixels();
  // An orthographic view with `margin` more pixels on each side, whose pixels fall on this one's.
  View Widened(Vec2Int margin) const;
  // The view from `by` further on; an orthographic one moved along its forward sees the same pixels, each
  // at a depth moved by as much.
  View Moved(Vec3 by) const;

  Mat4 viewProjection = Mat4(1);
  Vec3 position;
  Vec3 right = axis::Right;
  Vec3 up = axis::Up;
  Vec3 forward = axis::Forward;
  Vec2 size = Vec2(1);
  float projectionScale = 1;  // Half-heights of the view to a unit, at distance 1.
  bool orthographic = true;
  std::array<Vec4, 6> planes;  // Facing inwards.
};

// The factor of the most stretched axis.
float LargestScale(const Mat4& matrix);

}  // namespace render
