#pragma once

#include <array>
#include <vector>

#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"
#include "pieces/rendering/piece_layer_renderer.h"

class Animator;
class PieceLayerLifePart;
struct BlockerArt;

// Shows a blocker's health as parts, of which one breaks off for each life lost.
class PieceLayerPartsRenderer : public PieceLayerRenderer {
 public:
  // By the health left.
  static constexpr std::array HIT_ANIM_TRIGGERS = {"die", "hit_1", "hit_2", "hit_3", "hit_4", "hit_5"};

  // For the template. Returns the node that holds the art and that the hit clips move.
  Node& Dress(const BlockerArt& art, Vec3 scale = Vec3(1));

  // The last hit needs no part of its own.
  int HealthPiecesCount() const { return int(_healthPieces.size()) + 1; }
  void Init(int health, Action onDeathAnimationDone);
  void DeInit();
  virtual void Hit(int currentHealth, float size);

 protected:
  Ref<Animator> _animator;
  Ref<Renderer> _glass;
  BrokenTemplate _brokenRendererTemplate;
  Action _onDeathAnimationDone;

 private:
  std::vector<Ref<PieceLayerLifePart>> _healthPieces;
  float _explosionForce = 1000;
  float _explosionForceUpwards = 0.1f;
};

// A blocker that is drawn by a parts renderer, and leaves when that has shown its break.
class PieceLayerPartsBlocker : public PieceLayerBlockerBase {
 public:
  bool TakeDamage(int damage) override;

 protected:
  PieceLayerPartsRenderer& PartsRenderer() const;
  // Stacks the renderer, `_collider` and the size, and fits the health to the art.
  void OnEnableLayer() override;
  void OnInitForUi(UIType uiType) override;
  // Of a hit that has just been taken; by default that of wood.
  virtual std::string_view GetSound() const;

  Ref<Collider> _collider;
};
