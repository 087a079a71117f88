/*
 * Sets up a floor and a kinematic ball, lets the preview simulate the ball's launch and reads the
 * path from the line renderer, first with the floor in place and then after its destruction.
 */
#include "board/trajectory/physics_simulator.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "support/engine_test.h"

namespace {

using PhysicsSimulatorTest = EngineTest;

TEST_F(PhysicsSimulatorTest, PreviewsALaunchWithoutMovingTheBody) {
  Node::Create("Simulator").Add<PhysicsSimulator::PhysicsSimulator>();
  Node& floor = Node::Create("Floor").SetPosition({0, -1, 0});
  floor.Add<BoxCollider>(Vec3(100, 2, 4));
  floor.Add<PhysicsSimulator::PhysicsSimulatorObject>();

  Node& ball = Node::Create("Ball").SetPosition({0, 5, 0});
  ball.Add<RigidBody>().SetKinematic(true);
  ball.Add<SphereCollider>();
  ball.Add<PhysicsSimulator::PhysicsSimulatorTrajectoryObject>().simulateTrajectoryAction =
      [](RigidBody& twin) { twin.SetVelocity({3, 0, 0}); };
  auto& line = ball.Add<LineRenderer>();
  ball.Add<PhysicsSimulator::PreviewTrajectory>(line);

  RunSeconds(0.1);
  // The floor's top is at -1 + 2 / 2 = 0, so a last point near 0.5 is a ball at rest on it.
  ASSERT_EQ(line.points.size(), 20u);
  EXPECT_GT(line.points.back().x, 2);
  EXPECT_NEAR(line.points.back().y, 0.5, 0.1);
  EXPECT_EQ(ball.Position(), Vec3(0, 5, 0));

  // The preview has to notice this too, or its path would still end on the floor.
  floor.Destroy();
  RunSeconds(0.1);
  EXPECT_LT(line.points.back().y, -10);
}

}  // namespace
