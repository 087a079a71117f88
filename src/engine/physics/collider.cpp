/*
 * Keeps colliders in step with the physics simulation, which owns a fixture for each one that
 * takes part. Setters store their value and mark the fixture as stale; without a fixture they only
 * store it. Each shape's Scaled() turns its settings and a world scale into the Geometry that
 * describes it, which WorldBounds uses as well.
 */
#include "engine/physics/collider.h"

#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

using physics::detail::Geometry;
using physics::detail::Simulation;

Collider::Collider() = default;

Collider::~Collider() {
  if (_fixture) _fixture->simulation.Remove(*_fixture);
}

void Collider::SetCenter(Vec3 center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  _isTrigger = isTrigger;
  ShapeChanged();
}

Ref<RigidBody> Collider::Body() const { return GetNode().GetInParents<RigidBody>(); }

Bounds Collider::WorldBounds() const {
  using namespace physics::detail;
  const Node& node = GetNode();
  const Geometry geometry = Scaled(node.WorldScale());
  const btDbvtVolume box = geometry.WorldBox(ToBullet(node.TransformPoint(_center), node.Rotation()));
  return {FromBullet(box.Center()), FromBullet(box.Extents())};
}

// Asking one side is enough, as SetIgnored writes both lists.
bool Collider::Ignores(const Collider& other) const {
  return std::ranges::find(_ignored, &other, &Ref<Collider>::Get) != _ignored.end();
}

void Collider::SetIgnored(Collider& other, bool ignore) {
  for (auto [self, partner] : {std::pair(this, &other), std::pair(&other, this)}) {
    // Erasing the partner before adding it keeps a repeated call from listing it twice, and sweeps
    // out empty references on the way.
    std::erase_if(self->_ignored,
                  [&](const Ref<Collider>& known) { return !known || known.Get() == partner; });
    if (ignore) self->_ignored.emplace_back(partner);
    if (self->_fixture) self->_fixture->Disturb();
  }
}

void Collider::OnActivated() { Simulation::Of(GetNode()).Add(*this); }

void Collider::OnDeactivated() {
  if (_fixture) _fixture->simulation.Remove(*_fixture);
  // Ignored pairs outlast switching off the component alone, but not its node becoming inactive.
  if (GetNode().IsActive()) return;
  // The list is emptied first, because SetIgnored erases from this collider's list too while the
  // loop runs.
  for (const Ref<Collider>& other : std::exchange(_ignored, {})) {
    if (other) SetIgnored(*other, false);
  }
}

void Collider::OnParentChanged() {
  if (!_fixture) return;
  if (Simulation& world = Simulation::Of(GetNode()); &world != &_fixture->simulation) {
    _fixture->simulation.Remove(*_fixture);
    world.Add(*this);
  }
  // Even within one simulation, a new parent can put a different RigidBody above the collider.
  _fixture->needsBody = true;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_fixture) _fixture->simulation.MarkStale(*_fixture);
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

Geometry SphereCollider::Scaled(Vec3 scale) const {
  // A radius of 0.5 at a scale of (1, -3, 2) gives 1.5.
  const Vec3 size = glm::abs(scale * _radius);
  return {.radius = std::max({size.x, size.y, size.z})};
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  _direction = direction;
  ShapeChanged();
}

Geometry CapsuleCollider::Scaled(Vec3 scale) const {
  const int along = static_cast<int>(_direction);
  scale = glm::abs(scale);
  // The wider of the two axes across sets the radius. With radius 0.5, height 2 and direction Y, a
  // scale of (1, 2, 3) gives a radius of 1.5 and a core of 2 - 1.5 = 0.5.
  Geometry geometry{.radius = std::abs(_radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3])};
  // A capsule no longer than its own ends becomes a ball.
  geometry.core[along] = std::max(0.f, _height * scale[along] / 2 - geometry.radius);
  return geometry;
}

void BoxCollider::SetSize(Vec3 size) {
  _size = size;
  ShapeChanged();
}

Geometry BoxCollider::Scaled(Vec3 scale) const { return {.core = glm::abs(_size * scale) / 2.f}; }

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}

Geometry MeshCollider::Scaled(Vec3 scale) const {
  // The scale keeps its sign here, so a mirrored node mirrors the mesh, and the shared points stay
  // as they are.
  return {.mesh = _mesh, .meshScale = scale, .convex = _convex};
}
