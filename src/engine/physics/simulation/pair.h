#pragma once

#include <array>

#include "engine/physics/contact.h"
#include "engine/physics/simulation/bullet.h"

namespace physics::detail {

struct Fixture;

// What two solid fixtures felt when they first touched during a step, as the first sees it.
struct Touch {
  Vec3 relativeVelocity{0};
  std::array<ContactPoint, MANIFOLD_CACHE_SIZE> points;
  int pointCount = 0;
};

// Two fixtures that are near each other, and the contact points between them. The points persist
// from substep to substep so that the solver can start from its last answer: piles depend on that.
class Pair {
 public:
  enum class State { Apart, Touching, Triggering };

  Pair(Fixture& a, Fixture& b, btDispatcher& dispatcher);
  ~Pair();
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  Fixture& A() const { return _a; }
  Fixture& B() const { return _b; }
  Fixture& Other(const Fixture& fixture) const { return &fixture == &_a ? _b : _a; }
  bool IsTrigger() const;
  // Whether either side moves, or was changed since the last step.
  bool IsActive() const;
  bool HasPoints() const { return _manifold.getNumContacts() > 0; }
  btPersistentManifold& Manifold() { return _manifold; }

  // Call before either shape is replaced.
  void ForgetShapes();

  // A substep: find the points, including those that `seconds` of motion will close; note the
  // velocities; let the solver run; then bounce.
  void FindPoints(float seconds);
  void BeforeSolve();
  void AfterSolve();

  // Works out the state at the end of a step, and returns the one before.
  State FinishStep();
  State GetState() const { return _state; }
  const Touch& GetTouch() const { return _touch; }

 private:
  bool MayInteract() const;
  void FindSpherePoint(const Fixture& sphere, const Fixture& other, float seconds);
  void FindGeneralPoints();
  btPersistentManifold* GeneralManifold() const;
  btVector3 RelativeVelocityAt(const btVector3& point) const;
  void Bounce(btManifoldPoint& point, float approachSpeed);
  void RecordTouch();

  Fixture& _a;
  Fixture& _b;
  btDispatcher& _dispatcher;
  btCollisionAlgorithm* _algorithm = nullptr;
  State _state = State::Apart;
  bool _touchedThisStep = false;
  float _bounciness = 0;
  btVector3 _velocityBefore{0, 0, 0};
  btVector3 _grip{0, 0, 0};  // The last friction impulse at a sphere's point.
  std::array<float, MANIFOLD_CACHE_SIZE> _approachSpeeds{};
  btPersistentManifold _manifold;
  Touch _touch;
};

}  // namespace physics::detail
