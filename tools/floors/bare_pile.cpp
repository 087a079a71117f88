// The floor of the game's physics: a pile of balls dropped into a well on Bullet alone, with nothing of the
// engine or the game, so that a step of the game's pile can be judged as a ratio of it on the same machine.
// usage: bare_pile BALLS ITERATIONS SUBSTEPS ANGULAR_DAMPING REST_DISTANCE SEED
// Prints the median step once every ball is in, how soon no ball moved REST_DISTANCE in 0.4 s, the deepest
// overlap of two balls at the end and how many left the well.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kGravity = -40;
constexpr int kStepsABall = 5;
constexpr int kStepsAfterLast = 1500;
constexpr int kTimedSteps = 50;
constexpr int kRestCheckSteps = 20;  // 0.4 s
constexpr float kWallFace = 4;       // The inner side of either wall, from the middle.
constexpr float kDropSpread = 3.5f;

struct Settings {
  int balls;
  int iterations;
  int substeps;
  float angularDamping;
  float restDistance;
  unsigned seed;
};

class Pile {
 public:
  explicit Pile(const Settings& settings) : _settings(settings), _random(settings.seed) {
    _world.setGravity({0, kGravity, 0});
    _world.getSolverInfo().m_numIterations = settings.iterations;
    gDeactivationTime = 0.5f;
    AddWall({kWallFace + 2, 1, 2}, {0, -1, 0});
    AddWall({1, 40, 2}, {-kWallFace - 1, 40, 0});
    AddWall({1, 40, 2}, {kWallFace + 1, 40, 0});
  }

  int BallCount() const { return int(_balls.size()); }

  void DropBall() {
    const float radius = 0.3f + float(_random() % 5) * 0.05f;
    auto& shape = _shapes.emplace_back(std::make_unique<btSphereShape>(radius));
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
    info.m_angularDamping = _settings.angularDamping;
    info.m_linearDamping = 0.05f;
    info.m_linearSleepingThreshold = 0.15f;
    info.m_angularSleepingThreshold = 0.5f;
    const float x = float(_random() % 700) / 100 - kDropSpread;
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin({x, 8 + float(_settings.balls) * 0.08f, 0});
    auto& ball = _balls.emplace_back(Ball{std::make_unique<btRigidBody>(info), radius, {}});
    ball.body->setLinearFactor({1, 1, 0});
    ball.body->setFriction(0.55f);
    ball.body->setLinearVelocity({0, -20, 0});
    _world.addRigidBody(ball.body.get());
  }

  // In milliseconds.
  double Step() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < _settings.substeps; ++i) _world.stepSimulation(kStep / float(_settings.substeps), 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  // The farthest any ball went since the last call.
  float LongestMove() {
    float longest = 0;
    for (Ball& ball : _balls) {
      const btVector3 position = ball.body->getWorldTransform().getOrigin();
      longest = std::max(longest, position.distance(ball.lastSeen));
      ball.lastSeen = position;
    }
    return longest;
  }

  float DeepestOverlap() const {
    float deepest = 0;
    for (size_t i = 0; i < _balls.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        const float gap = Position(i).distance(Position(j));
        deepest = std::max(deepest, _balls[i].radius + _balls[j].radius - gap);
      }
    }
    return deepest;
  }

  int Escaped() const {
    int escaped = 0;
    for (size_t i = 0; i < _balls.size(); ++i) {
      escaped += Position(i).y() < 0 || std::abs(Position(i).x()) > kWallFace;
    }
    return escaped;
  }

 private:
  struct Ball {
    std::unique_ptr<btRigidBody> body;
    float radius;
    btVector3 lastSeen;
  };

  btVector3 Position(size_t index) const { return _balls[index].body->getWorldTransform().getOrigin(); }

  void AddWall(btVector3 halfSize, btVector3 center) {
    auto& shape = _shapes.emplace_back(std::make_unique<btBoxShape>(halfSize));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(center);
    _world.addRigidBody(_walls.emplace_back(std::make_unique<btRigidBody>(info)).get());
  }

  Settings _settings;
  std::mt19937 _random;
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btRigidBody>> _walls;
  std::vector<Ball> _balls;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: bare_pile BALLS ITERATIONS SUBSTEPS ANGULAR_DAMPING REST_DISTANCE SEED\n");
    return 2;
  }
  const Settings settings{
      std::atoi(argv[1]),        std::atoi(argv[2]),        std::max(1, std::atoi(argv[3])),
      float(std::atof(argv[4])), float(std::atof(argv[5])), unsigned(std::atoi(argv[6]))};
  if (settings.balls < 1) {
    std::fprintf(stderr, "bare_pile: at least one ball\n");
    return 2;
  }

  Pile pile(settings);
  const int allIn = settings.balls * kStepsABall;
  std::vector<double> timed;
  int restedAt = -1;
  for (int step = 0; step < allIn + kStepsAfterLast; ++step) {
    if (step % kStepsABall == 0 && pile.BallCount() < settings.balls) pile.DropBall();
    const double milliseconds = pile.Step();
    if (step >= allIn && step < allIn + kTimedSteps) timed.push_back(milliseconds);
    if (step >= allIn && step % kRestCheckSteps == 0) {
      // The first look has nothing to compare with.
      const bool firstLook = step < allIn + kRestCheckSteps;
      const float moved = pile.LongestMove();
      if (!firstLook && moved < settings.restDistance && restedAt < 0) restedAt = step - allIn;
    }
  }
  std::nth_element(timed.begin(), timed.begin() + timed.size() / 2, timed.end());
  std::printf("N=%d it=%d sub=%d ad=%.1f: %.3f ms/step, asleep after %.1f s, max overlap %.3f, escaped %d\n",
              settings.balls, settings.iterations, settings.substeps, settings.angularDamping,
              timed[timed.size() / 2], restedAt * kStep, pile.DeepestOverlap(), pile.Escaped());
}
