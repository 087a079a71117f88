#pragma once

#include <vector>

#include "look/animation/common_animator.h"
#include "look/animation/transform_animation_data.h"
#include "pieces/layers/powerups/badged_powerup.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"

// A super star as data.
class PieceLayerSuperStarDef : public LayerDefOf<PieceLayerTypes::SuperStar, PieceLayerPowerupDef> {};

// A jar full of balls of the piece's value.
class PieceLayerSuperStarRenderer : public PowerupRenderer {
 public:
  void Build(Node& node);
  void Init(const PieceRenderData& look) override;

  // A trail in the colour of the balls. It stays until it is removed, also once the layer is pooled.
  void AddTrailToParent(Node& parent) const;
  static void RemoveTrailFromParent(Node& parent);

 private:
  void SetBallsInJar(const PieceRenderData& look);

  std::vector<Ref<Renderer>> _balls;
  Color _ballsColor = Color::White();
};

// The power-up that sends a ball to each piece of its own value, and so raises them all.
class PieceLayerSuperStar : public TypedPieceLayer<PieceLayerSuperStarDef, BadgedPowerup> {
 public:
  void Build(Node& root);

  void AddTrailToParent(Node& parent) const { Look<PieceLayerSuperStarRenderer>().AddTrailToParent(parent); }
  static void RemoveTrailFromParent(Node& parent) {
    PieceLayerSuperStarRenderer::RemoveTrailFromParent(parent);
  }

  // These never change, so flights may go on reading them after the piece is gone.
  const BrokenTemplate& GetBrokenTemplate() const { return _brokenTemplate; }
  const ExplosionTransformAnimationData& ExplosionAnimationData() const { return _explosionAnimationData; }
  const ITransformAnimationData& GoToPieceAnimationData() const { return _goToPieceAnimationData; }
  float PiecesFlyDelay() const { return _piecesFlyDelay; }
  const ColorAnimationData& ColorTintAnimationData() const { return _colorTintAnimationData; }
  const ColorAnimationData& ColorEmissionAnimationData() const { return _colorEmissionAnimationData; }

 private:
  BrokenTemplate _brokenTemplate;
  ExplosionTransformAnimationData _explosionAnimationData;
  ITransformAnimationData _goToPieceAnimationData;
  float _piecesFlyDelay = 0.09f;
  ColorAnimationData _colorTintAnimationData;
  ColorAnimationData _colorEmissionAnimationData;
};
