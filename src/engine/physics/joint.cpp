/*
 * Keeps a joint's settings in the component, while the simulation owns the working half that
 * `_link` points to for as long as the joint is active. Each setter stores its value and ends in
 * Rebuild, which detaches the link and rouses the simulation, so that bodies at rest notice the
 * change too.
 */
#include "engine/physics/joint.h"

#include "engine/physics/simulation/simulation.h"

Joint::Joint() = default;

Joint::~Joint() {
  if (_link) _link->simulation.Remove(*_link);
}

void Joint::SetConnectedBody(Ref<RigidBody> body) {
  _connectedBody = body;
  _isConnected = static_cast<bool>(body);
  Rebuild();
}

void Joint::SetSettings(const Settings& settings) {
  _settings = settings;
  Rebuild();
}

void Joint::SetAnchor(Vec3 anchor) {
  _settings.anchor = anchor;
  Rebuild();
}

void Joint::SetAxis(Vec3 axis) {
  _settings.axis = axis;
  Rebuild();
}

void Joint::SetAngularMotion(Axis axis, AngularMotion motion) {
  _settings.angular[static_cast<int>(axis)] = motion;
  Rebuild();
}

void Joint::SetConnectedMassScale(float scale) {
  _settings.connectedMassScale = scale;
  Rebuild();
}

void Joint::SetRestRotation(Quat rotation) {
  _settings.restRotation = rotation;
  Rebuild();
}

void Joint::Rebuild() {
  if (!_link) return;
  _link->Detach();
  _link->simulation.Rouse();
}

void Joint::OnActivated() { physics::detail::Simulation::Of(GetNode()).Add(*this); }

void Joint::OnDeactivated() {
  if (_link) _link->simulation.Remove(*_link);
}

void Joint::OnParentChanged() {
  // Within one simulation the link stays as it is, rest pose included; only a move to another
  // makes it anew.
  if (!_link || &_link->simulation == &physics::detail::Simulation::Of(GetNode())) return;
  OnDeactivated();
  OnActivated();
}

HingeJoint::HingeJoint(Vec3 anchor, Vec3 axis) {
  SetSettings({.anchor = anchor,
               .axis = axis,
               .anchored = true,
               .angular = {AngularMotion::Free(), AngularMotion::Locked(), AngularMotion::Locked()}});
}
