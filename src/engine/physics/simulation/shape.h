#pragma once

#include <memory>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/simulation/bullet.h"

namespace physics::detail {

// A collider's form at its world scale. Spheres, capsules and boxes are all a box-shaped core (a
// point, a line or the box itself) grown by a radius.
struct Geometry {
  Vec3 core{0};  // Half extents.
  float radius = 0;
  std::shared_ptr<const CollisionMesh> mesh;
  Vec3 meshScale{1};
  bool convex = true;

  bool operator==(const Geometry&) const = default;
  bool IsSphere() const { return !mesh && core == Vec3(0); }
  bool IsEmpty() const;
  // The axis-aligned box around it, in its own space and when placed.
  btDbvtVolume LocalBox() const;
  btDbvtVolume WorldBox(const btTransform& pose) const;
};

// A point of a surface, the outward normal there, and how far away it is (negative from inside).
struct SurfacePoint {
  btVector3 position;
  btVector3 normal;
  float distance = 0;
};

// A geometry, not empty, placed in the world.
class Shape {
 public:
  explicit Shape(Geometry geometry, const btTransform& pose = btTransform::getIdentity());

  const Geometry& GetGeometry() const { return _geometry; }
  const btDbvtVolume& LocalBox() const { return _localBox; }
  const btTransform& Pose() const { return _object.getWorldTransform(); }
  void SetPose(const btTransform& pose) { _object.setWorldTransform(pose); }
  const btCollisionObject& Object() const { return _object; }
  btDbvtVolume WorldBox() const;

  // Not for meshes.
  SurfacePoint Nearest(const btVector3& point) const;
  // Where a sphere (a ray, for radius 0) that starts outside first meets the shape.
  std::optional<SurfacePoint> Cast(const btVector3& origin, float radius, const btVector3& direction,
                                   float maxDistance) const;
  bool Overlaps(const Shape& other, btDispatcher& dispatcher) const;

 private:
  void BuildMesh();
  std::optional<SurfacePoint> CastMesh(const btVector3& origin, float radius, const btVector3& direction,
                                       float maxDistance) const;

  Geometry _geometry;
  btDbvtVolume _localBox;
  std::unique_ptr<btTriangleMesh> _triangles;
  std::unique_ptr<btCollisionShape> _shape;
  btCollisionObject _object;
};

}  // namespace physics::detail
