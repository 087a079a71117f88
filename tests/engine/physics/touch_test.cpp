/*
 * Checks the touch events and spatial queries of the physics engine against small scenes of
 * unit-sized balls and boxes. The touch tests build a scene, pass a body or collider to Record,
 * step the simulation and compare the string of letters that the handlers left. Recording starts
 * before the steps under test, as letters come from handlers that run during them. The query tests
 * call casts and overlaps directly, without stepping.
 */
#include "engine/physics/physics_test.h"

namespace {

// Writes what a listener hears as letters: begin, stay, end; (trigger) in, within, out.
class TouchTest : public PhysicsTest {
 protected:
  void Record(TouchEvents& events) {
    const auto note = [this](char letter) {
      return [this, letter] {
        // A run of one letter is written once, so "bs" stands for any number of stays; a begin
        // heard twice in a row would also read as one.
        if (!heard.ends_with(letter)) heard += letter;
      };
    };
    _listeners.Add(events.ContactBegan.Subscribe(note('b')));
    _listeners.Add(events.ContactStayed.Subscribe(note('s')));
    _listeners.Add(events.ContactEnded.Subscribe(note('e')));
    _listeners.Add(events.TriggerEntered.Subscribe(note('i')));
    _listeners.Add(events.TriggerStayed.Subscribe(note('w')));
    _listeners.Add(events.TriggerExited.Subscribe(note('o')));
  }

  std::string heard;

 private:
  SubscriptionGroup _listeners;
};

TEST_F(TouchTest, AKinematicBodyHearsAContactBeginStayAndEnd) {
  RigidBody& floor = Floor().GetNode().Add<RigidBody>();
  floor.SetKinematic(true);
  Record(floor);
  RigidBody& ball = Ball({1, 5.5f, 0});
  // Subscribed once the ball exists, which the handler compares with, and before the first step.
  // The normal points down, away from the floor. Falling 5 units, from a centre at 5.5 to 0.5, at
  // a speed of 20 means a gravity of 40: 20² = 2 · 40 · 5.
  floor.Own(floor.ContactBegan.Subscribe([&](const Contact& contact) {
    EXPECT_EQ(contact.otherBody.Get(), &ball);
    EXPECT_EQ(contact.otherNode.Get(), &ball.GetNode());
    EXPECT_EQ(contact.otherCollider.Get(), &ColliderOf(ball));
    EXPECT_NEAR(contact.relativeVelocity.y, -20, 0.5f);
    ASSERT_EQ(contact.points.size(), 1u);
    EXPECT_LT(glm::distance(contact.points[0].position, Vec3(1, 0, 0)), 0.02f);
    EXPECT_NEAR(contact.points[0].normal.y, -1, 1e-4f);
  }));
  Step(80);
  ASSERT_TRUE(ball.IsSleeping());
  // Falling asleep on the floor does not end the contact.
  EXPECT_EQ(heard, "bs");
  ball.SetVelocity({0, 10, 0});
  Step(5);
  EXPECT_EQ(heard, "bse");
}

TEST_F(TouchTest, ATriggerReportsASleeperWhenEnabledOrResizedAndLetsItSleep) {
  Floor();
  RigidBody& ball = Ball({0, 0.5f, 0});
  Collider& trigger = Box({0, 2, 0}, {2, 3, 2});
  trigger.SetTrigger(true);
  trigger.SetEnabled(false);
  Record(trigger);
  Step(40);
  trigger.SetEnabled(true);
  Step(5);
  EXPECT_EQ(heard, "iw");
  // A fifth of the height 3 is 0.6, so the box spans 1.7 to 2.3, clear of the ball's top at 1. At
  // full scale it reaches down to 0.5 again.
  trigger.GetNode().SetLocalScale({1, 0.2f, 1});
  Step(2);
  trigger.GetNode().SetLocalScale(1);
  Step();
  EXPECT_EQ(heard, "iwoi");
  EXPECT_TRUE(ball.IsSleeping());
}

TEST_F(TouchTest, AMovedTriggerMeetsWallsButNeverItsOwnBody) {
  Box({3, 0, 0}, Vec3(1));
  RigidBody& shot = Ball({0, 0, 0});
  shot.SetKinematic(true);
  shot.GetNode().Add<CapsuleCollider>().SetTrigger(true);
  Record(shot);
  Step(3);
  EXPECT_EQ(heard, "");
  // The ball now reaches x = 2.7, into the wall that starts at 2.5. Its solid sphere overlaps the
  // wall too, yet no 'b' is expected.
  shot.GetNode().SetPosition({2.2f, 0, 0});
  Step();
  EXPECT_EQ(heard, "i");
}

TEST_F(TouchTest, AHandlerMayTakeItsBodyOutOfPlay) {
  Box({-0.4f, -0.5f, 0}, Vec3(1));
  Box({0.4f, -0.5f, 0}, Vec3(1));
  RigidBody& ball = Ball({0, 1, 0});
  int contacts = 0;
  // The ball lands where both boxes lie under it, so a second begin could follow in the same step;
  // deactivating it must prevent that, even with a body added and a query run inside the handler.
  ball.Own(ball.ContactBegan.Subscribe([&] {
    ++contacts;
    ball.GetNode().SetActive(false);
    Ball({9, 9, 0});
    physics::OverlapSphere(Vec3(0), 20);
  }));
  Step(30);
  EXPECT_EQ(contacts, 1);
}

using QueryTest = PhysicsTest;

TEST_F(QueryTest, ARayLeavesTheColliderItStartsInAndStopsAtTheFirstOther) {
  Ball({0, 0, 0});
  RigidBody& near = Ball({1, 0, 0});
  Ball({2, 0, 0});
  const auto hit = physics::Raycast(Vec3(0), axis::Right, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &ColliderOf(near));
  EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
  EXPECT_EQ(physics::RaycastAll(Vec3(0), axis::Right).size(), 2u);
  // The swept sphere starts touching the first ball, 0.6 being less than 0.5 + 0.2, so that one is
  // left out.
  const auto all = physics::SphereCastAll({0, 0.6f, 0}, 0.2f, axis::Right);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider.Get(), &ColliderOf(near));
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_FALSE(physics::Raycast(Vec3(0), axis::Right, 0.49f));
  EXPECT_FALSE(physics::Raycast(Vec3(0), Vec3(0)));
}

TEST_F(QueryTest, CastsAndOverlapsFollowTheTrueSurface) {
  for (bool asMesh : {false, true}) {
    RestartEngine();
    // The unit cube becomes the diamond |x| + |y| ≤ 1, whose bounding box is much larger than its
    // surface.
    Node& diamond = Node::Create("Diamond").SetEulerAngles({0, 0, 45}).SetLocalScale(std::sqrt(2.f));
    if (asMesh) {
      diamond.Add<MeshCollider>(Cube(1));
    } else {
      diamond.Add<BoxCollider>();
    }
    EXPECT_NEAR(physics::Raycast({0.5f, 5, 0}, axis::Down).value().distance, 4.5f, 0.02f);
    // The sphere meets the corner at (1, 0): 0.3 aside and 0.4 above for radius 0.5, so it travels
    // 5 - 0.4 = 4.6.
    EXPECT_NEAR(physics::SphereCast({1.3f, 5, 0}, 0.5f, axis::Down).value().distance, 4.6f, 0.02f);
    EXPECT_FALSE(physics::SphereCast({1.55f, 5, 0}, 0.5f, axis::Down));
    EXPECT_FALSE(physics::Raycast({0.1f, 0, 0}, axis::Down));
    // The face lies (1.8 - 1) / √2 ≈ 0.57 away, and 0.42 from the next centre.
    EXPECT_EQ(physics::OverlapSphere({0.9f, 0.9f, 0}, 0.5f).size(), 0u);
    EXPECT_EQ(physics::OverlapSphere({0.8f, 0.8f, 0}, 0.5f).size(), 1u);
    // The capsule's axis runs parallel to the face at 1 / √2 ≈ 0.71, between the two radii.
    EXPECT_EQ(physics::OverlapCapsule({-1, 3, 0}, {3, -1, 0}, 0.65f).size(), 0u);
    EXPECT_EQ(physics::OverlapCapsule({-1, 3, 0}, {3, -1, 0}, 0.75f).size(), 1u);
  }
}

TEST_F(QueryTest, SeesEachChangeAtOnce) {
  const auto found = [](physics::Filter filter = {}) {
    return !physics::OverlapSphere({2, 0, 0}, 0.1f, filter).empty();
  };
  RigidBody& ball = Ball({2, 0, 0});
  Collider& collider = ColliderOf(ball);
  EXPECT_TRUE(found());
  ball.GetNode().SetPosition(Vec3(0));
  EXPECT_FALSE(found());
  // The largest scale counts by its absolute value: radius 0.5 · 5 = 2.5 reaches x = 2, though the
  // scale along x is 1.
  ball.GetNode().SetLocalScale({1, -5, 1});
  EXPECT_TRUE(found());
  collider.GetNode().SetLayer(16);
  EXPECT_TRUE(found({LayerBit(16)}));
  EXPECT_FALSE(found({LayerBit(0)}));
  collider.SetTrigger(true);
  EXPECT_FALSE(found({.triggers = physics::Triggers::Ignore}));
  collider.SetEnabled(false);
  EXPECT_FALSE(found());
}

}  // namespace
