#pragma once

#include <optional>

#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/rendering/piece_affected_by_star_renderer_helper.h"
#include "pieces/rendering/piece_layer_renderer.h"

class BoxCollider;
class ParticleSystem;

// A gold bar as data.
class PieceLayerBricksDef : public LayerDefOf<PieceLayerTypes::Bricks, PieceLayerBlockerDef> {
 public:
  // Of the art and the collider. A bar that is given none, as a goal's is not, has the usual shape.
  Vec3 Scale() const { return _scale == Vec3(0) ? Vec3(1, 0.5f, 0.6f) : _scale; }
  void Fields(Archive& archive) override;

 private:
  Vec3 _scale{0};
};

// A gold bar, which pulses once it is loose.
class PieceLayerBricksRenderer : public PieceLayerRenderer {
 public:
  void Build(Node& node);
  void Init(Vec3 scale);
  void DeInit() { _pieceAffectedByStarRendererHelper.DeInit(); }
  void Shine();
  void OnAffectedByStar() { _pieceAffectedByStarRendererHelper.OnAffectedByStar(); }

 private:
  Ref<ParticleSystem> _shineFx;
  PieceAffectedByStarRendererHelper _pieceAffectedByStarRendererHelper;
};

// The first hit knocks the bar loose, and the next collects it whatever its health.
class PieceLayerBricks : public PieceLayerBlocker<PieceLayerBricksDef> {
 public:
  void Build(Node& root);
  bool TakeDamage(int damage) override;
  void Shine() { _bricksRenderer->Shine(); }
  // The middle of the bar's block, which it flies away from once loose.
  void SetExplosionOrigin(Vec3 origin) { _explosionOrigin = origin; }

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void Explode();

  Ref<BoxCollider> _collider;
  Ref<PieceLayerBricksRenderer> _bricksRenderer;
  float _brickMass = 0.8f;
  float _explosionForce = 260;
  float _explosionUpwardsModifier = 1;
  std::optional<Vec3> _explosionOrigin;
};
