// What a simulation holds, and how it keeps up with the scene. Its step is in simulation_step.cpp.

#include "engine/physics/simulation/simulation.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

// A box in the tree is this much too large, so that small moves need no new search for pairs.
constexpr float kBoxSlack = 0.1f;
constexpr float kBoxSkin = 0.02f;
constexpr float kBoxLookahead = 4;  // In substeps.
constexpr int kPoolSize = 256;      // Bullet takes from the heap beyond it.

// The world that the frame loop drives.
struct MainWorld {
  MainWorld() {
    hooks.Add(frame::On(Phase::PhysicsSolve, [this] {
      if (GetSettings().autoSimulation) simulation.Step(frame::kPhysicsStep);
    }));
    hooks.Add(frame::On(Phase::PhysicsContacts, [this] { simulation.Report(); }));
    hooks.Add(frame::On(Phase::BeforeDraw, [this] { simulation.Blend(frame::PhysicsBlend()); }));
  }

  Simulation simulation;
  SubscriptionGroup hooks;
};

btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
  return info;
}

template <class T>
void Erase(std::vector<std::unique_ptr<T>>& owned, const T& item) {
  owned.erase(std::ranges::find(owned, &item, &std::unique_ptr<T>::get));
}

}  // namespace

Simulation::Simulation()
    : _configuration(SmallPools()), _dispatcher(&_configuration), _ground(0, nullptr, nullptr) {
  _dispatcher.setDispatcherFlags(0);  // One contact distance, whatever a shape's size.
  // Measured on piles of 150: a harder push out of overlaps keeps them bobbing, and a weaker start from
  // the last answer lets them creep. Deeper overlaps are undone by moving, which adds no speed.
  _solverInfo.m_warmstartingFactor = 0.98f;
  _solverInfo.m_erp2 = 0.1f;
  _solverInfo.m_splitImpulsePenetrationThreshold = -0.02f;
}

Simulation::~Simulation() = default;

Simulation& Simulation::Main() { return Global<MainWorld>().simulation; }

Simulation& Simulation::Of(const Node& node) {
  const Ref<PhysicsWorld> world = node.GetInParents<PhysicsWorld>();
  return world ? world->GetSimulation() : Main();
}

void Simulation::Add(RigidBody& body) {
  _bodies.push_back(std::make_unique<Body>(*this, body));
  Rouse();
  for (const Ref<Collider>& collider : body.GetNode().GetAllInChildren<Collider>()) {
    Fixture* fixture = collider->GetFixture();
    if (!fixture) continue;
    fixture->needsBody = true;
    fixture->simulation.MarkStale(*fixture);
  }
}

void Simulation::Add(Collider& collider) {
  MarkStale(*_fixtures.emplace_back(std::make_unique<Fixture>(*this, collider, ++_lastFixtureId)));
}

void Simulation::Add(Joint& joint) {
  _links.push_back(std::make_unique<Link>(*this, joint));
  Rouse();
}

void Simulation::Remove(Body& body) {
  while (!body.links.empty()) body.links.back()->Drop(body);
  while (!body.fixtures.empty()) {
    Fixture& fixture = *body.fixtures.back();
    fixture.Disturb();
    fixture.SetBody(nullptr);
    fixture.needsBody = true;
    MarkStale(fixture);
  }
  std::erase(_staleBodies, &body);
  Erase(_bodies, body);
}

void Simulation::Remove(Fixture& fixture) {
  fixture.Disturb();
  RemoveFromTree(fixture);
  fixture.SetBody(nullptr);
  std::erase(_staleFixtures, &fixture);
  Erase(_fixtures, fixture);
}

void Simulation::Remove(Link& link) {
  link.Detach();
  Erase(_links, link);
}

void Simulation::MarkStale(Body& body) {
  if (!std::exchange(body.stale, true)) _staleBodies.push_back(&body);
}

void Simulation::MarkStale(Fixture& fixture) {
  if (!std::exchange(fixture.stale, true)) _staleFixtures.push_back(&fixture);
}

void Simulation::Sync() {
  const btVector3 still(0, 0, 0);
  for (Body* body : _staleBodies) {
    body->stale = false;
    if (!body->PullPose()) continue;
    for (Fixture* fixture : body->fixtures) Refit(*fixture, still);
  }
  _staleBodies.clear();
  for (Fixture* fixture : _staleFixtures) {
    fixture->stale = false;
    if (fixture->Pull()) Refit(*fixture, still);
  }
  _staleFixtures.clear();
}

// Keeps the fixture's box in the tree around it and its coming travel, and pairs it with what is new there.
void Simulation::Refit(Fixture& fixture, const btVector3& travel) {
  if (!fixture.shape) return RemoveFromTree(fixture);
  btDbvtVolume box = fixture.shape->WorldBox();
  box.Expand({kBoxSkin, kBoxSkin, kBoxSkin});
  box.SignedExpand(travel);
  if (fixture.leaf && fixture.leaf->volume.Contain(box)) return;

  box.Expand({kBoxSlack, kBoxSlack, kBoxSlack});
  box.SignedExpand(travel * kBoxLookahead);
  if (fixture.leaf) {
    _tree.update(fixture.leaf, box);
  } else {
    fixture.leaf = _tree.insert(box, &fixture);
  }
  for (Fixture* other : FixturesIn(box)) {
    const auto joinsOther = [&](const Pair* pair) { return &pair->Other(fixture) == other; };
    if (other == &fixture || std::ranges::any_of(fixture.pairs, joinsOther)) continue;
    _pairs.push_back(std::make_unique<Pair>(fixture, *other, _dispatcher));
  }
}

void Simulation::RemoveFromTree(Fixture& fixture) {
  if (!fixture.leaf) return;
  _tree.remove(std::exchange(fixture.leaf, nullptr));
  std::erase_if(_pairs, [&](const auto& pair) { return &pair->A() == &fixture || &pair->B() == &fixture; });
}

std::vector<Fixture*> Simulation::FixturesIn(const btDbvtVolume& box) const {
  struct Collector : btDbvt::ICollide {
    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Fixture*>(leaf->data)); }
    std::vector<Fixture*> found;
  } collector;
  collector.found.reserve(16);
  _tree.collideTV(_tree.m_root, box, collector);
  std::ranges::sort(collector.found, {}, &Fixture::id);
  return std::move(collector.found);
}

// Reads the nodes but leaves the stale lists alone: whether a frame is drawn must not change a run.
void Simulation::Blend(float blend) {
  for (const auto& body : _bodies) body->Blend(blend);
}

}  // namespace physics::detail
