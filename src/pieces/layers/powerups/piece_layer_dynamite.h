#pragma once

#include "pieces/layers/powerups/badged_powerup.h"

class Animator;

// Dynamite as data.
class PieceLayerDynamiteDef : public LayerDefOf<PieceLayerTypes::Dynamite, PieceLayerPowerupDef> {};

// A bundle of sticks that swells and shudders while its fuse burns down.
class PieceLayerDynamiteRenderer : public PowerupRenderer {
 public:
  void Build(Node& node);
  void Init(const PieceRenderData& look) override;
  void Explode(Action onAnimationDone, float radius);

 private:
  void OnAnimationEnd();

  Ref<Animator> _animator;
  Action _onAnimationDone;
  float _radius = 0;
};

// The power-up that blows up what is around it.
class PieceLayerDynamite : public TypedPieceLayer<PieceLayerDynamiteDef, BadgedPowerup> {
 public:
  void Build(Node& root) { BuildWith<PieceLayerDynamiteRenderer>(root); }

  // Calls back when the fuse has burnt down.
  void Explode(Action explosionCallback);

  float PhysicActionRadius() const { return _physicActionRadius; }
  float DamageActionRadius() const { return _damageActionRadius; }
  float ShockWaveForce() const { return _shockWaveForce; }
  float ShakeIntensity() const { return _shakeIntensity; }
  float ShakeDuration() const { return _shakeDuration; }

 private:
  void OnEnableLayer() override;

  float _shakeIntensity = 1.6f;
  float _shakeDuration = 0.5f;
  float _physicActionRadius = 0;
  float _damageActionRadius = 0;
  float _shockWaveForce = 0;
};
