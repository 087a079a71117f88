#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/async/task.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "pieces/layers/walls/board_wall_layer_defs.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"

// The shapes of the walls inside the board, and the models of each kind.
//
// A segment's piece stands where its shape starts. The shape runs along local +x and, when it is a curve,
// bends towards +y: a curve that bends the other way is the same piece turned half over about x, with the
// definition's `_invertCurve` set so that its lives still face the player. All segments of one shape share
// the piece's origin; the shape's end is where the next section starts. The interior side lies towards +y
// (inside a curve), the exterior towards -y, and a wall's lives stand on one of them.
namespace board_wall_art {

struct WallShape {
  EDestructibleBoardWallAssetType type;
  float radius;  // 0 for a straight one.
  float sweep;   // Of a curve, in degrees; the length of a straight one.
  int segments;
};

std::span<const WallShape> Shapes();
Vec3 End(const WallShape& shape);

// The kinds of wall that are drawn from these shapes.
enum class Look { Hedge, Candy };

constexpr int kLives = 3;
// Every life part has this many looks, of which it takes one at random.
constexpr int kVariants = 2;

// A segment's base, which stays while it stands.
Mesh Core(Look look, const WallShape& shape, int segment, bool exterior);
// Life 1 to 3.
Mesh Life(Look look, const WallShape& shape, int segment, bool exterior, int life, int variant);
// What that life breaks into.
BrokenTemplate LifeShatter(Look look, const WallShape& shape, int segment, bool exterior, int life,
                           int variant);
// What fills the joint at the start (rotation 1) or at the end (rotation 2) of a turned straight segment,
// for the first and the second life.
Mesh Complement(Look look, int rotation, int life);
BrokenTemplate ComplementShatter(Look look, int rotation, int life);

std::shared_ptr<const CollisionMesh> SideCollider(const WallShape& shape, int segment, bool exterior);
// A straight segment that reaches into both joints.
std::shared_ptr<const CollisionMesh> StraightColliderWithComplement();
// The middle of a segment, on its path.
Vec3 SegmentMiddle(const WallShape& shape, int segment);

// Makes the cores, lives and joints of every shape, a few a frame, so that a level with walls finds them
// ready on its first frame rather than composing them there. What is made stays for the rest of the run, as
// it would once a level had used it; the shards are left until something breaks.
Task<> PrepareModels();

// Reads "_MainTexOffset" and "_MainTex_ST": an offset down the texture darkens the stone.
Material WallMaterial();

}  // namespace board_wall_art
