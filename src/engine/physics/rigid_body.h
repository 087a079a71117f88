#pragma once

#include "engine/base/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace physics::detail {
struct Body;
}

// Level files store these numbers.
enum class ForceMode {
  Force = 0,           // Over the next step, divided by the mass.
  Impulse = 1,         // At once, divided by the mass.
  VelocityChange = 2,  // At once.
  Acceleration = 5,    // Over the next step.
};

enum class CollisionDetection { Discrete, Continuous, ContinuousSpeculative };

// Bits for RigidBody::SetConstraints; the axes are the world's.
namespace Freeze {
constexpr int None = 0;
constexpr int PositionX = 2;
constexpr int PositionY = 4;
constexpr int PositionZ = 8;
constexpr int RotationX = 16;
constexpr int RotationY = 32;
constexpr int RotationZ = 64;
constexpr int Position = PositionX | PositionY | PositionZ;
constexpr int Rotation = RotationX | RotationY | RotationZ;
constexpr int All = Position | Rotation;
}  // namespace Freeze

// Lets physics move its node. Its shape is the colliders on and below the node; it may have none.
// The node is written after each step, and moving the node by hand places the body at once.
// Settings outlast deactivation; velocities and pending forces do not.
class RigidBody : public Component, public TouchEvents {
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  // Each step keeps max(0, 1 - drag * step) of the velocity, after gravity and forces.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag; }
  bool UsesGravity() const { return _usesGravity; }
  void SetUseGravity(bool usesGravity);
  // A kinematic body pushes others, but only MoveTo, RotateTo and its node move it.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool isKinematic);
  int Constraints() const { return _constraints; }
  void SetConstraints(int freezeBits);
  CollisionDetection GetCollisionDetection() const { return _detection; }
  void SetCollisionDetection(CollisionDetection detection) { _detection = detection; }
  // Raises the solver's effort above physics::Settings while this body is awake.
  int SolverIterations() const { return _solverIterations; }
  void SetSolverIterations(int iterations) { _solverIterations = iterations; }

  // Zero while kinematic or inactive, when setting them does nothing. Angles are radians here.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  Vec3 WorldCenterOfMass() const;

  // A kinematic body travels there during the next step, pushing what is in its way; any other is
  // placed at once.
  void MoveTo(Vec3 position);
  void RotateTo(Quat rotation);

  // These wake the body, and do nothing while it is kinematic or inactive.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center`, fading linearly to nothing where the body's surface is `radius` away
  // (0 does not fade). `upwards` lowers the point that the push comes from.
  void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0,
                         ForceMode mode = ForceMode::Force);
  // For a push given at every step, such as water's lift. Unlike AddForce it neither wakes a sleeping body
  // nor starts an awake one's rest anew, so that a body that it holds still can fall asleep.
  void AddSteadyAcceleration(Vec3 acceleration);

  // True as well for an inactive body, and for a kinematic one that the last step did not move.
  bool IsSleeping() const;
  // Wakes it and everything that rests on it or is joined to it.
  void WakeUp();

  physics::detail::Body* GetBody() const { return _body; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnPoseChanged() override;
  void OnParentChanged() override;

 private:
  friend struct physics::detail::Body;

  // The simulated body, up to date with the node, while it is active and not kinematic; else null.
  physics::detail::Body* Dynamic() const;

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _usesGravity = true;
  bool _isKinematic = false;
  int _constraints = Freeze::None;
  CollisionDetection _detection = CollisionDetection::Discrete;
  int _solverIterations = 0;
  physics::detail::Body* _body = nullptr;  // Owned by the simulation while we are active.
};
