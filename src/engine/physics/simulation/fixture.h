#pragma once

#include <memory>
#include <vector>

#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/shape.h"

namespace physics::detail {

// A live collider as its simulation sees it.
struct Fixture {
  Fixture(Simulation& simulation, Collider& collider, std::uint64_t id);
  ~Fixture();

  bool IsDynamic() const { return body && !body->isKinematic; }
  bool IsActive() const { return disturbed || (body && body->awake); }
  // What the solver pushes on.
  btRigidBody& Rigid() const;

  // Catches up with the collider and its node. True if anything but its body's motion changed.
  bool Pull();
  void SetBody(Body* newBody);
  // Puts the shape where its body, or else its node, has it.
  void Place();
  // Has the next step look at its pairs, and wakes what depends on it.
  void Disturb();

  Simulation& simulation;
  Collider& collider;
  const std::uint64_t id;  // Rises with each new one; whatever needs an order goes by it.
  Body* body = nullptr;
  std::unique_ptr<Shape> shape;                        // Null while it has no size.
  btTransform localPose = btTransform::getIdentity();  // From the body's node, or in the world.
  btDbvtNode* leaf = nullptr;
  std::vector<Pair*> pairs;
  int layer = 0;
  bool isTrigger = false;
  bool stale = false;
  bool needsBody = true;
  bool disturbed = false;

 private:
  Body* FindBody() const;
  bool PullShape();
  bool PullPose();
};

}  // namespace physics::detail
