#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"

// An engine that is run a physics step at a time, and the things to fill it with.
class PhysicsTest : public EngineTest {
 protected:
  void Step(int count = 1) {
    while (count > 0) {
      GetEngine().Step(frame::kPhysicsStep / 2);
      count -= GetEngine().LastPhysicsCost().steps;
    }
  }

  // Of radius 0.5, with its collider on a child.
  static RigidBody& Ball(Vec3 position) {
    Node& node = Node::Create("Ball").SetPosition(position);
    node.AddChild("Collider").Add<SphereCollider>();
    RigidBody& body = node.Add<RigidBody>();
    body.SetConstraints(Freeze::PositionZ);
    return body;
  }

  static BoxCollider& Box(Vec3 position, Vec3 size) {
    return Node::Create("Box").SetPosition(position).Add<BoxCollider>(size);
  }

  static std::shared_ptr<CollisionMesh> Cube(float size) {
    auto cube = std::make_shared<CollisionMesh>();
    for (int i = 0; i < 8; ++i) cube->vertices.push_back((Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f) * size);
    return cube;
  }

  // Its top is at y = 0.
  static BoxCollider& Floor() { return Box({0, -0.5f, 0}, {40, 1, 4}); }

  static Collider& ColliderOf(RigidBody& body) { return *body.GetNode().GetInChildren<Collider>(); }
  static Vec3 At(const Component& component) { return component.GetNode().Position(); }
};
