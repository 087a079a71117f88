/*
 * Drops balls into a well and checks that the pile comes to rest quickly, without overlaps, and in
 * the same way on each run. Settle builds the pile, runs the engine and leaves the bodies in
 * _bodies, which DeepestOverlap and Poses then read, so it has to come first. The last two tests
 * build small scenes of their own for rolling and for waking.
 */
#include "bench/pile.h"
#include "engine/physics/physics_test.h"

namespace {

class PileTest : public PhysicsTest {
 protected:
  // Drops the balls and returns how long after the last first touch they all slept.
  double Settle(const std::vector<pile::Ball>& balls) {
    _bodies = pile::Build(balls);
    std::set<size_t> landed;
    double lastLanding = 0;
    SubscriptionGroup listeners;
    for (size_t i = 0; i < _bodies.size(); ++i) {
      // The index is captured by value, as it changes with the loop; the set and the time are
      // shared by all listeners and live only as long as this call.
      listeners.Add(_bodies[i]->ContactBegan.Subscribe([&, i] {
        // Inserting succeeds only the first time, so later contacts of the same ball do not move
        // the time on.
        if (landed.insert(i).second) lastLanding = frame::Time();
      }));
    }
    RunUntil([&] { return std::ranges::all_of(_bodies, [](auto body) { return body->IsSleeping(); }); }, 10);
    return frame::Time() - lastLanding;
  }

  // Needs the same balls that Settle was given, as radii and bodies are matched by index.
  float DeepestOverlap(const std::vector<pile::Ball>& balls) const {
    float deepest = 0;
    for (size_t i = 0; i < balls.size(); ++i) {
      const Vec3 at = At(*_bodies[i]);
      // The floor is at y = 0 and the well is centred on x = 0, so this is the distance to the
      // nearest of floor and side walls. A ball of radius 0.5 at a height of 0.48 overlaps by
      // 0.02.
      const float toWall = std::min(at.y, pile::kWellWidth / 2 - std::abs(at.x));
      deepest = std::max(deepest, balls[i].radius - toWall);
      // Stopping below i takes each pair once and leaves out a ball against itself.
      for (size_t j = 0; j < i; ++j) {
        deepest = std::max(deepest, balls[i].radius + balls[j].radius - glm::distance(at, At(*_bodies[j])));
      }
    }
    return deepest;
  }

  std::vector<Mat4> Poses() const {
    std::vector<Mat4> poses;
    for (const auto& body : _bodies) poses.push_back(body->GetNode().WorldMatrix());
    return poses;
  }

  // Replaced by each Settle, in the order of the balls passed to it.
  std::vector<Ref<RigidBody>> _bodies;
};

TEST_F(PileTest, FallsAsleepInsideItsWellWithoutOverlaps) {
  for (const auto [count, seconds] : {std::pair(60, 3), std::pair(150, 6)}) {
    for (int seed : {1, 2}) {
      SCOPED_TRACE(fmt::format("{} balls, seed {}", count, seed));
      // Each pile starts in a fresh engine, so nothing is left of the one before.
      RestartEngine();
      const auto balls = pile::Balls(count, seed);
      EXPECT_LE(Settle(balls), seconds);
      EXPECT_LE(DeepestOverlap(balls), 0.05f);
    }
  }
}

TEST_F(PileTest, TwoRunsAgreeToTheBit) {
  Settle(pile::Balls(60));
  // Copied as matrices before the restart, since the bodies belong to the engine that ends there.
  const std::vector<Mat4> first = Poses();
  RestartEngine();
  const std::vector<std::string> clutter(999, std::string(700, 'x'));  // Moves the second run in memory.
  Settle(pile::Balls(60));
  // Compared without tolerance: a difference in the last bit of one pose fails.
  EXPECT_TRUE(Poses() == first);
}

TEST_F(PileTest, ALoneBallRollsOffASlope) {
  Box({0, -0.5f, 0}, {6, 1, 4}).GetNode().SetEulerAngles({0, 0, -3});
  RigidBody& ball = Ball({0, 0.5f, 0});
  // The slope drops only about 0.16 from its middle to its edge, so a height below -3 means the
  // ball has rolled off the end.
  EXPECT_TRUE(RunUntil([&] { return At(ball).y < -3; }, 5));
}

TEST_F(PileTest, TakingASupportAwayWakesAllThatRestedOnIt) {
  const std::function<void(RigidBody&)> removals[] = {
      [](RigidBody& support) { support.GetNode().Destroy(); },
      [](RigidBody& support) { support.GetNode().SetActive(false); },
      [](RigidBody& support) { ColliderOf(support).SetEnabled(false); },
      [](RigidBody& support) { support.GetNode().SetPosition({5, 0.5f, 0}); },
      [](RigidBody& support) { support.GetNode().SetLocalScale(0); },
      [](RigidBody& support) { ColliderOf(support).GetNode().SetLayer(12); }};
  // Six ways for a support to go: destroyed, deactivated, collider switched off, moved aside,
  // scaled to nothing, or put on a layer that the other balls do not meet.
  for (const auto& remove : removals) {
    SCOPED_TRACE(&remove - removals);
    RestartEngine();
    physics::SetLayersCollide(0, 12, false);
    Floor();
    RigidBody& support = Ball({0, 0.5f, 0});
    // Kinematic, so that the support stays put by itself and the balls rest on it.
    support.SetKinematic(true);
    Ball({0, 1.5f, 0});
    RigidBody& top = Ball({0, 2.5f, 0});
    Step(40);
    ASSERT_TRUE(top.IsSleeping() && support.IsSleeping());
    remove(support);
    Step(2);
    // The top ball never touched the support, so the waking has to pass through the ball between
    // them.
    EXPECT_FALSE(top.IsSleeping());
    Step(60);
    // The middle ball falls to the floor at 0.5 and the top one comes to rest on it, one diameter
    // higher.
    EXPECT_NEAR(At(top).y, 1.5f, 0.02f);
  }
}

}  // namespace
