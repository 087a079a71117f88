/*
 * Finds the contact points between two fixtures, prepares them for the solver and applies the
 * rebound afterwards. In each substep FindPoints fills the pair's own manifold, BeforeSolve notes
 * speeds and friction, and AfterSolve reads the impulses and bounces; FinishStep then turns what
 * happened into one state for the whole step. Normals point from B to A and relative velocity is
 * B's minus A's, so a positive speed along the normal means closing. Both fixtures need a shape
 * before points or overlaps are looked for.
 */
#include "engine/physics/simulation/pair.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/fixture.h"

namespace physics::detail {
namespace {

constexpr float kSkin = 0.02f;  // Surfaces this close count as touching.
// Slower blows get no rebound, which keeps resting bodies from hopping on every substep.
constexpr float kSlowestBounce = 2;
constexpr float kSlowestSlide = 0.1f;
constexpr PhysicsMaterial kDefaultMaterial;

const PhysicsMaterial& MaterialOf(const Fixture& fixture) {
  const auto& material = fixture.collider.GetMaterial();
  return material ? *material : kDefaultMaterial;
}

btVector3 VelocityAt(const Fixture& fixture, const btVector3& point) {
  if (!fixture.body) return {0, 0, 0};
  const btRigidBody& rigid = fixture.body->rigid;
  return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
}

// Zero stands for infinite mass: the ground and kinematic bodies take no share of an impulse.
float InverseMassAt(const Fixture& fixture, const btManifoldPoint& point) {
  if (!fixture.IsDynamic()) return 0;
  return fixture.body->rigid.computeImpulseDenominator(point.m_positionWorldOnB, point.m_normalWorldOnB);
}

void Push(const Fixture& fixture, const btVector3& impulse, const btVector3& point) {
  if (!fixture.IsDynamic()) return;
  btRigidBody& rigid = fixture.body->rigid;
  rigid.applyImpulse(impulse, point - rigid.getCenterOfMassPosition());
}

}  // namespace

// The manifold starts without bodies because a fixture may change its body later; BeforeSolve
// fills them in each time.
Pair::Pair(Fixture& a, Fixture& b, btDispatcher& dispatcher)
    : _a(a), _b(b), _dispatcher(dispatcher), _manifold(nullptr, nullptr, 0, kSkin, BT_LARGE_FLOAT) {
  _a.pairs.push_back(this);
  _b.pairs.push_back(this);
}

Pair::~Pair() {
  ForgetShapes();
  std::erase(_a.pairs, this);
  std::erase(_b.pairs, this);
}

bool Pair::IsTrigger() const { return _a.isTrigger || _b.isTrigger; }

bool Pair::IsActive() const { return _a.IsActive() || _b.IsActive(); }

// The algorithm lives in the dispatcher's memory, so it is destroyed by hand and then handed back.
// The next FindGeneralPoints makes a new one for the new shapes.
void Pair::ForgetShapes() {
  if (!_algorithm) return;
  _algorithm->~btCollisionAlgorithm();
  _dispatcher.freeCollisionAlgorithm(_algorithm);
  _algorithm = nullptr;
}

bool Pair::MayInteract() const {
  if (_a.body && _a.body == _b.body) return false;
  return LayersCollide(_a.layer, _b.layer) && !_a.collider.Ignores(_b.collider);
}

void Pair::FindPoints(float seconds) {
  const bool joined = _a.body && _b.body && _a.body->IsJoinedTo(*_b.body);
  // Clearing the points matters as much as skipping the search: old ones would keep HasPoints true
  // and still reach the solver.
  if (IsTrigger() || !(_a.IsDynamic() || _b.IsDynamic()) || joined || !MayInteract()) {
    _manifold.setNumContacts(0);
    return;
  }
  const Geometry& a = _a.shape->GetGeometry();
  const Geometry& b = _b.shape->GetGeometry();
  if (a.IsSphere() && !b.mesh) {
    FindSpherePoint(_a, _b, seconds);
  } else if (b.IsSphere() && !a.mesh) {
    FindSpherePoint(_b, _a, seconds);
  } else {
    FindGeneralPoints();
  }
}

// Bullet's own sphere test drops its point every time and sees only penetrations, so piles jitter.
void Pair::FindSpherePoint(const Fixture& sphere, const Fixture& other, float seconds) {
  const SurfacePoint surface = other.shape->Nearest(sphere.shape->Pose().getOrigin());
  const float gap = surface.distance - sphere.shape->GetGeometry().radius;
  const bool sphereIsA = &sphere == &_a;
  const btVector3 normal = sphereIsA ? surface.normal : -surface.normal;
  // Keeps a point that this substep's motion could close. Approaching at 5 for 0.02 seconds allows
  // a gap of 0.02 + 0.1 = 0.12. The first test holds on to points within the skin even while the
  // surfaces part.
  if (gap > kSkin && gap > kSkin + RelativeVelocityAt(surface.position).dot(normal) * seconds) {
    _manifold.setNumContacts(0);
    return;
  }

  // Must be read before the count is set to 1. An existing point is updated in place, so its
  // applied impulse survives as the solver's starting guess.
  const bool isNew = !HasPoints();
  _manifold.setNumContacts(1);
  btManifoldPoint& point = _manifold.getContactPoint(0);
  // The default constructor leaves the bounce and the rolling friction unset.
  if (isNew) point = btManifoldPoint({0, 0, 0}, {0, 0, 0}, normal, gap);
  const btVector3 onSphere = surface.position + surface.normal * gap;
  point.m_positionWorldOnA = sphereIsA ? onSphere : surface.position;
  point.m_positionWorldOnB = sphereIsA ? surface.position : onSphere;
  point.m_normalWorldOnB = normal;
  point.m_distance1 = gap;
  // AfterSolve writes `_grip`, so through this pointer the point carries the friction impulse of
  // the previous substep.
  point.m_userPersistentData = &_grip;
}

void Pair::FindGeneralPoints() {
  const btCollisionObject& objectA = _a.shape->Object();
  const btCollisionObject& objectB = _b.shape->Object();
  const btCollisionObjectWrapper a(nullptr, objectA.getCollisionShape(), &objectA, _a.shape->Pose(), -1, -1);
  const btCollisionObjectWrapper b(nullptr, objectB.getCollisionShape(), &objectB, _b.shape->Pose(), -1, -1);
  // Kept between substeps because it holds Bullet's own persistent points.
  if (!_algorithm) _algorithm = _dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btManifoldResult result(&a, &b);
  _algorithm->processCollision(&a, &b, btDispatcherInfo(), &result);

  const btPersistentManifold* found = GeneralManifold();
  _manifold.setNumContacts(found ? found->getNumContacts() : 0);
  for (int i = 0; i < _manifold.getNumContacts(); ++i) {
    btManifoldPoint& point = _manifold.getContactPoint(i);
    point = found->getContactPoint(i);
    // Bullet may have found the points with the two objects in the other order; the copy is then
    // turned round so that its normal points from B to A again.
    if (found->getBody0() == &objectA) continue;
    std::swap(point.m_positionWorldOnA, point.m_positionWorldOnB);
    point.m_normalWorldOnB = -point.m_normalWorldOnB;
  }
}

btPersistentManifold* Pair::GeneralManifold() const {
  if (!_algorithm) return nullptr;
  btManifoldArray manifolds;
  _algorithm->getAllContactManifolds(manifolds);
  return manifolds.size() > 0 ? manifolds[0] : nullptr;
}

btVector3 Pair::RelativeVelocityAt(const btVector3& point) const {
  return VelocityAt(_b, point) - VelocityAt(_a, point);
}

void Pair::BeforeSolve() {
  const btRigidBody& a = _a.Rigid();
  const btRigidBody& b = _b.Rigid();
  _manifold.setBodies(&a, &b);
  _velocityBefore = b.getLinearVelocity() - a.getLinearVelocity();

  const PhysicsMaterial& materialA = MaterialOf(_a);
  const PhysicsMaterial& materialB = MaterialOf(_b);
  _bounciness = (materialA.bounciness + materialB.bounciness) / 2;
  for (int i = 0; i < _manifold.getNumContacts(); ++i) {
    btManifoldPoint& point = _manifold.getContactPoint(i);
    const btVector3 velocity = RelativeVelocityAt(point.m_positionWorldOnB);
    // Stored now because the solver is about to remove this speed, and the bounce depends on it.
    // If A falls at 3 onto still ground, the normal points up and the result is 0 - (-3) = 3.
    _approachSpeeds[i] = velocity.dot(point.m_normalWorldOnB);
    const btVector3 slide = velocity - point.m_normalWorldOnB * _approachSpeeds[i];
    // What remains without the normal part is sliding; above 0.1 the dynamic coefficients are
    // averaged, otherwise the static ones.
    const auto friction = slide.length2() > kSlowestSlide * kSlowestSlide ? &PhysicsMaterial::dynamicFriction
                                                                          : &PhysicsMaterial::staticFriction;
    point.m_combinedFriction = (materialA.*friction + materialB.*friction) / 2;
  }
}

void Pair::AfterSolve() {
  btPersistentManifold* general = GeneralManifold();
  for (int i = 0; i < _manifold.getNumContacts(); ++i) {
    btManifoldPoint& point = _manifold.getContactPoint(i);
    // Each point overwrites the last, which is enough for a sphere's single point, the only kind
    // that refers to it.
    _grip = point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1;
    const bool pushed = point.m_appliedImpulse > 0;
    // A point predicted ahead of the surfaces counts only once it pushes or the gap is within the
    // skin. Only the first touch of a step is recorded.
    if (!_touchedThisStep && (pushed || point.m_distance1 <= kSkin)) RecordTouch();
    if (pushed && _approachSpeeds[i] > kSlowestBounce) Bounce(point, _approachSpeeds[i]);
    // FindGeneralPoints copies its points from here, so the impulse must go back to be the next
    // starting guess. It comes after Bounce, so a blow hands back zero.
    if (general) general->getContactPoint(i).m_appliedImpulse = point.m_appliedImpulse;
  }
}

// The solver only brings the surfaces together, so that nothing sinks in first; the rebound follows.
void Pair::Bounce(btManifoldPoint& point, float approachSpeed) {
  point.m_appliedImpulse = 0;  // A blow is no guess for the next substep.
  const btVector3& position = point.m_positionWorldOnB;
  // Approaching at 4 with a bounciness of 0.5 and stopped by the solver, the pair needs 0 + 2 = 2
  // of separating speed. Pushes from earlier points already show in the velocity, so later points
  // add only what is still lacking.
  const float change = RelativeVelocityAt(position).dot(point.m_normalWorldOnB) + approachSpeed * _bounciness;
  if (change <= 0) return;
  // The divisor is above zero because FindPoints leaves no points unless one side is dynamic.
  const btVector3 impulse =
      point.m_normalWorldOnB * (change / (InverseMassAt(_a, point) + InverseMassAt(_b, point)));
  Push(_a, impulse, position);
  Push(_b, -impulse, position);
}

void Pair::RecordTouch() {
  _touchedThisStep = true;
  _touch.relativeVelocity = FromBullet(_velocityBefore);
  _touch.pointCount = _manifold.getNumContacts();
  // A point may be found just before the surfaces meet; the side that stands still has it right.
  const bool useA = !_a.IsDynamic();
  for (int i = 0; i < _touch.pointCount; ++i) {
    const btManifoldPoint& point = _manifold.getContactPoint(i);
    _touch.points[i] = {FromBullet(useA ? point.m_positionWorldOnA : point.m_positionWorldOnB),
                        FromBullet(point.m_normalWorldOnB)};
  }
}

// Returning the old state lets the caller compare it with GetState: Apart before and Touching now
// means that contact has just begun. The touch flag is cleared here for the next step.
Pair::State Pair::FinishStep() {
  State state = std::exchange(_touchedThisStep, false) ? State::Touching : State::Apart;
  if (IsTrigger() && MayInteract() && _a.shape->Overlaps(*_b.shape, _dispatcher)) state = State::Triggering;
  return std::exchange(_state, state);
}

}  // namespace physics::detail
