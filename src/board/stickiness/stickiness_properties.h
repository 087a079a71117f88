#pragma once

#include "engine/base/math.h"

// How something sticky holds a piece. Sticking is drag, not a joint.
struct StickinessProperties {
  float VelocityBallToShowCollisionContactFX = 5;
  float PieceDragWhenSticked = 500;
  float PieceAngularDragWhenSticked = 100;
  float PieceMassToAddWhenSticked = 0.02f;
  Color GooColor;  // Of the blob that shows on the piece.
};

// Where and how hard a piece met something sticky.
struct StickinessCollisionData {
  Vec3 ClosestPoint{0};
  Vec3 DirWallToPiece = axis::Down;
  float PieceSpeedMagnitude = 0;
};
