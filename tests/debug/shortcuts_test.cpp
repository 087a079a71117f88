/*
 * Runs the physics shortcut twice on a falling ball, whose height shows first that time stands
 * still and then that it goes on.
 */
#include "debug/shortcuts.h"
#include "engine/physics/physics_test.h"

namespace {

using PhysicsShortcutTest = PhysicsTest;

TEST_F(PhysicsShortcutTest, TheFirstRunStopsTheSimulationAndTheSecondStartsItAgain) {
  RigidBody& ball = Ball({0, 5, 0});
  EnablePhysicsShorcut toggle(std::vector<ShortcutKey>{});
  toggle.Execute();
  Step(10);
  EXPECT_EQ(At(ball).y, 5);
  toggle.Execute();
  Step(10);
  EXPECT_LT(At(ball).y, 4.5f);
}

}  // namespace
