/*
 * Holds a body's settings and passes them, with velocities, targets and forces, to the simulated
 * Body. That exists only while the component is active, so `_body` is checked before each use.
 * Dynamic gives the force methods a body in line with its node, or null when there is nothing to
 * push. Lasting forces gather as accelerations for the next step, while instant ones change the
 * velocities directly.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

using physics::detail::Body;
using physics::detail::Fixture;
using physics::detail::FromBullet;
using physics::detail::Simulation;
using physics::detail::ToBullet;

namespace {

bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

bool DependsOnMass(ForceMode mode) { return mode == ForceMode::Force || mode == ForceMode::Impulse; }

// One value that is not a number would spread through a whole pile.
void RequireFinite(Vec3 value) {
  // One sum is enough: a NaN stays one, and opposite infinities add up to one.
  if (std::isfinite(value.x + value.y + value.z)) return;
  throw std::invalid_argument("A rigid body was given a value that is not finite");
}

// From the point to the nearest solid surface; a mesh counts as its body's centre.
float DistanceTo(const Body& body, const btVector3& point) {
  // The centre's distance stands in when no shape can be measured, and is the upper bound
  // otherwise: a centre 5 away and a surface 3 away give 3.
  float distance = point.distance(body.rigid.getCenterOfMassPosition());
  for (const Fixture* fixture : body.fixtures) {
    if (!fixture->shape || fixture->isTrigger || fixture->shape->GetGeometry().mesh) continue;
    distance = std::min(distance, fixture->shape->Nearest(point).distance);
  }
  return std::max(distance, 0.f);
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (_body) _body->simulation.Remove(*_body);
}

void RigidBody::SetMass(float mass) {
  if (std::exchange(_mass, mass) == mass || !_body) return;
  _body->UpdateMass();
}

void RigidBody::SetDrag(float drag) {
  // A body that drag alone held in the air must fall again.
  if (drag < std::exchange(_drag, drag)) WakeUp();
}

void RigidBody::SetUseGravity(bool usesGravity) {
  if (std::exchange(_usesGravity, usesGravity) != usesGravity) WakeUp();
}

void RigidBody::SetKinematic(bool isKinematic) {
  if (std::exchange(_isKinematic, isKinematic) == isKinematic || !_body) return;
  _body->PullSettings();
  for (Fixture* fixture : _body->fixtures) fixture->Disturb();
  // PullSettings has put the body to rest on its change of kind, so one that is now dynamic must
  // be woken to fall. For one that is now kinematic this does nothing.
  WakeUp();
}

void RigidBody::SetConstraints(int freezeBits) {
  // The bits that were set and no longer are: from 6 to 4, bit 2 is freed. Freezing more axes
  // cannot set a resting body moving, so only a freed one wakes it.
  const int freed = std::exchange(_constraints, freezeBits) & ~freezeBits;
  if (!_body) return;
  _body->PullSettings();
  if (freed & Freeze::All) WakeUp();
}

Body* RigidBody::Dynamic() const {
  if (!_body || _isKinematic) return nullptr;
  // The force methods read the centre of mass and the inertia, which must first follow a node that
  // was moved by hand.
  _body->simulation.Sync();
  return _body;
}

Vec3 RigidBody::Velocity() const {
  return _body && !_isKinematic ? FromBullet(_body->rigid.getLinearVelocity()) : Vec3(0);
}

void RigidBody::SetVelocity(Vec3 velocity) {
  RequireFinite(velocity);
  if (!_body || _isKinematic) return;
  // The factor is 0 on a frozen axis, so no speed gets in there.
  _body->rigid.setLinearVelocity(ToBullet(velocity) * _body->rigid.getLinearFactor());
  if (velocity != Vec3(0)) _body->Wake();
}

Vec3 RigidBody::AngularVelocity() const {
  return _body && !_isKinematic ? FromBullet(_body->rigid.getAngularVelocity()) : Vec3(0);
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
  RequireFinite(velocity);
  if (!_body || _isKinematic) return;
  _body->rigid.setAngularVelocity(ToBullet(velocity) * _body->rigid.getAngularFactor());
  if (velocity != Vec3(0)) _body->Wake();
}

Vec3 RigidBody::WorldCenterOfMass() const {
  if (!_body) return GetNode().Position();
  _body->simulation.Sync();
  return FromBullet(_body->rigid.getCenterOfMassPosition());
}

void RigidBody::MoveTo(Vec3 position) {
  RequireFinite(position);
  if (!_body || !_isKinematic) {
    GetNode().SetPosition(position);
    return;
  }
  // Taking in a pending move of the node clears the targets, so it has to happen before the new
  // one is set.
  _body->simulation.Sync();
  _body->targetPosition = position;
  _body->Wake();
}

void RigidBody::RotateTo(Quat rotation) {
  if (!_body || !_isKinematic) {
    GetNode().SetRotation(rotation);
    return;
  }
  _body->simulation.Sync();
  _body->targetRotation = math::Normalized(rotation);
  _body->Wake();
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  RequireFinite(force);
  Body* body = Dynamic();
  if (!body || force == Vec3(0)) return;
  // Turns a force into an acceleration, or an impulse into a change of velocity: 10 on a mass of 2
  // gives 5.
  if (DependsOnMass(mode)) force *= body->rigid.getInvMass();
  if (IsInstant(mode)) {
    SetVelocity(Velocity() + force);
  } else {
    // Forces given before the same step add up here until EndStep clears them.
    body->acceleration += ToBullet(force);
  }
  body->Wake();
}

void RigidBody::AddSteadyAcceleration(Vec3 acceleration) {
  RequireFinite(acceleration);
  Body* body = Dynamic();
  if (body && body->awake) body->acceleration += ToBullet(acceleration);
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  const Body* body = Dynamic();
  if (!body) return;
  // Brings the modes without mass to those with it, so that one force serves for both push and
  // torque. An acceleration of 3 on a mass of 2 becomes a force of 6, which AddForce divides back
  // to 3.
  if (!DependsOnMass(mode)) force *= body->rigid.getMass();
  mode = IsInstant(mode) ? ForceMode::Impulse : ForceMode::Force;
  AddForce(force, mode);
  AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  RequireFinite(torque);
  Body* body = Dynamic();
  if (!body || torque == Vec3(0)) return;
  // The inverse inertia does for a torque what the inverse mass does for a force. Both tensor and
  // torque are in world space.
  if (DependsOnMass(mode)) torque = FromBullet(body->rigid.getInvInertiaTensorWorld() * ToBullet(torque));
  if (IsInstant(mode)) {
    SetAngularVelocity(AngularVelocity() + torque);
  } else {
    body->angularAcceleration += ToBullet(torque);
  }
  body->Wake();
}

void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, float upwards, ForceMode mode) {
  const Body* body = Dynamic();
  if (!body) return;
  // With a radius of 10, a surface 4 away gets 0.6 of the force, and one 10 or more away gets
  // none.
  const float share = radius > 0 ? math::Clamp01(1 - DistanceTo(*body, ToBullet(center)) / radius) : 1;
  AddForce(math::Normalized(WorldCenterOfMass() - center + axis::Up * upwards) * (force * share), mode);
}

bool RigidBody::IsSleeping() const {
  if (!_body) return true;
  _body->simulation.Sync();
  return !_body->awake;
}

void RigidBody::WakeUp() {
  if (_body && !_isKinematic) _body->Wake();
}

void RigidBody::OnActivated() { Simulation::Of(GetNode()).Add(*this); }

void RigidBody::OnDeactivated() {
  if (!_body) return;
  _body->simulation.Remove(*_body);
  GetNode().ClearDrawPose();
}

void RigidBody::OnPoseChanged() {
  if (_body) _body->simulation.MarkStale(*_body);
}

void RigidBody::OnParentChanged() {
  // Going through deactivation loses velocities and pending forces, so it is done only when the
  // simulation really changes.
  if (!_body || &_body->simulation == &Simulation::Of(GetNode())) return;
  OnDeactivated();
  OnActivated();
}
