#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"

class Collider;

// Settings of all physics, and queries of the main world. A query sees the scene as it is now,
// with whatever was created, moved, scaled or disabled since the last step.
namespace physics {

struct Settings {
  Vec3 gravity{0, -40, 0};
  // Kinetic energy per unit of mass below which bodies may fall asleep; 0 keeps them awake.
  float sleepThreshold = 0.05f;
  // Per step, shared among its substeps.
  int solverIterations = 30;
  // Whether the frame loop steps the main world. Off, bodies hold still while the steps' hooks still run.
  bool autoSimulation = true;
};

// May be changed at any time.
Settings& GetSettings();

// All layers collide, and trigger each other, until told otherwise. Queries do not look at this.
void SetLayersCollide(int layerA, int layerB, bool collide);
bool LayersCollide(int layerA, int layerB);

// Lasts until either collider goes out of play with its node.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

enum class Triggers { Include, Ignore };

// Which colliders a query sees.
struct Filter {
  LayerMask layers = kAllLayers;
  Triggers triggers = Triggers::Include;
};

struct Hit {
  Ref<Collider> collider;
  Vec3 point;  // On the collider's surface.
  Vec3 normal;
  float distance = 0;  // How far the ray, or the sphere's centre, travelled.
};

// The nearest hit. A collider that the ray or the sphere starts in is not reported, and a zero
// direction hits nothing.
std::optional<Hit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited, Filter filter = {});
std::optional<Hit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kUnlimited,
                              Filter filter = {});
// Every collider on the ray, or that the sphere meets, nearest first.
std::vector<Hit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited, Filter filter = {});
std::vector<Hit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kUnlimited,
                               Filter filter = {});

// The colliders that touch the shape, in the order in which they were enabled.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, Filter filter = {});
std::vector<Ref<Collider>> OverlapCapsule(Vec3 from, Vec3 to, float radius, Filter filter = {});

}  // namespace physics
