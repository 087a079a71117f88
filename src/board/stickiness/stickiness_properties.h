#pragma once

#include <vector>

#include "engine/base/math.h"

class Node;
class StickyBoardWallContactVisualLayerController;

// Makes a contact visual of that colour, as a child of the node.
using ContactVisualTemplate = StickyBoardWallContactVisualLayerController& (*)(Node& parent, Color color);

// How something sticky holds a piece. Sticking is drag, not a joint.
struct StickinessProperties {
  StickinessProperties();

  float VelocityBallToShowCollisionContactFX = 5;
  // The impact faces the player rather than the piece.
  bool SticksToBackground = false;
  float PieceDragWhenSticked = 500;
  float PieceAngularDragWhenSticked = 100;
  float PieceMassToAddWhenSticked = 0.02f;
  // One is picked at random for each sticking; there is at least one.
  std::vector<ContactVisualTemplate> ContactVisualLayerOptions;
  Color GooColor;  // Of the blob that shows on the piece.
};

// Where and how hard a piece met something sticky.
struct StickinessCollisionData {
  Vec3 ClosestPoint{0};
  Vec3 DirWallToPiece = axis::Down;
  float PieceSpeedMagnitude = 0;
};
