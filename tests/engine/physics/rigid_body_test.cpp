/*
 * Checks single bodies and joints against numbers worked out by hand. Most tests place a few
 * bodies, advance the engine with Step by whole physics steps and compare positions, speeds or
 * sleep; those that wait for an event use RunUntil. The expected values rest on a step of 0.02
 * seconds, a gravity of 40 and a ball of mass 1 and radius 0.5, so changing one of these moves
 * many of them. Balls made by the fixture are frozen in z.
 */
#include "engine/physics/joint.h"
#include "engine/physics/physics_test.h"
#include "engine/physics/physics_world.h"

namespace {

using RigidBodyTest = PhysicsTest;
using JointTest = PhysicsTest;

TEST_F(RigidBodyTest, ForcesActByTheirModeAndForOneStep) {
  physics::GetSettings().gravity = Vec3(0);
  // With a mass of 2 and a push of 100: a force gives 100 / 2 * 0.02 = 1, an acceleration 100 *
  // 0.02 = 2, an impulse 100 / 2 = 50, and a change of velocity the full 100.
  const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 1},
                                               {ForceMode::Acceleration, 2},
                                               {ForceMode::Impulse, 50},
                                               {ForceMode::VelocityChange, 100}};
  for (const auto& [mode, speed] : cases) {
    RigidBody& ball = Ball({0, speed * 2, 0});
    ball.SetMass(2);
    ball.AddForce({100, 0, 100}, mode);
    // Three steps, so a force that lasted longer than one would give 3 instead of 1.
    Step(3);
    EXPECT_NEAR(ball.Velocity().x, speed, 1e-3f);
    EXPECT_EQ(At(ball).z, 0);
  }
}

TEST_F(RigidBodyTest, AnExplosionFadesLinearlyAndAnOffCentrePushSpins) {
  physics::GetSettings().gravity = Vec3(0);
  // The strength fades with the distance to the ball's surface, not to its middle. At 1.5 the
  // surface is 1 away, so 20 * (1 - 1 / 4) = 15; at 5 it is 4.5 away and out of reach. A ball
  // right on the centre has no direction to go.
  for (const auto& [x, speed] : {std::pair(0.f, 0.f), {1.5f, 15.f}, {-2.5f, -10.f}, {5.f, 0.f}}) {
    RigidBody& ball = Ball({x, 0, 0});
    ball.AddExplosionForce(20, Vec3(0), 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(ball.Velocity().x, speed, 1e-3f);
  }
  RigidBody& ball = Ball({0, 9, 0});
  ball.AddForceAtPosition({0, 1, 0}, {0.5f, 9, 0}, ForceMode::Impulse);
  // An impulse of 1 at an arm of 0.5 turns a sphere whose inertia is 2 / 5 * 0.5 * 0.5 = 0.1,
  // which gives 5.
  EXPECT_NEAR(ball.AngularVelocity().z, 5, 1e-3f);
}

// As water holds a floating ball: a push at every step that AddForce gives would keep the ball awake for
// ever.
TEST_F(RigidBodyTest, ASteadyPushThatHoldsABallStillLetsItSleep) {
  RigidBody& steady = Ball({0, 0, 0});
  RigidBody& pushed = Ball({3, 0, 0});
  // Cancels gravity exactly, so both balls hang still and differ only in how they are pushed.
  const Vec3 lift = -physics::GetSettings().gravity;
  for (int step = 0; step < 50; ++step) {
    steady.AddSteadyAcceleration(lift);
    pushed.AddForce(lift, ForceMode::Acceleration);
    Step();
  }
  EXPECT_TRUE(steady.IsSleeping());
  EXPECT_NEAR(At(steady).y, 0, 1e-4f);
  EXPECT_FALSE(pushed.IsSleeping());
}

TEST_F(RigidBodyTest, DragFollowsGravityAndCanHoldABallStill) {
  RigidBody& slowed = Ball({0, 0, 0});
  slowed.SetDrag(5);
  RigidBody& held = Ball({3, 0, 0});
  held.SetDrag(500);
  Step(2);
  // Gravity adds 0.8 in a step, and a drag of 5 then leaves 1 - 5 * 0.02 = 0.9 of the speed.
  // Applying drag before gravity would give another number.
  EXPECT_NEAR(slowed.Velocity().y, (-0.8f * 0.9f - 0.8f) * 0.9f, 1e-4f);
  Step(50);
  // A drag of 500 would take off ten times the speed in one step; it has to stop at zero and not
  // turn the motion round.
  EXPECT_EQ(At(held), Vec3(3, 0, 0));
  held.SetDrag(0);
  Step();
  // Taking the drag away must set the ball falling at once, though it has hung still for 50 steps.
  EXPECT_LT(At(held).y, 0);
}

TEST_F(RigidBodyTest, EveryShapeLandsOnAThinFloorAtSpeed) {
  const auto sheet = std::make_shared<CollisionMesh>(
      CollisionMesh{{{-9, 0, -2}, {9, 0, -2}, {9, 0, 3}, {-9, 0, 3}}, {0, 1, 2, 0, 2, 3}});
  // Each shape reaches 0.3 down from its middle as it lies here, so one resting height fits them
  // all.
  const std::function<void(Node&)> shapes[] = {
      [](Node& node) { node.Add<SphereCollider>(0.3f); },
      [](Node& node) { node.Add<BoxCollider>(Vec3(0.6f)); },
      [](Node& node) { node.Add<CapsuleCollider>(0.3f, 2, CapsuleCollider::Direction::X); },
      [](Node& node) { node.Add<MeshCollider>(Cube(0.6f)); }};
  for (bool onMesh : {false, true}) {
    for (const auto& addShape : shapes) {
      SCOPED_TRACE(fmt::format("shape {}, on a mesh: {}", &addShape - shapes, onMesh));
      RestartEngine();
      if (onMesh) {
        Node::Create("Sheet").Add<MeshCollider>(sheet, false);
      } else {
        // Only 0.05 thick, with its top at y = 0 like the sheet's.
        Box({0, -0.025f, 0}, {18, 0.05f, 4});
      }
      RigidBody& body = Node::Create("Body", addShape).SetPosition({0, 5, 0}).Add<RigidBody>();
      body.SetConstraints(Freeze::PositionZ | Freeze::RotationX | Freeze::RotationY);
      body.SetCollisionDetection(CollisionDetection::Continuous);
      // That is 0.6 in a step, twelve times the thickness of the floor, so checking only where
      // each step ends could miss it.
      body.SetVelocity({0, -30, 0});
      EXPECT_TRUE(RunUntil([&] { return body.IsSleeping(); }, 5));
      EXPECT_NEAR(At(body).y, 0.3f, 0.03f);
    }
  }
}

TEST_F(RigidBodyTest, BouncesByTheMeanOfBothMaterials) {
  Floor();
  RigidBody& ball = Ball({0, 5.5f, 0});
  ColliderOf(ball).SetMaterial(std::make_shared<PhysicsMaterial>(PhysicsMaterial{.bounciness = 1}));
  ASSERT_TRUE(RunUntil([&] { return ball.Velocity().y > 0; }));
  // The speed turns downward at the top of the bounce, which is where the height is measured.
  ASSERT_TRUE(RunUntil([&] { return ball.Velocity().y < 0; }));
  // The floor does not bounce and the ball does so fully, so the mean is 0.5. Half the speed
  // reaches a quarter of the height: 5 * 0.25 above the resting 0.5.
  EXPECT_NEAR(At(ball).y, 0.5f + 5 * 0.25f, 0.1f);
}

TEST_F(RigidBodyTest, AKinematicBodyPushesWhatItIsMovedInto) {
  Floor();
  RigidBody& ball = Ball({1.5f, 0.5f, 0});
  RigidBody& pusher = Ball({0, 0.5f, 0});
  pusher.SetKinematic(true);
  // Lets both come to rest first, so the push also has to wake the ball.
  Step(40);
  for (int i = 1; i <= 20; ++i) {
    pusher.MoveTo({i * 0.1f, 0.5f, 0});
    Step();
  }
  EXPECT_EQ(At(pusher), Vec3(2, 0.5f, 0));
  EXPECT_FALSE(pusher.IsSleeping());
  // The pusher ends at x = 2 and the two radii add up to 1, so the ball must be near 3 or beyond.
  EXPECT_GT(At(ball).x, 2.95f);
  Step();
  EXPECT_TRUE(pusher.IsSleeping());
}

TEST_F(RigidBodyTest, AnIgnoredPairPassesUntilOneGoesOutOfPlay) {
  Collider& floor = Floor();
  RigidBody& ball = Ball({0, 1, 0});
  physics::IgnoreCollision(floor, ColliderOf(ball));
  // Switching the collider off and on must not lift the agreement; deactivating the node, further
  // down, does.
  ColliderOf(ball).SetEnabled(false);
  ColliderOf(ball).SetEnabled(true);
  Step(30);
  EXPECT_LT(At(ball).y, -2);
  ball.GetNode().SetActive(false);
  EXPECT_TRUE(ball.IsSleeping());
  ball.GetNode().SetPosition({0, 1, 0}).SetActive(true);
  Step(30);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.01f);
}

TEST_F(RigidBodyTest, IsDrawnBetweenItsLastTwoPoses) {
  RigidBody& ball = Ball({0, 0, 0});
  Step(10);
  const float before = At(ball).y;
  Step();
  float drawn = 0;
  // Shorter than a physics step, so the frame is drawn between the last two poses and not on one
  // of them.
  GetEngine().Step(0.005, [&] { drawn = ball.GetNode().DrawMatrix()[3].y; });
  EXPECT_NEAR(drawn, math::Lerp(before, At(ball).y, frame::PhysicsBlend()), 1e-4f);
  ball.GetNode().SetPosition({0, 7, 0});
  GetEngine().Redraw([&] { drawn = ball.GetNode().DrawMatrix()[3].y; });
  // A position set by hand shows at once: blending from the old pose would draw the ball on its
  // way there.
  EXPECT_EQ(drawn, 7);
}

TEST_F(RigidBodyTest, APrivateWorldMovesOnlyWhenAskedAndMeetsNothingElse) {
  Floor();
  PhysicsWorld& world = Node::Create("World").Add<PhysicsWorld>();
  RigidBody& twin = Ball({0, 1, 0});
  twin.GetNode().SetParent(world.GetNode());
  Step(10);
  EXPECT_EQ(At(twin).y, 1);
  EXPECT_TRUE(physics::OverlapSphere({0, 1, 0}, 0.1f).empty());
  for (int i = 0; i < 5; ++i) world.Simulate(0.1f);
  // Half a second of falling is 40 * 0.5 * 0.5 / 2 = 5. That also takes the twin through the
  // height of the floor, which belongs to the other world.
  EXPECT_NEAR(At(twin).y, 1 - 5, 0.3f);
  world.GetNode().Destroy();
  // The engine has to go on stepping after a world has been destroyed with a body in it.
  Step();
}

TEST_F(JointTest, AChainOfNestedLinksHangsUntilItsAnchorIsDeactivated) {
  RigidBody& anchor = Node::Create("Anchor").Add<RigidBody>();
  anchor.SetKinematic(true);
  RigidBody* last = &anchor;
  for (int i = 0; i < 6; ++i) {
    Node& link = last->GetNode().AddChild("Link").SetLocalPosition({0.5f, 0, 0});
    // The first link leaves the anchor's node so that deactivating the anchor does not deactivate
    // the chain with it. The later links stay nested in one another.
    if (i == 0) link.SetParent(nullptr);
    link.Add<CapsuleCollider>(0.15f, 0.6f, CapsuleCollider::Direction::X);
    link.Add<HingeJoint>(Vec3(-0.25f, 0, 0)).SetConnectedBody(last);
    last = &link.Add<RigidBody>();
    last->SetDrag(3);
  }
  ASSERT_TRUE(RunUntil([&] { return last->IsSleeping(); }));
  // The first hinge is at x = 0.25. The first link's middle hangs 0.25 below it and the other five
  // follow 0.5 apart: 0.25 + 5 * 0.5 = 2.75.
  EXPECT_LT(glm::distance(At(*last), Vec3(0.25f, -2.75f, 0)), 0.1f);

  anchor.GetNode().SetActive(false);
  // Coming back does not join the chain again: the links go on falling.
  anchor.GetNode().SetActive(true);
  Step(50);
  EXPECT_LT(At(*last).y, -6);
}

TEST_F(JointTest, AngularLimitsLeaveTheBodyFreeToFall) {
  // The limits are counted against the body's own turn: of -10 to 40, a positive spin stops at 10
  // degrees and a negative one at -40.
  for (const auto& [spin, degrees] : {std::pair(5.f, 10.f), std::pair(-5.f, -40.f)}) {
    RigidBody& ball = Ball({spin, 0, 0});
    ball.GetNode().Add<Joint>().SetSettings(
        {.angular = {AngularMotion::Locked(), AngularMotion::Locked(), AngularMotion::Limited(-10, 40)}});
    ball.SetAngularVelocity({3, 3, spin});
    Step(25);
    EXPECT_LT(math::Angle(ball.GetNode().Rotation(), math::Euler(0, 0, degrees)), 3)
        << ball.GetNode().EulerAngles().z;
    // The joint limits only rotation, so in 25 steps, half a second, the ball falls the full 5.
    EXPECT_NEAR(At(ball).y, -5, 0.1f);
  }
}

}  // namespace
