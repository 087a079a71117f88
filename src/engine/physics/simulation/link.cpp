/*
 * Ties a body to another body or to the world with a constraint built from a joint's settings.
 * TryAttach waits until the bodies it needs are live, measures the joint's frame from each node,
 * builds the constraint and enters the link in the bodies' lists; Detach undoes this. UpdateFrames
 * shifts the stored frames to the centres of mass.
 */
#include "engine/physics/simulation/link.h"

#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

constexpr int kFirstAngularAxis = 3;

// Axes whose x lies along `direction` and whose y is as near to up as that allows.
btMatrix3x3 AxesAlong(Vec3 direction) {
  const Vec3 x = glm::normalize(direction);
  // Close to vertical, the cross product with up would shrink towards zero, so another axis stands
  // in.
  const Vec3 z = glm::normalize(glm::cross(x, std::abs(x.y) < 0.99f ? axis::Up : axis::Left));
  return btMatrix3x3(ToBullet(x), ToBullet(glm::cross(z, x)), ToBullet(z)).transpose();
}

// With an anchor at height 1 and a centre of mass at 0.25, the frame ends up at 0.75. The world
// has no such offset.
btTransform FromCenterOfMass(const Body* body, btTransform frame) {
  if (body) frame.getOrigin() -= body->localCenter;
  return frame;
}

}  // namespace

Link::Link(Simulation& simulation, Joint& joint) : simulation(simulation), joint(joint) {
  joint._link = this;
}

Link::~Link() { joint._link = nullptr; }

float Link::MassScaleOf(const Body& body) const {
  const float scale = joint.GetSettings().connectedMassScale;
  return &body == connected && scale > 0 ? scale : 1;
}

bool Link::IsAwake() const {
  auto moves = [](const Body* body) { return body && body->awake && !body->isKinematic; };
  return moves(own) || moves(connected);
}

Body* Link::BodyOf(const Ref<RigidBody>& body) const {
  Body* found = body ? body->GetBody() : nullptr;
  return found && &found->simulation == &simulation ? found : nullptr;
}

// Call only while detached: the link is appended to the bodies' lists without a look for an
// earlier entry.
void Link::TryAttach() {
  Body* newConnected = BodyOf(joint._connectedBody);
  // A joint meant for another body waits for it here instead of taking hold of the world.
  if (joint._isConnected && !newConnected) return;
  Body* newOwn = BodyOf(joint.GetNode().Get<RigidBody>());
  if (!newOwn || newOwn == newConnected) return;
  own = newOwn;
  connected = newConnected;

  MeasureFrames();
  constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
      own->rigid, connected ? connected->rigid : simulation.Ground(), _ownFrame, _connectedFrame);
  const Joint::Settings& settings = joint.GetSettings();
  for (int axis = 0; axis < 3; ++axis) {
    // A lower limit above the upper one frees an axis.
    constraint->setLimit(axis, settings.anchored ? 0 : 1, 0);
    SetUpAxis(kFirstAngularAxis + axis, settings.angular[axis]);
  }
  for (Body* body : {own, connected}) {
    if (!body) continue;
    body->links.push_back(this);
    body->UpdateMass();
    if (!body->isKinematic) body->Wake();
  }
}

void Link::MeasureFrames() {
  const Joint::Settings& settings = joint.GetSettings();
  _ownFrame = btTransform(AxesAlong(settings.axis), ToBullet(settings.anchor * joint.GetNode().WorldScale()));
  btTransform restPose = own->NodePose();
  // A given rest rotation replaces the present one, so angles count from it and not from the pose
  // at the moment of attaching.
  if (settings.restRotation) restPose.setRotation(ToBullet(*settings.restRotation));
  _connectedFrame = restPose * _ownFrame;
  if (connected) _connectedFrame = connected->NodePose().inverseTimes(_connectedFrame);
}

void Link::SetUpAxis(int axis, const AngularMotion& motion) {
  // Bullet measures the turn the other way round.
  const float low = -std::max(motion.low, motion.high) * math::DegToRad;
  // The change of sign also swaps the ends: a range of -20 to 45 degrees becomes -45 to 20.
  const float high = -std::min(motion.low, motion.high) * math::DegToRad;
  switch (motion.kind) {
    case AngularMotion::Kind::Free: constraint->setLimit(axis, 1, 0); break;
    case AngularMotion::Kind::Limited: constraint->setLimit(axis, low, high); break;
    case AngularMotion::Kind::Locked: constraint->setLimit(axis, 0, 0); break;
  }
  constraint->setBounce(axis, motion.bounciness);
  constraint->enableSpring(axis, motion.spring > 0 || motion.damper > 0);
  constraint->setStiffness(axis, motion.spring);
  constraint->setDamping(axis, motion.damper);
}

void Link::UpdateFrames() {
  constraint->setFrames(FromCenterOfMass(own, _ownFrame), FromCenterOfMass(connected, _connectedFrame));
}

void Link::Detach() {
  constraint.reset();
  // Both pointers are cleared before either body is told, so nothing called from the loop finds a
  // half-attached link. A second Detach finds them null and does nothing.
  for (Body* body : {std::exchange(own, nullptr), std::exchange(connected, nullptr)}) {
    if (!body) continue;
    std::erase(body->links, this);
    body->UpdateMass();
    if (!body->isKinematic) body->Wake();
  }
}

void Link::Drop(const Body& leaving) {
  // While `_isConnected` stays set, TryAttach then holds off until the joint has a live connected
  // body again.
  if (&leaving == connected) joint._connectedBody = nullptr;
  Detach();
}

}  // namespace physics::detail
