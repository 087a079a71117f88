#pragma once

#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"
#include "pieces/rendering/piece_layer_renderer.h"

class Animator;
class Collider;

// A bomb and a TNT crate as data.
class PieceLayerBombDef : public LayerDefOf<PieceLayerTypes::Bomb, PieceLayerBlockerDef> {};
class PieceLayerTNTDef : public LayerDefOf<PieceLayerTypes::TNT, PieceLayerBlockerDef> {};

// An explosive with a lamp for each of its last three lives. At two its fuse burns, at one it throbs.
class PieceLayerBombRenderer : public PieceLayerRenderer {
 public:
  void Build(Node& node);
  void Init(int health);
  void Hit(int currentLHealth);
  void Explode(Action onExplosionDone, float pieceScaleSize);

 protected:
  // `lamps` is where the middle one sits.
  void BuildAround(Node& node, Mesh model, Vec3 fuseTip, Vec3 lamps, BrokenTemplate broken);

 private:
  void AnimationHaveExploded();

  Ref<Animator> _animator;
  BrokenTemplate _brokenRendererTemplate;
  Action _onExplosionDone;
  float _size = 1;
};

// The crate. Its label is part of the mesh, and so turns grey with it.
class PieceLayerTNTRenderer : public PieceLayerBombRenderer {
 public:
  void Build(Node& node);
};

// A blocker that reports ready to act when its health runs out, and then explodes.
class PieceLayerExplosiveBlocker : public PieceLayerBlockerBase {
 public:
  bool TakeDamage(int damage) override;
  // Calls back when the blast is due; the layer is disabled by then.
  void Explode(Action onExplode);

  float PhysicActionRadius() const { return _physicActionRadius; }
  float DamageActionRadius() const { return _damageActionRadius; }
  float ShockWaveForce() const { return _shockWaveForce; }
  float ShakeIntensity() const { return _shakeIntensity; }
  float ShakeDuration() const { return _shakeDuration; }

 protected:
  void OnEnableLayer() override;

  Ref<Collider> _collider;
  std::string_view _fuseSound;
  std::string_view _explodeSound;

 private:
  PieceLayerBombRenderer& GetPieceLayerBombRenderer() const;

  float _shakeIntensity = 2;
  float _shakeDuration = 0.6f;
  float _physicActionRadius = 0;
  float _damageActionRadius = 0;
  float _shockWaveForce = 0;
};

// The explosive that rolls with the balls.
class PieceLayerBomb : public TypedPieceLayer<PieceLayerBombDef, PieceLayerExplosiveBlocker> {
 public:
  void Build(Node& root);
};

// The explosive that stays where it is put.
class PieceLayerTNT : public TypedPieceLayer<PieceLayerTNTDef, PieceLayerExplosiveBlocker> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;
};
