#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace physics::detail {
struct Fixture;
struct Geometry;
}  // namespace physics::detail

// How a surface grips and bounces. Colliders share one, so a change reaches them all. Two touching
// surfaces use the mean of their values.
struct PhysicsMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
};

// A shape that follows its node's position, rotation and scale and lies on its node's layer. It
// belongs to the nearest RigidBody on that node or above it; without one it is static. It takes
// part while it is enabled, its node is active and its scale is not zero.
class Collider : public Component, public TouchEvents {
 public:
  Collider();
  ~Collider() override;

  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center);
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  // Null stands for a default-constructed material.
  const std::shared_ptr<PhysicsMaterial>& GetMaterial() const { return _material; }
  void SetMaterial(std::shared_ptr<PhysicsMaterial> material) { _material = std::move(material); }

  Ref<RigidBody> Body() const;
  // The axis-aligned box around the shape in world space, also while disabled.
  Bounds WorldBounds() const;

  // Whether the two pass through each other; see physics::IgnoreCollision.
  bool Ignores(const Collider& other) const;
  void SetIgnored(Collider& other, bool ignore);

  // The shape at a world scale; for the simulation.
  virtual physics::detail::Geometry Scaled(Vec3 scale) const = 0;
  physics::detail::Fixture* GetFixture() const { return _fixture; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnPoseChanged() override { ShapeChanged(); }
  void OnLayerChanged() override { ShapeChanged(); }
  void OnParentChanged() override;

 protected:
  void ShapeChanged();

 private:
  friend struct physics::detail::Fixture;

  Vec3 _center{0};
  bool _isTrigger = false;
  std::shared_ptr<PhysicsMaterial> _material;
  std::vector<Ref<Collider>> _ignored;
  physics::detail::Fixture* _fixture = nullptr;  // Owned by the simulation while we take part.
};

// A ball. Under a non-uniform scale it takes the largest factor.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  physics::detail::Geometry Scaled(Vec3 scale) const override;

 private:
  float _radius;
};

// A cylinder with round ends, which its height includes.
class CapsuleCollider : public Collider {
 public:
  enum class Direction { X, Y, Z };

  explicit CapsuleCollider(float radius = 0.5f, float height = 2, Direction direction = Direction::Y)
      : _radius(radius), _height(height), _direction(direction) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);
  physics::detail::Geometry Scaled(Vec3 scale) const override;

 private:
  float _radius;
  float _height;
  Direction _direction;
};

// A box; its size is the whole extent on each axis.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3(1)) : _size(size) {}

  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size);
  physics::detail::Geometry Scaled(Vec3 scale) const override;

 private:
  Vec3 _size;
};

// The points of a mesh collider, and three indices for each of its triangles.
struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

// The convex hull of a mesh or, when not convex, its triangles. Triangles are a hollow surface and
// suit static and kinematic things only. A mesh without indices is always convex.
class MeshCollider : public Collider {
 public:
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr, bool convex = true)
      : _mesh(std::move(mesh)), _convex(convex) {}

  const std::shared_ptr<const CollisionMesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  bool IsConvex() const { return _convex; }
  void SetConvex(bool convex);
  physics::detail::Geometry Scaled(Vec3 scale) const override;

 private:
  std::shared_ptr<const CollisionMesh> _mesh;
  bool _convex;
};
