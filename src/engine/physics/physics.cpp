/*
 * Answers queries about the main world and keeps the global settings and layer rules. A query
 * syncs the simulation, takes the fixtures whose boxes meet its own, drops those that the filter
 * excludes and tests the exact shapes of the rest. Rays are sphere casts of radius 0, and both go
 * through Cast, whose sorted hits let the single queries take the first.
 */
#include "engine/physics/physics.h"

#include "engine/base/global.h"
#include "engine/physics/simulation/simulation.h"

namespace physics {
namespace {

using namespace physics::detail;

// An unlimited distance is cut to this, since infinity times a direction's 0 is not a number and
// would spoil the box.
constexpr float kFarthest = 1e6f;

struct Rules {
  Settings settings;
  // Bit n of entry m is set when layers m and n ignore each other, so empty masks let all collide.
  std::array<LayerMask, 32> ignoredLayers{};
};

std::vector<Fixture*> Candidates(const btDbvtVolume& box, Filter filter) {
  Simulation& simulation = Simulation::Main();
  simulation.Sync();
  std::vector<Fixture*> fixtures = simulation.FixturesIn(box);
  std::erase_if(fixtures, [&](const Fixture* fixture) {
    return !(filter.layers & LayerBit(fixture->layer)) ||
           (fixture->isTrigger && filter.triggers == Triggers::Ignore);
  });
  return fixtures;
}

Shape MakeProbe(Geometry geometry, Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
  constexpr float kSmallestRadius = 1e-4f;
  // Keeps the probe for a ray's start, whose radius is 0, from being a mere point.
  geometry.radius = std::max(geometry.radius, kSmallestRadius);
  return Shape(std::move(geometry), ToBullet(position, rotation));
}

bool Overlaps(const Shape& probe, const Fixture& fixture) {
  return probe.Overlaps(*fixture.shape, fixture.simulation.Dispatcher());
}

std::vector<Ref<Collider>> Overlap(const Shape& probe, Filter filter) {
  std::vector<Ref<Collider>> colliders;
  for (const Fixture* fixture : Candidates(probe.WorldBox(), filter)) {
    if (Overlaps(probe, *fixture)) colliders.emplace_back(fixture->collider);
  }
  return colliders;
}

// Nearest first.
std::vector<Hit> Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, Filter filter) {
  direction = math::Normalized(direction);
  if (direction == Vec3(0)) return {};
  maxDistance = std::min(maxDistance, kFarthest);
  btDbvtVolume box = btDbvtVolume::FromCR(ToBullet(origin), radius);
  // Stretches the box along the path to cover all that the sphere sweeps: radius 1 from x = 0,
  // cast 5 along x, spans -1 to 6.
  box.SignedExpand(ToBullet(direction * maxDistance));

  std::vector<Hit> hits;
  for (const Fixture* fixture : Candidates(box, filter)) {
    const auto point = fixture->shape->Cast(ToBullet(origin), radius, ToBullet(direction), maxDistance);
    if (!point) continue;
    // Bullet, which casts at meshes, does report one that the cast starts in.
    if (fixture->shape->GetGeometry().mesh && Overlaps(MakeProbe({.radius = radius}, origin), *fixture))
      continue;
    // Hits at equal distance keep the candidates' order, as upper_bound inserts after them.
    hits.insert(std::ranges::upper_bound(hits, point->distance, {}, &Hit::distance),
                {fixture->collider, FromBullet(point->position), FromBullet(point->normal), point->distance});
  }
  return hits;
}

}  // namespace

Settings& GetSettings() { return Global<Rules>().settings; }

void SetLayersCollide(int layerA, int layerB, bool collide) {
  // Both entries are written, so that LayersCollide may look at one only, whichever layer comes
  // first.
  for (auto [layer, other] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
    LayerMask& ignored = Global<Rules>().ignoredLayers.at(layer);
    ignored = collide ? ignored & ~LayerBit(other) : ignored | LayerBit(other);
  }
}

bool LayersCollide(int layerA, int layerB) {
  return !(Global<Rules>().ignoredLayers.at(layerA) & LayerBit(layerB));
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) { a.SetIgnored(b, ignore); }

std::optional<Hit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, Filter filter) {
  return SphereCast(origin, 0, direction, maxDistance, filter);
}

std::optional<Hit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, Filter filter) {
  const std::vector<Hit> hits = Cast(origin, radius, direction, maxDistance, filter);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<Hit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, Filter filter) {
  return Cast(origin, 0, direction, maxDistance, filter);
}

std::vector<Hit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, Filter filter) {
  return Cast(origin, radius, direction, maxDistance, filter);
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, Filter filter) {
  return Overlap(MakeProbe({.radius = radius}, center), filter);
}

std::vector<Ref<Collider>> OverlapCapsule(Vec3 from, Vec3 to, float radius, Filter filter) {
  // Without length there is no direction to turn the capsule to.
  if (math::Normalized(to - from) == Vec3(0)) return OverlapSphere(from, radius, filter);
  // The core runs from the centre to one end, hence the half: ends 4 apart give a core 2 long.
  const Geometry capsule{.core = axis::Up * (glm::distance(from, to) / 2), .radius = radius};
  return Overlap(MakeProbe(capsule, (from + to) / 2.f, math::FromToRotation(axis::Up, to - from)), filter);
}

}  // namespace physics
