#pragma once

#include <functional>
#include <vector>

#include "pieces/rendering/piece_layer_renderer.h"

class Animator;
class Piece;

namespace PieceLayerTiledRendererHelper {

// Which sides of a tile touch another of its kind: up 1, right 10, down 100 and left 1000.
enum class EVisualType {
  Solo = 0,
  Hole_Top = 1,
  Hole_Right = 10,
  Bot_Left = 11,
  Hole_Bot = 100,
  Vertical = 101,
  Top_Left = 110,
  Left = 111,
  Hole_Left = 1000,
  Bot_Right = 1001,
  Horizontal = 1010,
  Down = 1011,
  Top_Right = 1100,
  Right = 1101,
  Top = 1110,
  Surrounded = 1111,
};

// Looks `reach` far up, right, down and left, and asks of each piece there whether it joins on.
EVisualType FindShape(Vec3 position, float reach, const std::function<bool(Piece&)>& joins);

// A unit square whose free sides are drawn in by `inset`, and whose free corners are round.
std::vector<Vec2> Outline(EVisualType shape, float inset, float cornerRadius);

}  // namespace PieceLayerTiledRendererHelper

// A square of a patch: a ground that joins on to its neighbours, and what grows on it at each health.
class PieceLayerTileRenderer : public PieceLayerRenderer {
 public:
  using EVisualType = PieceLayerTiledRendererHelper::EVisualType;

  static constexpr char Life[] = "life";
  static constexpr int kStages = 5;

  // Shows the stage without a hit.
  void SetHealth(int health);
  void SetShape(EVisualType shape);
  EVisualType Shape() const { return _shape; }
  void Hit(int currentHealth);

 protected:
  // For Build: the nodes, and a state for each stage. Returns the node that the clips move.
  Node& BuildTile();
  virtual Mesh GroundMesh(EVisualType shape) const = 0;
  virtual Mesh GrowthMesh(int stage) const = 0;

  Ref<Animator> _animator;
  Ref<MeshRenderer> _growth;

 private:
  EVisualType _shape = EVisualType::Solo;
};
