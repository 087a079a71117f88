#pragma once

#include <span>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

class Collider;
class Node;
class RigidBody;

// One place where two colliders touch. The normal points from the other collider to the receiver.
struct ContactPoint {
  Vec3 position;
  Vec3 normal;
};

// A touch as one of its two sides sees it.
struct Contact {
  Ref<Collider> collider;
  Ref<Collider> otherCollider;
  Ref<RigidBody> otherBody;              // Null for a static collider.
  Ref<Node> otherNode;                   // The other body's node or, without a body, the other collider's.
  Vec3 relativeVelocity;                 // The other's velocity minus ours, before the touch changed them.
  std::span<const ContactPoint> points;  // Valid during the event only; empty when a contact ends.
};

// What a collider reports after each physics step; its body reports the same for all its colliders.
// A touch that ends because one side was disabled or destroyed sends no end or exit.
struct TouchEvents {
  // Solid colliders, of which at least one is on a dynamic body. Stay is not sent while both rest.
  Event<const Contact&> ContactBegan;
  Event<const Contact&> ContactStayed;
  Event<const Contact&> ContactEnded;

  // A trigger and any collider of another body, be it static, kinematic or asleep. Both sides are
  // told, and the argument is the other one.
  Event<Collider&> TriggerEntered;
  Event<Collider&> TriggerStayed;
  Event<Collider&> TriggerExited;
};
