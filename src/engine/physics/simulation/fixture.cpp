/*
 * Keeps a collider's shape, pose, layer and body in step with the scene. Pull gathers what
 * changed, moves the fixture to another body if need be, then places the shape and has the mass
 * worked out again. Disturb passes the news on by waking the bodies in contact. Local poses are
 * measured from the body's stored node pose, so that must be current before Pull.
 */
#include "engine/physics/simulation/fixture.h"

#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

// A pose worked out from two world poses is noisy in its last digits.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
  // Squared offsets are summed, so a shift of 0.00005 gives 2.5e-9 and is ignored, while 0.0002
  // gives 4e-8 and counts.
  constexpr float kToleranceSquared = 1e-8f;
  float difference = a.getOrigin().distance2(b.getOrigin());
  for (int row = 0; row < 3; ++row) difference += a.getBasis()[row].distance2(b.getBasis()[row]);
  return difference < kToleranceSquared;
}

}  // namespace

Fixture::Fixture(Simulation& simulation, Collider& collider, std::uint64_t id)
    : simulation(simulation), collider(collider), id(id) {
  collider._fixture = this;
}

Fixture::~Fixture() { collider._fixture = nullptr; }

btRigidBody& Fixture::Rigid() const { return body ? body->rigid : simulation.Ground(); }

bool Fixture::Pull() {
  const int newLayer = collider.GetNode().Layer();
  Body* newBody = std::exchange(needsBody, false) ? FindBody() : body;
  const bool roleChanged = newBody != body || newLayer != layer || collider.IsTrigger() != isTrigger;
  if (roleChanged) {
    // This call wakes whatever touched the fixture in its old role; the one further down wakes the
    // new body.
    Disturb();
    SetBody(newBody);
    layer = newLayer;
    isTrigger = collider.IsTrigger();
  }
  const bool shapeChanged = PullShape();
  const bool poseChanged = PullPose();
  if (!roleChanged && !shapeChanged && !poseChanged) return false;
  Disturb();
  Place();
  if (body) body->UpdateMass();
  return true;
}

// The nearest body wins, starting at the collider's own node; one from another simulation is
// passed over and the climb goes on.
Body* Fixture::FindBody() const {
  for (Ref<Node> node = collider.GetNode(); node; node = node->Parent()) {
    const Ref<RigidBody> found = node->Get<RigidBody>();
    if (found && found->GetBody() && &found->GetBody()->simulation == &simulation) return found->GetBody();
  }
  return nullptr;
}

bool Fixture::PullShape() {
  Geometry geometry = collider.Scaled(collider.GetNode().WorldScale());
  if (shape ? shape->GetGeometry() == geometry : geometry.IsEmpty()) return false;
  // The cached algorithms refer to the old shape, so they go first. The contact points stay, which
  // lets Disturb still find the neighbours to wake.
  for (Pair* pair : pairs) pair->ForgetShapes();
  shape = geometry.IsEmpty() ? nullptr : std::make_unique<Shape>(std::move(geometry));
  return true;
}

bool Fixture::PullPose() {
  const Node& node = collider.GetNode();
  btTransform pose = ToBullet(node.TransformPoint(collider.Center()), node.Rotation());
  if (body) pose = ToBullet(body->nodePosition, body->nodeRotation).inverseTimes(pose);
  if (NearlyEqual(pose, localPose)) return false;
  localPose = pose;
  return true;
}

// Only the body left behind has its mass redone here; for the new one, Pull does it after placing
// the shape.
void Fixture::SetBody(Body* newBody) {
  Body* previous = std::exchange(body, newBody);
  if (previous == newBody) return;
  if (newBody) newBody->fixtures.push_back(this);
  if (previous) {
    std::erase(previous->fixtures, this);
    previous->UpdateMass();
  }
}

void Fixture::Place() {
  if (shape) shape->SetPose(body ? body->NodePose() * localPose : localPose);
}

void Fixture::Disturb() {
  disturbed = true;
  simulation.Rouse();
  if (isTrigger) return;
  if (IsDynamic()) body->Wake();
  for (Pair* pair : pairs) {
    const Fixture& other = pair->Other(*this);
    if (pair->HasPoints() && other.IsDynamic()) other.body->Wake();
  }
}

}  // namespace physics::detail
