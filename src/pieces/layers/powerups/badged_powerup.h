#pragma once

#include "pieces/layers/powerups/piece_layer_powerup.h"
#include "pieces/rendering/piece_affected_by_star_renderer_helper.h"
#include "pieces/rendering/piece_layer_renderer.h"

class Collider;
class PieceRenderData;

// What every power-up looks like: a model that tells its kind, and in front of it a badge, which is the ball
// of its value in small. So the player matches it by colour and number, or by fruit, like any ball.
class PowerupRenderer : public PieceLayerRenderer {
 public:
  virtual void Init(const PieceRenderData& look);
  void DeInit() { _pieceAffectedByStarRendererHelper.DeInit(); }
  virtual void OnAffectedByStar() { _pieceAffectedByStarRendererHelper.OnAffectedByStar(); }
  virtual void OnUnAffectedByStar() { _pieceAffectedByStarRendererHelper.OnUnAffectedByStar(); }

 protected:
  // For Build. Gives the node that holds model and badge, for clips to move.
  Node& AddBody(Node& node, Mesh model, float badgeSize, Vec2 badgeOffset = Vec2(0));
  // For Build: a hidden marker of the effect's reach. Clips show and scale its one child.
  Node& AddRange(Node& node, Color color);
  void SetRange(float radius);

 private:
  Ref<MeshRenderer> _badge;
  Ref<Node> _range;
  PieceAffectedByStarRendererHelper _pieceAffectedByStarRendererHelper;
};

// A round power-up that is drawn by a PowerupRenderer.
class BadgedPowerup : public PieceLayerPowerupBase {
 protected:
  template <class R>
  void BuildWith(Node& root) {
    AddRenderer<R>(root);
    BuildBody(root);
  }
  template <class R = PowerupRenderer>
  R& Look() const {
    return static_cast<R&>(*_pieceLayerRenderer);
  }

  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void OnAffectedByStar() override { Look().OnAffectedByStar(); }
  void OnUnAffectedByStar() override { Look().OnUnAffectedByStar(); }

 private:
  void BuildBody(Node& root);

  Ref<Collider> _collider;
};
