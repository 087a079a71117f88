#pragma once

#include "board/stickiness/stickiness_properties.h"
#include "look/animation/transform_animation_data.h"
#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

class TransformAnimator;

// A honey jar as data.
class PieceLayerHoneyJarDef : public LayerDefOf<PieceLayerTypes::HoneyJar, PieceLayerBlockerDef> {
 public:
  // How many pieces it makes sticky.
  int ProjectileAmount() const { return _projectileAmount; }
  void Fields(Archive& archive) override;

 private:
  int _projectileAmount = 1;
};

// A jar that loses its ribbon and its lid, and then bursts.
class PieceLayerHoneyJarRenderer : public PieceLayerPartsRenderer {
 public:
  void Build(Node& node);
  void Hit(int currentHealth, float size) override;

 private:
  void OnDeathAnimationFinished() override { CallIfSet(_onDeathAnimationDone); }
};

// A loose blocker that, when broken, reports ready to act so that PieceHoneyJarSystem throws its honey.
class PieceLayerHoneyJar : public TypedPieceLayer<PieceLayerHoneyJarDef, PieceLayerPartsBlocker> {
 public:
  void Build(Node& root);
  bool TakeDamage(int damage) override;

  // A blob where the jar is drawn. It goes with the level unless the caller destroys it first.
  TransformAnimator& GenerateProjectile() const;
  float PiecesFlyDelay() const { return _piecesFlyDelay; }
  const ITransformAnimationData& GoToPieceAnimationData() const { return _goToPieceAnimationData; }
  const StickinessProperties& GetStickinessProperties() const { return _stickinessProperties; }

 private:
  void OnEnableLayer() override;
  std::string_view GetSound() const override;

  float _angularDrag = 6;
  float _piecesFlyDelay = 0.12f;
  ITransformAnimationData _goToPieceAnimationData;
  StickinessProperties _stickinessProperties;
};
