#pragma once

#include <memory>

#include "engine/physics/joint.h"
#include "engine/physics/simulation/body.h"

namespace physics::detail {

// A live joint as its simulation sees it. It holds only while it has a constraint.
struct Link {
  Link(Simulation& simulation, Joint& joint);
  ~Link();

  // Null for the world.
  Body* Other(const Body& body) const { return &body == own ? connected : own; }
  float MassScaleOf(const Body& body) const;
  bool IsAwake() const;

  // Takes hold in the bodies' present pose, if both are there.
  void TryAttach();
  void Detach();
  // Lets go because that body is leaving.
  void Drop(const Body& leaving);
  // The constraint is measured from the centres of mass, which move when colliders change.
  void UpdateFrames();

  Simulation& simulation;
  Joint& joint;
  Body* own = nullptr;
  Body* connected = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;

 private:
  Body* BodyOf(const Ref<RigidBody>& body) const;
  void MeasureFrames();
  void SetUpAxis(int axis, const AngularMotion& motion);

  // The joint's place and axes, from each body's node.
  btTransform _ownFrame;
  btTransform _connectedFrame;
};

}  // namespace physics::detail
