// The first two seconds of a pile of 60 to 200 balls, all of them awake, through the engine and on bare
// Bullet with the same substeps and iterations; and what a pile of 150 costs once it sleeps.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/pile.h"
#include "engine/base/frame.h"
#include "engine/base/main_loop.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kBalls = 150;
constexpr int kSteps = 100;
constexpr int kSubsteps = 4;
constexpr int kIterations = 8;

// The pile in Bullet's own world.
class BarePile {
 public:
  explicit BarePile(int balls) {
    _world.setGravity({0, physics::Settings().gravity.y, 0});
    _world.getSolverInfo().m_numIterations = kIterations;
    for (const Bounds& wall : pile::Walls()) {
      Add(std::make_unique<btBoxShape>(btVector3(wall.extents.x, wall.extents.y, wall.extents.z)), 0,
          wall.center);
    }
    for (const pile::Ball& ball : pile::Balls(balls)) {
      Add(std::make_unique<btSphereShape>(ball.radius), 1, ball.position);
    }
  }

  void Step() {
    for (int i = 0; i < kSubsteps; ++i) _world.stepSimulation(frame::kPhysicsStep / kSubsteps, 0);
  }

 private:
  void Add(std::unique_ptr<btCollisionShape> shape, float mass, Vec3 position) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody& body =
        *_bodies.emplace_back(std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia));
    _shapes.push_back(std::move(shape));
    body.setWorldTransform(btTransform(btQuaternion::getIdentity(), {position.x, position.y, position.z}));
    body.setLinearFactor({1, 1, 0});
    // Bullet multiplies the values of two surfaces.
    body.setFriction(std::sqrt(pile::kMaterial.dynamicFriction));
    body.setRestitution(std::sqrt(pile::kMaterial.bounciness));
    _world.addRigidBody(&body);
  }

  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

// The pile in the engine, with no body allowed to sleep unless asked.
class EnginePile {
 public:
  explicit EnginePile(int balls, bool maySleep = false) {
    if (!maySleep) physics::GetSettings().sleepThreshold = 0;
    pile::Build(pile::Balls(balls));
  }

  void Step() { _engine.Step(frame::kPhysicsStep); }

 private:
  Engine _engine;
};

template <class Pile>
void FallingPile(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Pile scene(int(state.range(0)));
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) scene.Step();
  }
}
BENCHMARK(FallingPile<BarePile>)->Arg(60)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(FallingPile<EnginePile>)->Arg(60)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

void SleepingPileFrame(benchmark::State& state) {
  EnginePile scene(kBalls, true);
  for (int step = 0; step < 5 * kSteps; ++step) scene.Step();
  for (auto _ : state) scene.Step();
}
BENCHMARK(SleepingPileFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
