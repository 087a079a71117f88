/*
 * Simulates one rigid body between its node and Bullet. PullSettings and PullPose bring in what
 * the owner and the node say. In a step, BeginStep gives a kinematic body the velocity towards its
 * target, PlanSubsteps works out the values that Accelerate applies, Advance moves the body,
 * EndStep settles spin and rest, and WriteNode hands the pose to the node for Blend to draw.
 * Waking spreads over touching and joined bodies, while Sleep clears velocities and forces.
 */
#include "engine/physics/simulation/body.h"

#include "engine/base/logging.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

// A body rests while it stays this near one pose. Speed would not do: a pile always shivers a little.
constexpr float kRestDistance = 0.04f;
constexpr float kRestAngle = 0.15f;
constexpr float kRestDistanceThreshold = 0.05f;  // The sleep threshold at which the distance applies.

constexpr float kRollingResistance = 3;  // Radians per second squared; else a ball never stops.
constexpr float kMaxSpin = 50;
constexpr float kSmallestMass = 1e-4f;
constexpr float kSmallestInertia = 1e-3f;  // Per unit of mass.
constexpr float kThinnest = 0.1f;

bool IsFinite(const btTransform& pose) {
  const btMatrix3x3& basis = pose.getBasis();
  // Squared lengths cannot cancel each other out, so one bad component spoils the whole sum.
  return std::isfinite(pose.getOrigin().length2() + basis[0].length2() + basis[1].length2() +
                       basis[2].length2());
}

bool IsSolid(const Fixture* fixture) { return fixture->shape && !fixture->isTrigger; }

// Of its box, which is near enough for sharing out a body's mass.
float VolumeOf(const Fixture& fixture) {
  // The margin leaves even a flat shape some volume, so that it gets a share of the mass. Half
  // sizes give an eighth of the box, which is no matter for shares.
  const btVector3 half = fixture.shape->LocalBox().Extents() + btVector3(1e-3f, 1e-3f, 1e-3f);
  return half.x() * half.y() * half.z();
}

btVector3 CenterOf(const Fixture& fixture) { return fixture.localPose * fixture.shape->LocalBox().Center(); }

// Per unit of mass, about `center` and along the body's axes.
btVector3 InertiaOf(const Fixture& fixture, const btVector3& center) {
  const btVector3 half = fixture.shape->LocalBox().Extents();
  // The mean square distance from the middle along each axis: h * h / 3 for a box of half size h,
  // r * r / 5 for a ball. A ball of radius 1 thus gets 0.2 an axis, and an inertia of 0.4.
  const btVector3 ownSpread = half * half / (fixture.shape->GetGeometry().IsSphere() ? 5 : 3);
  const btVector3 offset = CenterOf(fixture) - center;
  btVector3 spread = offset * offset;
  for (int axis = 0; axis < 3; ++axis) {
    const btVector3& row = fixture.localPose.getBasis()[axis];
    // Turns the shape's own spread to the body's axes: a quarter turn about z swaps x and y.
    spread[axis] += (row * row).dot(ownSpread);
  }
  return {spread.y() + spread.z(), spread.x() + spread.z(), spread.x() + spread.y()};
}

// 1 for each axis whose bit, counted from `firstBit`, is not set.
btVector3 FreeAxes(int constraints, int firstBit) {
  // A first bit of 2 with constraints of 4 gives (1, 0, 1).
  return btVector3(!(constraints & firstBit), !(constraints & firstBit << 1), !(constraints & firstBit << 2));
}

// Splits a step's `v = (v + a * seconds) * max(0, 1 - drag * seconds)` into equal substeps of
// `v = v * kept + a * gain` that end at the same velocity.
struct DragPlan {
  DragPlan(float drag, float seconds, int substeps) : gain(seconds / substeps) {
    const float keptByStep = std::max(0.f, 1 - drag * seconds);
    if (keptByStep >= 1) return;
    kept = std::pow(keptByStep, 1.f / substeps);
    float series = 0;
    for (int i = 0; i < substeps; ++i) series = series * kept + 1;
    // `series` is 1 + kept + kept * kept and so on, the weight with which the substeps' gains add
    // up. If a step keeps 0.25 over 2 substeps, kept is 0.5, series 1.5 and gain seconds / 6: a
    // speed of 8 ends at 2, and an acceleration adds 0.25 * a * seconds, as in one step.
    gain = seconds * keptByStep / series;
  }

  float kept = 1;
  float gain;
};

}  // namespace

Body::Body(Simulation& simulation, RigidBody& owner)
    : simulation(simulation), owner(owner), rigid(0, nullptr, nullptr) {
  owner._body = this;
  rigid.setFlags(0);  // No gyroscopic force.
  PullSettings();
  PullPose();
}

Body::~Body() { owner._body = nullptr; }

btTransform Body::NodePose() const {
  btTransform pose = rigid.getWorldTransform();
  // Bullet's pose sits at the centre of mass, the node's at its origin. With a centre 1 above the
  // origin, an unturned body at height 5 has its node at 4. SetNodePose goes the other way.
  pose.setOrigin(pose * -localCenter);
  return pose;
}

void Body::SetNodePose(const btTransform& pose) {
  rigid.setCenterOfMassTransform(btTransform(pose.getBasis(), pose * localCenter));
}

bool Body::IsJoinedTo(const Body& other) const {
  return std::ranges::any_of(links, [&](const Link* link) { return link->Other(*this) == &other; });
}

void Body::AppendNeighbours(std::vector<Body*>& neighbours) const {
  for (const Fixture* fixture : fixtures) {
    for (const Pair* pair : fixture->pairs) {
      const Fixture& other = pair->Other(*fixture);
      if (pair->HasPoints() && other.IsDynamic()) neighbours.push_back(other.body);
    }
  }
  for (const Link* link : links) {
    Body* other = link->Other(*this);
    // A kinematic body does not pass waking on, or it would spread to all else that is joined to
    // it.
    if (other && !other->isKinematic) neighbours.push_back(other);
  }
}

bool Body::PullPose() {
  const Node& node = owner.GetNode();
  const Vec3 position = node.Position();
  const Quat rotation = node.Rotation();
  // Equal to what WriteNode read back means that physics itself moved the node; any other pose is
  // a move by hand.
  if (position == nodePosition && rotation == nodeRotation) return false;
  // With both poses alike Blend has nothing to interpolate, so a body placed by hand jumps instead
  // of gliding.
  previousPosition = nodePosition = position;
  previousRotation = nodeRotation = rotation;
  targetPosition.reset();
  targetRotation.reset();
  SetNodePose(ToBullet(position, rotation));
  placed = true;
  Wake();
  for (Fixture* fixture : fixtures) fixture->Place();
  return true;
}

void Body::PullSettings() {
  if (std::exchange(isKinematic, owner.IsKinematic()) != owner.IsKinematic()) {
    targetPosition.reset();
    targetRotation.reset();
    Sleep();
  }
  rigid.setLinearFactor(FreeAxes(owner.Constraints(), Freeze::PositionX));
  rigid.setAngularFactor(FreeAxes(owner.Constraints(), Freeze::RotationX));
  // The factors act on what is added later; speed already there along a newly frozen axis has to
  // be removed here.
  rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
  rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
  UpdateMass();
}

void Body::UpdateMass() {
  auto solids = fixtures | std::views::filter(IsSolid);
  float volume = 0;
  btVector3 center(0, 0, 0);
  _thickness = BT_LARGE_FLOAT;
  for (const Fixture* fixture : solids) {
    volume += VolumeOf(*fixture);
    center += CenterOf(*fixture) * VolumeOf(*fixture);
    const btVector3 half = fixture->shape->LocalBox().Extents();
    // Half the shortest side of the thinnest shape. SubstepsNeeded divides by it, so it must stay
    // above 0.
    _thickness = std::min(_thickness, std::max(half[half.minAxis()], kThinnest));
  }
  // Without solid shapes the body gets an inertia of 1 per unit of mass, and its centre stays at
  // the node's origin.
  btVector3 inertia = volume > 0 ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
  // The mean weighted by volume: volumes of 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
  if (volume > 0) center /= volume;
  for (const Fixture* fixture : solids)
    inertia += InertiaOf(*fixture, center) * (VolumeOf(*fixture) / volume);
  // Bullet takes an inertia of 0 as an axis that cannot turn, and a tiny one would let the least
  // torque spin the body wildly.
  inertia.setMax({kSmallestInertia, kSmallestInertia, kSmallestInertia});

  float mass = std::max(owner.Mass(), kSmallestMass);
  // Scales of several joints multiply: 2 and 4 make a mass of 8 act as 1.
  for (const Link* link : links) mass /= link->MassScaleOf(*this);
  if (isKinematic) mass = 0;
  rigid.setMassProps(mass, inertia * mass);
  rigid.setCollisionFlags(isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);

  // Read with the old centre and set with the new one, so that the node stays in place while the
  // centre of mass shifts within it.
  const btTransform pose = NodePose();
  localCenter = center;
  SetNodePose(pose);
}

void Body::Wake() {
  simulation.Rouse();
  restSeconds = 0;
  // A dynamic body that was awake stops here. A kinematic one goes on regardless, so that each new
  // target also wakes what fell asleep against it.
  if (std::exchange(awake, true) && !isKinematic) return;
  std::vector<Body*> pending;
  AppendNeighbours(pending);
  while (!pending.empty()) {
    Body& body = *pending.back();
    pending.pop_back();
    body.restSeconds = 0;
    // Bodies already awake are not followed, which ends the loop even where bodies touch in a
    // ring.
    if (!std::exchange(body.awake, true)) body.AppendNeighbours(pending);
  }
}

void Body::Sleep() {
  awake = false;
  rigid.setLinearVelocity({0, 0, 0});
  rigid.setAngularVelocity({0, 0, 0});
  acceleration.setZero();
  angularAcceleration.setZero();
  previousPosition = nodePosition;
  previousRotation = nodeRotation;
}

void Body::BeginStep(float seconds) {
  const bool wasPlaced = std::exchange(placed, false);
  if (!isKinematic || !awake) return;
  const bool travels = targetPosition || targetRotation;
  // A kinematic body without a target goes to sleep, except that one just placed by hand stays
  // awake for this step, at zero velocity.
  if (!travels && !wasPlaced) return Sleep();

  btVector3 velocity(0, 0, 0);
  btVector3 spin(0, 0, 0);
  if (travels) {
    btTransform target =
        ToBullet(targetPosition.value_or(nodePosition), targetRotation.value_or(nodeRotation));
    // calculateVelocity compares poses of the centre of mass, so the target is shifted there too.
    // A way of 0.5 in 0.02 seconds gives a speed of 25, which contacts then feel.
    target.setOrigin(target * localCenter);
    btTransformUtil::calculateVelocity(rigid.getWorldTransform(), target, seconds, velocity, spin);
  }
  rigid.setLinearVelocity(velocity);
  rigid.setAngularVelocity(spin);
}

int Body::SubstepsNeeded(float seconds) const {
  if (owner.GetCollisionDetection() == CollisionDetection::Discrete) return 1;
  // A way of 0.45 at a thickness of 0.1 gives 4.5, cut to 4, plus 1: 5 substeps of 0.09 each, less
  // than the thickness. The bound of 100 applies before the cast, which a huge speed would
  // overflow.
  return static_cast<int>(std::min(rigid.getLinearVelocity().length() * seconds / _thickness, 100.f)) + 1;
}

void Body::PlanSubsteps(float seconds, int substeps) {
  const btVector3 gravity = owner.UsesGravity() ? ToBullet(GetSettings().gravity) : btVector3(0, 0, 0);
  const DragPlan linear(owner.Drag(), seconds, substeps);
  _velocityKept = linear.kept;
  _velocityGain = (acceleration + gravity) * rigid.getLinearFactor() * linear.gain;
  const DragPlan angular(owner.AngularDrag(), seconds, substeps);
  _spinKept = angular.kept;
  _spinGain = angularAcceleration * rigid.getAngularFactor() * angular.gain;
}

void Body::Accelerate() {
  rigid.setLinearVelocity(rigid.getLinearVelocity() * _velocityKept + _velocityGain);
  rigid.setAngularVelocity(rigid.getAngularVelocity() * _spinKept + _spinGain);
}

void Body::Advance(float seconds) {
  btTransform pose;
  rigid.predictIntegratedTransform(seconds, pose);
  // Also turns the world inertia tensor along with the body.
  rigid.proceedToTransform(pose);
}

void Body::EndStep(float seconds) {
  if (isKinematic) {
    // Lands exactly on the target, free of the substeps' rounding. The targets stay set, as
    // WriteNode still needs them.
    SetNodePose(ToBullet(targetPosition.value_or(nodePosition), targetRotation.value_or(nodeRotation)));
    return;
  }
  acceleration.setZero();
  angularAcceleration.setZero();
  if (const float spin = rigid.getAngularVelocity().length(); spin > 0) {
    // At 0.02 seconds a step, a rolling body loses 0.06 radians per second each time, and the
    // clamp stops it at 0 instead of turning it back.
    const float lost = IsRolling() ? kRollingResistance * seconds : 0;
    rigid.setAngularVelocity(rigid.getAngularVelocity() * (std::clamp(spin - lost, 0.f, kMaxSpin) / spin));
  }
  UpdateRest(seconds);
}

bool Body::IsRolling() const {
  return std::ranges::any_of(fixtures, [](const Fixture* fixture) {
    // Only round shapes in contact count, so a ball spinning in the air is not slowed.
    return IsSolid(fixture) && fixture->shape->GetGeometry().radius > 0 &&
           std::ranges::any_of(fixture->pairs, &Pair::HasPoints);
  });
}

void Body::UpdateRest(float seconds) {
  const btTransform& pose = rigid.getWorldTransform();
  // The reach grows with the root of the threshold: 0.04 at 0.05 and 0.08 at 0.2. At 0 no distance
  // is below it, so the timer starts over at each step.
  const float reachSquared =
      kRestDistance * kRestDistance * GetSettings().sleepThreshold / kRestDistanceThreshold;
  float trace = 0;  // Of the turn between the two poses: 1 + 2 cos(angle).
  for (int row = 0; row < 3; ++row) trace += pose.getBasis()[row].dot(_restPose.getBasis()[row]);
  // For small angles 1 + 2 cos(a) is about 3 - a * a, so this asks for a turn below kRestAngle, in
  // radians, without an inverse cosine.
  const bool stayed =
      pose.getOrigin().distance2(_restPose.getOrigin()) < reachSquared && trace > 3 - kRestAngle * kRestAngle;
  if (!stayed) restSeconds = 0;
  // Renewed only when the timer starts over, so that slow drift adds up against one pose and in
  // the end counts as motion.
  if (restSeconds == 0) _restPose = pose;
  restSeconds += seconds;
}

void Body::WriteNode() {
  Node& node = owner.GetNode();
  previousPosition = nodePosition;
  previousRotation = nodeRotation;
  if (!isKinematic) {
    const btTransform pose = NodePose();
    if (!IsFinite(pose)) return StopAtNode();
    node.SetPose(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  } else if (targetPosition || targetRotation) {
    node.SetPose(targetPosition.value_or(nodePosition), targetRotation.value_or(nodeRotation));
    targetPosition.reset();
    targetRotation.reset();
  } else {
    // The previous pose now equals the current one, so Blend shows no motion.
    return;
  }
  // Read back, so that rounding on the way through the parents does not look like a move.
  nodePosition = node.Position();
  nodeRotation = node.Rotation();
}

// One value that is not a number would spread to all that the body touches: it is said as a fault, and the
// body is put back where its node was, at rest.
void Body::StopAtNode() {
  logging::Fault(std::make_exception_ptr(
      std::runtime_error(fmt::format("{} was moved to a pose that is not finite", owner.GetNode().Path()))));
  SetNodePose(ToBullet(nodePosition, nodeRotation));
  Sleep();
}

void Body::Blend(float blend) {
  Node& node = owner.GetNode();
  const bool travelled = previousPosition != nodePosition || previousRotation != nodeRotation;
  // If the node was moved since physics wrote it, a blended pose would draw it where it no longer
  // is.
  const bool blends = travelled && node.Position() == nodePosition && node.Rotation() == nodeRotation;
  if (blends) {
    node.SetDrawPose(math::Lerp(previousPosition, nodePosition, blend),
                     math::Lerp(previousRotation, nodeRotation, blend));
  } else if (_isBlended) {
    node.ClearDrawPose();
  }
  _isBlended = blends;
}

}  // namespace physics::detail
