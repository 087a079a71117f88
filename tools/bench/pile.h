#pragma once

#include <array>
#include <vector>

#include "engine/base/rng.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/node.h"

// Balls of several sizes dropped into a well: the scene of the physics tests and benchmarks.
namespace pile {

constexpr float kWellWidth = 7;
constexpr PhysicsMaterial kMaterial{0.3f, 0.3f, 0.3f};

struct Ball {
  Vec3 position;
  float radius = 0;
};

// The floor, whose top is at y = 0, and the two sides.
inline std::array<Bounds, 3> Walls() {
  const Vec3 side(0.5f, 60, 1);
  const float sideX = kWellWidth / 2 + side.x;
  return {Bounds{{0, -0.5f, 0}, {kWellWidth, 0.5f, 1}}, Bounds{{-sideX, 59, 0}, side},
          Bounds{{sideX, 59, 0}, side}};
}

// In loose rows of five.
inline std::vector<Ball> Balls(int count, uint64_t seed = 1) {
  RandomStream random(seed);
  std::vector<Ball> balls;
  for (int i = 0; i < count; ++i) {
    const float x = (i % 5 - 2) * 1.38f + random.Range(-0.08f, 0.08f);
    balls.push_back({Vec3(x, 1 + i / 5 * 1.3f, 0), random.Range(0.4f, 0.6f)});
  }
  return balls;
}

// Builds it in the running engine.
inline std::vector<Ref<RigidBody>> Build(const std::vector<Ball>& balls) {
  const auto material = std::make_shared<PhysicsMaterial>(kMaterial);
  for (const Bounds& wall : Walls()) {
    Node::Create("Wall").SetPosition(wall.center).Add<BoxCollider>(wall.Size()).SetMaterial(material);
  }
  std::vector<Ref<RigidBody>> bodies;
  for (const Ball& ball : balls) {
    Node& node = Node::Create("Ball").SetPosition(ball.position);
    node.AddChild("Collider").Add<SphereCollider>(ball.radius).SetMaterial(material);
    bodies.emplace_back(node.Add<RigidBody>());
    bodies.back()->SetConstraints(Freeze::PositionZ);
    bodies.back()->SetCollisionDetection(CollisionDetection::Continuous);
  }
  return bodies;
}

}  // namespace pile
