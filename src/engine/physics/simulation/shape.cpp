/*
 * Turns a Geometry into a Bullet collision shape and answers nearest-point, cast and overlap
 * queries about it. Forms without a mesh are handled by plain geometry in Nearest, on which Cast
 * and the sphere cases of Overlaps rest; meshes and the remaining pairs go to Bullet. The
 * constructor builds the Bullet shape first, then hands it to the collision object, whose
 * transform is the one place where the pose is kept.
 */
#include "engine/physics/simulation/shape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace physics::detail {
namespace {

constexpr float kSmallestExtent = 1e-4f;
constexpr float kCastTolerance = 1e-4f;
constexpr int kMaxCastSteps = 40;
constexpr float kMeshMargin = 0.005f;

// With a radius, the first positive axis of the core decides the capsule's direction, so a core is
// meant to have at most one. Bullet's capsule height leaves out the caps: core (0, 0.5, 0) with
// radius 0.25 gives height 1 and a total length of 1.5.
std::unique_ptr<btCollisionShape> MakePrimitive(Vec3 core, float radius) {
  // A flat box keeps a little thickness on its zero axes.
  if (radius == 0) return std::make_unique<btBoxShape>(ToBullet(glm::max(core, Vec3(kSmallestExtent))));
  if (core.x > 0) return std::make_unique<btCapsuleShapeX>(radius, 2 * core.x);
  if (core.y > 0) return std::make_unique<btCapsuleShape>(radius, 2 * core.y);
  if (core.z > 0) return std::make_unique<btCapsuleShapeZ>(radius, 2 * core.z);
  return std::make_unique<btSphereShape>(radius);
}

btDbvtVolume Transformed(const btDbvtVolume& box, const btTransform& pose) {
  // The absolute rotation gives the half extents that enclose the turned box: a unit half-extent
  // box turned 45 degrees about Z reaches 1.414 along X and Y.
  return btDbvtVolume::FromCE(pose * box.Center(), pose.getBasis().absolute() * box.Extents());
}

// Notes whether any of the points that an algorithm finds is a penetration.
struct OverlapResult : btManifoldResult {
  using btManifoldResult::btManifoldResult;
  // Nothing is passed on to the base class, so no manifold is needed. A gap of exactly 0 counts as
  // overlap.
  void addContactPoint(const btVector3&, const btVector3&, btScalar gap) override { overlaps |= gap <= 0; }

  bool overlaps = false;
};

}  // namespace

bool Geometry::IsEmpty() const {
  if (mesh && mesh->vertices.empty()) return true;
  const btVector3 half = LocalBox().Extents();
  // Written as a negated comparison so that a NaN size counts as empty too. The diagonal is
  // measured, so a form that is flat on one axis is not empty.
  return !(half.length() >= kSmallestExtent);
}

btDbvtVolume Geometry::LocalBox() const {
  if (!mesh || mesh->vertices.empty()) return btDbvtVolume::FromCE({0, 0, 0}, ToBullet(core + radius));
  Vec3 low = mesh->vertices.front() * meshScale;
  Vec3 high = low;
  // Low and high are compared after scaling, so a mirrored (negative) scale still gives a proper
  // box.
  for (Vec3 vertex : mesh->vertices) {
    low = glm::min(low, vertex * meshScale);
    high = glm::max(high, vertex * meshScale);
  }
  return btDbvtVolume::FromMM(ToBullet(low), ToBullet(high));
}

// The radius is added after the turn, since a round part reaches equally far at any angle. A core
// (0, 1, 0) with radius 0.5, turned 45 degrees about Z, reaches 0.707 + 0.5 = 1.207 along X;
// turning its local box would give 1.414.
btDbvtVolume Geometry::WorldBox(const btTransform& pose) const {
  if (mesh) return Transformed(LocalBox(), pose);
  return btDbvtVolume::FromCE(pose.getOrigin(),
                              pose.getBasis().absolute() * ToBullet(core) + ToBullet(Vec3(radius)));
}

Shape::Shape(Geometry geometry, const btTransform& pose)
    : _geometry(std::move(geometry)), _localBox(_geometry.LocalBox()) {
  if (_geometry.mesh) {
    BuildMesh();
  } else {
    _shape = MakePrimitive(_geometry.core, _geometry.radius);
  }
  _object.setCollisionShape(_shape.get());
  SetPose(pose);
}

void Shape::BuildMesh() {
  const CollisionMesh& mesh = *_geometry.mesh;
  // Too few indices for a single triangle also fall back to the hull, which needs only the
  // vertices.
  if (_geometry.convex || mesh.indices.size() < 3) {
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off the bounds, which are then computed once below, after the margin that they
    // include is set.
    for (Vec3 vertex : mesh.vertices) hull->addPoint(ToBullet(vertex * _geometry.meshScale), false);
    hull->setMargin(kMeshMargin);
    hull->recalcLocalAabb();
    _shape = std::move(hull);
    return;
  }
  auto corner = [&](size_t index) {
    // A bad index throws here instead of reading past the vertices.
    return ToBullet(mesh.vertices.at(mesh.indices[index]) * _geometry.meshScale);
  };
  _triangles = std::make_unique<btTriangleMesh>();
  // One or two indices left over at the end are ignored: 8 indices make two triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    _triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
  }
  // Bullet keeps a pointer to the triangles without owning them, so _triangles must outlive
  // _shape; the order of the members sees to that.
  _shape = std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true);
}

btDbvtVolume Shape::WorldBox() const {
  // For a mesh this uses the box from construction, which spares a walk over all vertices at each
  // call.
  return _geometry.mesh ? Transformed(_localBox, Pose()) : _geometry.WorldBox(Pose());
}

// Works in the shape's own space by clamping the point to the core. For a box with half extents 1,
// the point (3, 0, 0) clamps to (1, 0, 0): normal +X, distance 2. From inside, (0.5, 0, 0) has
// depths (0.5, 1, 1), so the normal is again +X and the distance -0.5.
SurfacePoint Shape::Nearest(const btVector3& point) const {
  const btVector3 core = ToBullet(_geometry.core);
  const btVector3 local = Pose().invXform(point);
  btVector3 onCore = local;
  onCore.setMax(-core);
  onCore.setMin(core);

  btVector3 normal = local - onCore;
  float distance = normal.length();
  if (distance > SIMD_EPSILON) {
    normal /= distance;
  } else {  // Inside the core: the way out is through the nearest face.
    const btVector3 depths = core - local.absolute();
    const int axis = depths.minAxis();
    normal.setZero();
    normal[axis] = local[axis] < 0 ? -1 : 1;
    distance = -depths[axis];
  }
  // The surface lies one radius outside the core. The centre of a sphere thus gets minus the
  // radius, with an axis as its normal, since no direction is nearer than another.
  distance -= _geometry.radius;
  normal = Pose().getBasis() * normal;
  return {point - normal * distance, normal, distance};
}

// The distance to a convex shape is convex along a line, so Newton's method never oversteps.
std::optional<SurfacePoint> Shape::Cast(const btVector3& origin, float radius, const btVector3& direction,
                                        float maxDistance) const {
  if (_geometry.mesh) return CastMesh(origin, radius, direction, maxDistance);
  float travelled = 0;
  for (int step = 0; step < kMaxCastSteps && travelled <= maxDistance; ++step) {
    const SurfacePoint nearest = Nearest(origin + direction * travelled);
    const float gap = nearest.distance - radius;
    const float closing = -nearest.normal.dot(direction);
    // A sphere that starts in overlap, or that does not approach, meets nothing. One that starts
    // within the tolerance and approaches is a hit at distance 0.
    if (step == 0 && (gap < 0 || closing <= 0)) break;
    if (gap < kCastTolerance) return SurfacePoint{nearest.position, nearest.normal, travelled};
    // Past the closest approach the distance cannot shrink again.
    if (closing <= 0) break;
    // The gap closes only by the part of the travel that goes against the normal: a gap of 1 at 60
    // degrees to the normal (closing 0.5) needs a travel of 2. This relies on a direction of
    // length 1.
    travelled += gap / closing;
  }
  return std::nullopt;
}

std::optional<SurfacePoint> Shape::CastMesh(const btVector3& origin, float radius, const btVector3& direction,
                                            float maxDistance) const {
  // A needlessly long ray costs precision.
  const btDbvtVolume box = WorldBox();
  // Nothing of the shape lies beyond the distance to its box's centre plus the box's half diagonal
  // and the radius. Bullet's hit fractions refer to this shortened length, so they are multiplied
  // by it and not by maxDistance.
  const float length = std::min(maxDistance, origin.distance(box.Center()) + box.Extents().length() + radius);
  const btTransform from(btQuaternion::getIdentity(), origin);
  const btTransform to(btQuaternion::getIdentity(), origin + direction * length);
  auto* object = const_cast<btCollisionObject*>(&_object);  // Bullet only reads it.

  if (radius == 0) {
    btCollisionWorld::ClosestRayResultCallback ray(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, object, _shape.get(), Pose(), ray);
    if (!ray.hasHit()) return std::nullopt;
    return SurfacePoint{ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * length};
  }
  const btSphereShape sphere(radius);
  btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&sphere, from, to, object, _shape.get(), Pose(), sweep, 0);
  if (!sweep.hasHit()) return std::nullopt;
  return SurfacePoint{sweep.m_hitPointWorld, sweep.m_hitNormalWorld, sweep.m_closestHitFraction * length};
}

bool Shape::Overlaps(const Shape& other, btDispatcher& dispatcher) const {
  if (_geometry.IsSphere() && !other._geometry.mesh) {
    return other.Nearest(Pose().getOrigin()).distance <= _geometry.radius;
  }
  // Swapped, the call lands in the branch above, so it recurses just once.
  if (other._geometry.IsSphere() && !_geometry.mesh) return other.Overlaps(*this, dispatcher);

  const btCollisionObjectWrapper a(nullptr, _shape.get(), &_object, Pose(), -1, -1);
  const btCollisionObjectWrapper b(nullptr, other._shape.get(), &other._object, other.Pose(), -1, -1);
  btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  OverlapResult result(&a, &b);
  algorithm->processCollision(&a, &b, btDispatcherInfo(), &result);
  // The dispatcher supplied the memory, so the destructor is called by hand and the memory given
  // back to the dispatcher; delete would be wrong here.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return result.overlaps;
}

}  // namespace physics::detail
