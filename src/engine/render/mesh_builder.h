#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"

// Composes one mesh from coloured primitives:
//
//   MeshBuilder house;
//   house.Paint(cream).RoundedBox({2, 1, 2}, 0.1f, {{0, 0.5f, 0}});
//   house.Paint(red).Roof({2.2f, 0.8f, 2.2f}, {.position = {0, 1.4f, 0}, .rotation = {0, 90, 0}});
//   Mesh mesh = house.Build();
//
// Every shape is centred on its placement, and round ones stand along y. Triangles are what a software
// driver pays for: lower `Segments` for small or numerous things.
class MeshBuilder {
 public:
  struct Placement {
    Vec3 position = Vec3(0);
    Vec3 rotation = Vec3(0);  // Euler angles in degrees.
    Vec3 scale = Vec3(1);
  };
  static const Placement kOrigin;

  // These hold for the shapes that follow.
  MeshBuilder& Paint(Color color);
  MeshBuilder& Paint(Color bottom, Color top);  // A gradient over each shape's own height.
  MeshBuilder& Segments(int aroundACircle);     // 16 at first.
  MeshBuilder& Faceted(bool faceted = true);    // Flat faces in place of smooth shading.
  // Shapes up to the matching `Pop` are placed inside this placement.
  MeshBuilder& Push(const Placement& group);
  MeshBuilder& Pop();

  MeshBuilder& Box(Vec3 size, const Placement& at = kOrigin);
  MeshBuilder& RoundedBox(Vec3 size, float radius, const Placement& at = kOrigin);
  MeshBuilder& Sphere(float radius, const Placement& at = kOrigin);
  MeshBuilder& Cylinder(float radius, float height, const Placement& at = kOrigin);
  MeshBuilder& RoundedCylinder(float radius, float height, float bevel, const Placement& at = kOrigin);
  MeshBuilder& Cone(float radius, float height, const Placement& at = kOrigin);
  MeshBuilder& Frustum(float bottomRadius, float topRadius, float height, const Placement& at = kOrigin);
  MeshBuilder& Capsule(float radius, float height, const Placement& at = kOrigin);  // Caps included.
  MeshBuilder& Torus(float radius, float tubeRadius, const Placement& at = kOrigin);
  // Turns (radius, y) points, listed from bottom to top, about y. Sharp corners stay sharp.
  MeshBuilder& Lathe(const std::vector<Vec2>& profile, const Placement& at = kOrigin);
  MeshBuilder& Rod(Vec3 from, Vec3 to, float radius);
  MeshBuilder& Roof(Vec3 size, const Placement& at = kOrigin);  // A prism whose ridge runs along z.
  MeshBuilder& Pyramid(Vec3 size, const Placement& at = kOrigin);
  // A simple polygon of the xy plane, in either winding, thickened along z with a rounded edge.
  MeshBuilder& Extrude(const std::vector<Vec2>& outline, float depth, float bevel = 0,
                       const Placement& at = kOrigin);

  // Flat shapes of the xy plane that face -z; a rotation of {90, 0, 0} lays them on the ground.
  MeshBuilder& Quad(Vec2 size, const Placement& at = kOrigin);
  MeshBuilder& Disc(float radius, const Placement& at = kOrigin);
  MeshBuilder& Polygon(const std::vector<Vec2>& outline, const Placement& at = kOrigin);

  // Keeps the mesh's own colours.
  MeshBuilder& Append(const Mesh& mesh, const Placement& at = kOrigin);

  Mesh Build() const;
  // Leaves out the triangles whose fronts none of these cameras sees, each looking along its view from afar,
  // as an orthographic camera of a fixed rotation does: it would cull them after paying for their corners.
  // One seen no more than `slack` (a cosine) past edge-on is kept. Only for a mesh that no other camera sees.
  Mesh BuildSeenAlong(std::span<const Vec3> views, float slack) const;

  // Outlines for `Extrude` and `Polygon`.
  static std::vector<Vec2> StarOutline(int points, float outerRadius, float innerRadius);
  static std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int cornerSegments = 4);

  // Triangles on their way into the mesh.
  struct Shape {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
  };

 private:
  MeshBuilder& AddPainted(Shape shape, const Placement& at);
  MeshBuilder& Add(const Shape& shape, const Mat4& transform);

  Shape _whole;
  std::vector<Mat4> _groups = {Mat4(1)};
  Color _bottom = Color::White();
  Color _top = Color::White();
  int _segments = 16;
  bool _faceted = false;
};
