#pragma once

#include <memory>
#include <vector>

#include "engine/physics/simulation/fixture.h"
#include "engine/physics/simulation/link.h"
#include "engine/physics/simulation/pair.h"
#include "engine/physics/simulation/solver.h"
#include "engine/physics/simulation/touch_reports.h"

namespace physics::detail {

// One physics world. Bullet finds the contact points and solves contacts and joints; the step around
// them is ours, because layers and materials go by collider, drag and sleep follow our own rules, and
// nothing may depend on where an object lies in memory.
class Simulation {
 public:
  Simulation();
  ~Simulation();

  static Simulation& Main();
  // That of the nearest PhysicsWorld above the node, else the main one.
  static Simulation& Of(const Node& node);

  void Add(RigidBody& body);
  void Add(Collider& collider);
  void Add(Joint& joint);
  void Remove(Body& body);
  void Remove(Fixture& fixture);
  void Remove(Link& link);

  // Notes that the component or its node changed; Sync then catches up.
  void MarkStale(Body& body);
  void MarkStale(Fixture& fixture);
  void Sync();
  // Until this is called, a world at rest skips its steps.
  void Rouse() { _isAtRest = false; }

  void Step(float seconds);
  // Sends what the last step found.
  void Report() { _reports.Send(); }
  void Blend(float blend);

  // The fixtures that may lie in the box, oldest first.
  std::vector<Fixture*> FixturesIn(const btDbvtVolume& box) const;
  btDispatcher& Dispatcher() { return _dispatcher; }
  // Stands in as the body of all static colliders.
  btRigidBody& Ground() { return _ground; }

 private:
  void Refit(Fixture& fixture, const btVector3& travel);
  void RemoveFromTree(Fixture& fixture);

  void Simulate(float seconds);
  int BeginStep(float seconds);
  void Substep(float seconds);
  void FindContacts(float seconds);
  void Solve(float seconds);
  void WriteNodes();
  void FinishPairs();
  void PutRestingPilesToSleep();

  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  Solver _solver;
  btContactSolverInfo _solverInfo;
  btDbvt _tree;
  btRigidBody _ground;

  std::vector<std::unique_ptr<Body>> _bodies;
  std::vector<std::unique_ptr<Fixture>> _fixtures;
  std::vector<std::unique_ptr<Link>> _links;
  std::vector<std::unique_ptr<Pair>> _pairs;
  std::vector<Body*> _staleBodies;
  std::vector<Fixture*> _staleFixtures;
  TouchReports _reports;
  std::uint64_t _lastFixtureId = 0;
  bool _isAtRest = true;

  // The solver's input, kept to spare the allocations.
  std::vector<btCollisionObject*> _solvedBodies;
  std::vector<Pair*> _solvedPairs;
  std::vector<btPersistentManifold*> _solvedManifolds;
  std::vector<btTypedConstraint*> _solvedConstraints;
};

}  // namespace physics::detail
