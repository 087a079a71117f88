/*
 * Generates the meshes, shards and collision hulls of the board's destructible walls from a few
 * numbers per shape. A shape is a path, straight or an arc, which At samples by a fraction from 0
 * to 1; Beside and Band step sideways off that path, and the compose functions build on them, so
 * that art and colliders follow the same curve. Finished meshes are shared by key, and
 * PrepareModels asks for the wall meshes ahead of time, a little in each frame.
 */
#include "pieces/layers/walls/board_wall_art.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "look/theme.h"

namespace board_wall_art {

namespace {

using enum EDestructibleBoardWallAssetType;

// Type, radius, sweep and segments. A radius of 0 marks a straight wall, whose sweep is a length;
// for the arcs it is in degrees. The straight wall has to stay first, since the joints and their
// collider read its length from Shapes()[0].
constexpr WallShape kShapes[] = {
    {Straight, 0, 1, 1},
    {ShortCurve, 1.5f, 90, 2},
    {LongCurve, 3, 90, 4},
    {ShortFitCurve, 1.5f, 45, 1},
    {LongFitCurve, 3, 45, 2},
    {HalfCircleCurve, 1.5f, 180, 4},
    {HalfCircleFitCurve, 0.75f, 180, 3},
};

// Across the path, towards the shown side.
constexpr float kCoreInner = -0.045f;
constexpr float kCoreOuter = 0.03f;
constexpr float kBody = 0.26f;
// The coat starts inside the body's outer edge, 0.19 against 0.26, so no gap opens between them.
constexpr float kCoatInner = 0.19f;
constexpr float kCoatOuter = 0.33f;
// Between the body's edge at 0.26 and the coat's at 0.33.
constexpr float kColliderReach = 0.31f;
// Walls are centred on z = 0, so the face towards the viewer lies at -0.25.
constexpr float kDepth = 0.5f;

constexpr Color kStone = Color::Hex(0xb9b2c9);
constexpr Color kDarkStone = Color::Hex(0x8a82a3);
constexpr Color kMortar = Color::Hex(0x5d5477);
constexpr Color kMoss = Color::Hex(0x4cc93f);
constexpr Color kDeepMoss = Color::Hex(0x2f9a3a);
constexpr Color kCandy = Color::Hex(0xff7eb6);
constexpr Color kDeepCandy = Color::Hex(0xd94b8c);
constexpr Color kSlime = Color::Hex(0xa6f03c);
constexpr Color kDeepSlime = Color::Hex(0x6cc42a);

// A point of the path at the fraction t of the shape, and its heading in radians.
struct PathPoint {
  Vec2 position;
  float heading;
};

// Paths start at the origin heading along +x, and arcs bend towards +y. Halfway along ShortCurve
// the angle is 45 degrees and the point is about (1.06, 0.44); its end is (1.5, 1.5).
PathPoint At(const WallShape& shape, float t) {
  // The arc formula would put every point of a straight wall at the origin.
  if (shape.radius == 0) return {{shape.sweep * t, 0}, 0};
  const float angle = shape.sweep * t * math::DegToRad;
  return {{shape.radius * std::sin(angle), shape.radius * (1 - std::cos(angle))}, angle};
}

// Off the path by `across`, towards +y at the start.
Vec2 Beside(const WallShape& shape, float t, float across) {
  const PathPoint point = At(shape, t);
  // Steps along the left-hand normal of the heading, which on an arc points to its centre. At the
  // end of ShortCurve, 0.26 across leads from (1.5, 1.5) to (1.24, 1.5).
  return point.position + Vec2(-std::sin(point.heading), std::cos(point.heading)) * across;
}

// Distances across the path are multiplied by this, so an exterior wall is the interior one
// mirrored over the path, away from an arc's centre.
float Side(bool exterior) { return exterior ? -1.f : 1.f; }

int Steps(const WallShape& shape, float t0, float t1) {
  // One step for each 6 degrees begun: a 45 degree segment gives 7.5, so 8 steps. At least one is
  // needed, because Band divides by the number.
  return shape.radius == 0 ? 1 : std::max(1, int(std::ceil(shape.sweep * (t1 - t0) / 6)));
}

// The band between two distances from the path, from t0 to t1.
std::vector<Vec2> Band(const WallShape& shape, float t0, float t1, float from, float to) {
  // Runs out along one edge and back along the other, so that the points form one closed outline:
  // 8 steps give 18 points.
  const int steps = Steps(shape, t0, t1);
  std::vector<Vec2> outline;
  for (int step = 0; step <= steps; ++step)
    outline.push_back(Beside(shape, math::Lerp(t0, t1, float(step) / steps), from));
  for (int step = steps; step >= 0; --step)
    outline.push_back(Beside(shape, math::Lerp(t0, t1, float(step) / steps), to));
  return outline;
}

struct Range {
  float t0, t1;
};

Range SegmentRange(const WallShape& shape, int segment) {
  // The fractions belong to the whole shape, not to the segment: segment 1 of 4 is 0.25 to 0.5.
  return {float(segment) / shape.segments, float(segment + 1) / shape.segments};
}

float Length(const WallShape& shape, Range range) {
  // An arc's length is its radius times its angle in radians: about 2.36 for ShortCurve, and half
  // of that for each of its two segments.
  const float whole = shape.radius == 0 ? shape.sweep : shape.radius * shape.sweep * math::DegToRad;
  return whole * (range.t1 - range.t0);
}

// Spots along the path, about `spacing` apart, never at the very ends.
std::vector<float> Spots(const WallShape& shape, Range range, float spacing) {
  // Even a range shorter than the spacing gets one spot. A straight wall at 0.34 gives 2.94, so 3
  // spots, at 1/6, 1/2 and 5/6; the half step keeps them clear of the joins between segments.
  const int count = std::max(1, int(std::round(Length(shape, range) / spacing)));
  std::vector<float> spots;
  for (int spot = 0; spot < count; ++spot)
    spots.push_back(math::Lerp(range.t0, range.t1, (spot + 0.5f) / count));
  return spots;
}

Vec3 OnFace(Vec2 point, float z = -kDepth / 2) { return {point, z}; }

void ComposeCore(MeshBuilder& mesh, Look look, const WallShape& shape, Range range, float side) {
  mesh.Paint(look == Look::Hedge ? kMortar : Color::Hex(0x7a3f8f));
  // The extra depth makes the core stand 0.02 proud of the body's face where the two overlap, so
  // the surfaces do not flicker against each other.
  mesh.Extrude(Band(shape, range.t0, range.t1, kCoreInner * side, kCoreOuter * side), kDepth + 0.04f, 0.02f);
}

void ComposeHedge(MeshBuilder& mesh, const WallShape& shape, Range range, float side, int life, int variant) {
  // Each life is a mesh of its own and holds nothing of the others: 1 is the stone body, 2 the
  // moss over its outer edge, and any other number the flowers.
  switch (life) {
    case 1: {
      mesh.Paint(kDarkStone, kStone)
          .Extrude(Band(shape, range.t0, range.t1, 0, kBody * side), kDepth, 0.035f);
      // Mortar between the stones, on the face.
      mesh.Paint(kMortar);
      // Lifted 0.005 off the face so that the two do not lie in one plane. The cross joints below
      // go 0.001 further out for the same reason.
      mesh.Polygon(Band(shape, range.t0, range.t1, 0.125f * side, 0.14f * side),
                   {{0, 0, -kDepth / 2 - 0.005f}});
      int row = 0;
      for (float t : Spots(shape, range, 0.34f)) {
        // The joints take turns between the inner course, 0.02 to 0.13, and the outer one, 0.135
        // to 0.245, which gives the offset of laid stones.
        const float from = (row++ % 2 == 0) ? 0.02f : 0.135f;
        // Turns half a joint's width, 0.012 units, into a fraction of the path. It divides by the
        // length of the whole shape because t runs over the whole shape: 0.012 on a straight wall,
        // about 0.005 on ShortCurve. The max keeps the divisor away from zero.
        const float dt = 0.012f / std::max(0.1f, Length(shape, {0, 1}));
        mesh.Polygon(Band(shape, t - dt, t + dt, from * side, (from + 0.11f) * side),
                     {{0, 0, -kDepth / 2 - 0.006f}});
      }
      return;
    }
    case 2: {
      mesh.Paint(kDeepMoss, kMoss)
          .Extrude(Band(shape, range.t0, range.t1, kCoatInner * side, (kCoatOuter - 0.03f) * side),
                   kDepth + 0.06f, 0.04f);
      mesh.Segments(8);
      // The variant shifts the spacing, so walls side by side need not look alike: on a straight
      // wall variant 0 gives 5 tufts, and variant 1, at 0.24, gives 4.
      for (float t : Spots(shape, range, 0.2f + 0.04f * variant)) {
        mesh.Sphere(
            0.075f,
            {OnFace(Beside(shape, t, (kCoatOuter - 0.04f) * side), -0.05f), Vec3(0), {1.3f, 1, 2.6f}});
      }
      return;
    }
    default: {
      constexpr Color kPetals[][2] = {{look::Red, look::Gold}, {Color::Hex(0xff9ad5), look::White}};
      int flower = 0;
      mesh.Segments(8);
      for (float t : Spots(shape, range, 0.3f)) {
        const Vec3 middle = OnFace(Beside(shape, t, (kCoatOuter - 0.01f) * side), -kDepth / 2 - 0.08f);
        // The two colour pairs alternate along the wall, and the next variant starts with the
        // other pair.
        const Color petal = kPetals[(flower + variant) % 2][0];
        const Color heart = kPetals[(flower + variant) % 2][1];
        for (int leaf = 0; leaf < 5; ++leaf) {
          const float angle = leaf * 72.f * math::DegToRad;
          mesh.Paint(petal).Sphere(
              0.05f, {middle + Vec3(std::cos(angle), std::sin(angle), 0) * 0.055f, Vec3(0), {1, 1, 0.45f}});
        }
        // The heart sits 0.02 nearer to the viewer than the petals, or they would cover it.
        mesh.Paint(heart).Sphere(0.035f, {middle + Vec3(0, 0, -0.02f)});
        ++flower;
      }
      return;
    }
  }
}

void ComposeCandy(MeshBuilder& mesh, const WallShape& shape, Range range, float side, int life, int variant) {
  switch (life) {
    case 1: {
      mesh.Paint(kDeepCandy, kCandy).Extrude(Band(shape, range.t0, range.t1, 0, kBody * side), kDepth, 0.06f);
      mesh.Paint(look::White);
      for (float t : Spots(shape, range, 0.28f)) {
        // Half a stripe's width as a fraction of the whole path, as with the mortar joints. The
        // stripe is 2 dt wide at the inner edge and dt at the outer one, where its middle has
        // moved on by 1.1 dt, and so it slants.
        const float dt = 0.035f / std::max(0.1f, Length(shape, {0, 1}));
        mesh.Polygon(
            {Beside(shape, t - dt, 0.02f * side), Beside(shape, t + dt, 0.02f * side),
             Beside(shape, t + dt + 0.6f * dt, 0.23f * side), Beside(shape, t + 0.6f * dt, 0.23f * side)},
            {{0, 0, -kDepth / 2 - 0.005f}});
      }
      return;
    }
    case 2: {
      // The coat is 0.08 deeper than the body, so it bulges 0.04 out of the face.
      mesh.Paint(kDeepSlime, kSlime)
          .Extrude(Band(shape, range.t0, range.t1, kCoatInner * side, (kCoatOuter - 0.02f) * side),
                   kDepth + 0.08f, 0.06f);
      // Drips down the face.
      mesh.Segments(8);
      for (float t : Spots(shape, range, 0.25f + 0.05f * variant)) {
        mesh.Capsule(0.035f, 0.16f,
                     {OnFace(Beside(shape, t, (kCoatInner + 0.01f) * side), -kDepth / 2 - 0.03f)});
      }
      return;
    }
    default: {
      mesh.Segments(10);
      int bubble = 0;
      for (float t : Spots(shape, range, 0.22f)) {
        // Large and small bubbles take turns, and an odd variant begins with the small one.
        const float size = ((bubble++ + variant) % 2 == 0) ? 0.085f : 0.06f;
        mesh.Paint(kDeepSlime, kSlime)
            .Sphere(size, {OnFace(Beside(shape, t, (kCoatOuter + 0.01f) * side), -0.12f)});
        // The highlight lies 0.002 in front of the bubble's foremost point; any further back, the
        // bubble could hide it.
        mesh.Paint(look::White)
            .Disc(size * 0.3f, {OnFace(Beside(shape, t, (kCoatOuter + 0.01f + size * 0.3f) * side),
                                       -0.12f - size - 0.002f)});
      }
      return;
    }
  }
}

// Whole walls and their shards both come through here, so a change to a life's art reaches the two
// together.
void ComposeLife(MeshBuilder& mesh, Look look, const WallShape& shape, Range range, float side, int life,
                 int variant) {
  if (look == Look::Hedge) {
    ComposeHedge(mesh, shape, range, side, life, variant);
  } else {
    ComposeCandy(mesh, shape, range, side, life, variant);
  }
}

std::string_view Name(Look look) { return look == Look::Hedge ? "Hedge" : "Candy"; }

std::string Key(Look look, const WallShape& shape, int segment, bool exterior) {
  // Meshes with equal keys are taken for the same mesh, so whatever alters the geometry has to be
  // part of the key. The callers add life, variant and shard number to it.
  return fmt::format("Walls/{}/{}_{}{}", Name(look), int(shape.type), segment, exterior ? "x" : "i");
}

Vec2 Middle(const WallShape& shape, Range range, float side, float across) {
  return Beside(shape, (range.t0 + range.t1) / 2, across * side);
}

// Three shards, each a third of the life, centred on their own middles.
BrokenTemplate Shards(std::string key, std::function<void(MeshBuilder&, Range)> compose, Range whole,
                      std::function<Vec2(Range)> middleOf) {
  // Everything is captured by value, because the template keeps the lambda after this call has
  // returned.
  return BrokenTemplate([=](PieceLayerBrokenRenderer& broken) {
    for (int shard = 0; shard < 3; ++shard) {
      // A segment from 0 to 0.5 gives shards from 0 to 0.167, 0.167 to 0.333 and 0.333 to 0.5.
      const Range part{math::Lerp(whole.t0, whole.t1, shard / 3.f),
                       math::Lerp(whole.t0, whole.t1, (shard + 1) / 3.f)};
      const Vec2 middle = middleOf(part);
      const Mesh mesh = Mesh::Shared(fmt::format("{}/Shard{}", key, shard), [&] {
        MeshBuilder builder;
        // Moves the shard's middle to the origin of its mesh, and AddShard puts it back in place.
        // A shard therefore turns about its own middle and not about the start of the path.
        builder.Push({{-middle, 0}});
        // The spots are spread anew over each third: the 5 tufts of a straight mossy wall become 2
        // on each shard.
        compose(builder, part);
        return builder.Build();
      });
      broken.AddShard(mesh, {middle, 0}, WallMaterial());
    }
  });
}

}  // namespace

std::span<const WallShape> Shapes() { return kShapes; }

Vec3 End(const WallShape& shape) { return {At(shape, 1).position, 0}; }

Vec3 SegmentMiddle(const WallShape& shape, int segment) {
  const Range range = SegmentRange(shape, segment);
  return {At(shape, (range.t0 + range.t1) / 2).position, 0};
}

Mesh Core(Look look, const WallShape& shape, int segment, bool exterior) {
  return Mesh::Shared(Key(look, shape, segment, exterior) + "/Core", [&] {
    MeshBuilder mesh;
    ComposeCore(mesh, look, shape, SegmentRange(shape, segment), Side(exterior));
    return mesh.Build();
  });
}

Mesh Life(Look look, const WallShape& shape, int segment, bool exterior, int life, int variant) {
  return Mesh::Shared(fmt::format("{}/Life{}_{}", Key(look, shape, segment, exterior), life, variant), [&] {
    MeshBuilder mesh;
    ComposeLife(mesh, look, shape, SegmentRange(shape, segment), Side(exterior), life, variant);
    return mesh.Build();
  });
}

BrokenTemplate LifeShatter(Look look, const WallShape& shape, int segment, bool exterior, int life,
                           int variant) {
  const float side = Side(exterior);
  // The middle of what breaks: 0.13, halfway through the body, for the first life, and 0.28,
  // within the coat, for the outer ones.
  const float across = life == 1 ? kBody / 2 : kCoatOuter - 0.05f;
  // The lambdas copy the shape, so the template does not lean on the caller's reference.
  return Shards(
      fmt::format("{}/Life{}_{}", Key(look, shape, segment, exterior), life, variant),
      [=](MeshBuilder& mesh, Range part) { ComposeLife(mesh, look, shape, part, side, life, variant); },
      SegmentRange(shape, segment), [=](Range part) { return Middle(shape, part, side, across); });
}

namespace {

// Rotation 1 puts the joint at the start of a straight wall, (0, 0.13), and any other at its far
// end, (1, 0.13).
Vec3 JointPlace(int rotation) { return {rotation == 1 ? 0.f : Shapes()[0].sweep, kBody / 2, 0}; }

void ComposeComplement(MeshBuilder& mesh, Look look, int life) {
  mesh.Segments(16);
  if (life == 1) {
    mesh.Paint(look == Look::Hedge ? kDarkStone : kDeepCandy, look == Look::Hedge ? kStone : kCandy);
    // A round post with its flat end to the viewer. Its radius of 0.15 is 0.02 more than half the
    // body, so it covers the wall's corners.
    mesh.Cylinder(kBody / 2 + 0.02f, kDepth, {Vec3(0), {90, 0, 0}});
  } else {
    mesh.Paint(look == Look::Hedge ? kDeepMoss : kDeepSlime, look == Look::Hedge ? kMoss : kSlime);
    mesh.Sphere(0.11f, {{0, 0.08f, -kDepth / 2 + 0.02f}, Vec3(0), {1.2f, 1, 0.6f}});
  }
}

}  // namespace

Mesh Complement(Look look, int rotation, int life) {
  return Mesh::Shared(fmt::format("Walls/{}/Complement{}_{}", Name(look), rotation, life), [&] {
    MeshBuilder mesh;
    // Here the place is part of the mesh, so the rotation has to be in the key.
    mesh.Push({JointPlace(rotation)});
    ComposeComplement(mesh, look, life);
    return mesh.Build();
  });
}

BrokenTemplate ComplementShatter(Look look, int rotation, int life) {
  const std::string key = fmt::format("Walls/{}/Complement{}_{}/Shard", Name(look), rotation, life);
  return BrokenTemplate([=](PieceLayerBrokenRenderer& broken) {
    const Mesh mesh = Mesh::Shared(key, [&] {
      MeshBuilder builder;
      ComposeComplement(builder, look, life);
      return builder.Build();
    });
    // The shard is composed around the origin and placed by AddShard, unlike the whole joint,
    // whose mesh already holds its place. That is why the two cannot share a key.
    broken.AddShard(mesh, JointPlace(rotation), WallMaterial());
  });
}

std::shared_ptr<const CollisionMesh> SideCollider(const WallShape& shape, int segment, bool exterior) {
  const Range range = SegmentRange(shape, segment);
  const float side = Side(exterior);
  auto hull = std::make_shared<CollisionMesh>();
  // Only points are stored, without faces. A hull around them bridges the hollow side of an arc
  // with a chord, which stays close to the curve because no segment sweeps more than 60 degrees.
  for (const Vec2& point : Band(shape, range.t0, range.t1, kCoreInner * side, kColliderReach * side)) {
    // From -0.5 to 0.5, twice as deep as the wall that is drawn.
    for (float z : {-kDepth, kDepth}) hull->vertices.emplace_back(point, z);
  }
  return hull;
}

std::shared_ptr<const CollisionMesh> StraightColliderWithComplement() {
  // Built on the first call and then shared by all callers, so it is const.
  static const auto hull = [] {
    auto box = std::make_shared<CollisionMesh>();
    const float length = Shapes()[0].sweep;
    // The box runs 0.13 past both ends, from x = -0.13 to 1.13, so one hull covers the wall with a
    // joint at either end. It lies on the interior side only.
    for (const Vec2& point : {Vec2(-kBody / 2, kCoreInner), Vec2(length + kBody / 2, kCoreInner),
                              Vec2(length + kBody / 2, kColliderReach), Vec2(-kBody / 2, kColliderReach)}) {
      for (float z : {-kDepth, kDepth}) box->vertices.emplace_back(point, z);
    }
    return box;
  }();
  return hull;
}

namespace {

// Whether this frame has enough to do already: it builds or takes apart a scene, such as the town, or its
// work so far has taken longer than a loading bar's frame, as the one that takes the backend's first answers
// does, or a cover hides the screen: its frames draw what it hides, as the town at a saved start, which the
// cover waits for.
bool IsFrameBusy() {
  constexpr double kBusyWorkSeconds = 0.002;
  const auto covers = [](const Ref<Camera>& camera) { return camera->covers; };
  return scenes::IsChanging() || frame::WorkSeconds() > kBusyWorkSeconds ||
         std::ranges::any_of(Camera::All(), covers);
}

}  // namespace

Task<> PrepareModels() {
  // A millisecond of the machine's time a frame, whatever its load, and none in the busy frames: all are made
  // within the first second or so.
  constexpr auto kPerFrame = std::chrono::milliseconds(1);
  // The steps drop the meshes they get: what counts is that each is then built under the key that
  // a wall will ask for. Shards are not among them and are built when first needed.
  std::vector<std::function<void()>> steps;
  for (const Look look : {Look::Hedge, Look::Candy}) {
    for (const WallShape& shape : Shapes()) {
      for (int segment = 0; segment < shape.segments; ++segment) {
        for (const bool exterior : {false, true}) {
          // The shape can be captured by reference because it lives in kShapes, for as long as the
          // program runs.
          steps.emplace_back([=, &shape] { Core(look, shape, segment, exterior); });
          for (int life = 1; life <= kLives; ++life) {
            for (int variant = 0; variant < kVariants; ++variant) {
              steps.emplace_back([=, &shape] { Life(look, shape, segment, exterior, life, variant); });
            }
          }
        }
      }
    }
    // The rotations and lives must match what walls ask Complement for, or the prepared meshes go
    // unused.
    for (const int rotation : {1, 2}) {
      for (const int life : {1, 2}) steps.emplace_back([=] { Complement(look, rotation, life); });
    }
  }
  size_t next = 0;
  while (next < steps.size()) {
    // The inner function stops both when the work is done and when a frame turns busy. The loop
    // tells the two apart by next, and after a busy spell it waits here and goes on from the same
    // step.
    co_await WaitWhile(IsFrameBusy);
    co_await SpreadOverFrames(
        [&steps, &next] {
          // The index moves on as the step is taken, so no step runs twice across the pauses.
          steps[next++]();
          return next < steps.size() && !IsFrameBusy();
        },
        kPerFrame);
  }
}

// One material serves every wall and shard, with the colours painted into the meshes; a change
// made to it would show on all of them.
Material WallMaterial() {
  return Material::Shared("Walls/Wall", [] { return Material("wall"); });
}

}  // namespace board_wall_art
