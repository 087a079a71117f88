#pragma once

#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

class ParticleSystem;

class PieceLayerIceDef : public LayerDefOf<PieceLayerTypes::Ice, PieceLayerBlockerDef> {};
class PieceLayerCageDef : public LayerDefOf<PieceLayerTypes::Cage, PieceLayerBlockerDef> {};

// Holds the look of the layer below inside a container's.
class RendererWithPieceInside {
 public:
  void Build(Node& model) { _contentRoot = model.AddChild("Content"); }
  // The content may be null.
  void SetContent(Ref<PieceLayerRenderer> content, float scale);
  void RestoreContent();

 private:
  Ref<Node> _contentRoot;
  Ref<PieceLayerRenderer> _content;
  Ref<Node> _contentParent;
};

// A blocker laid over a ball, which cannot merge until it is freed. It takes the ball's size.
class PieceLayerContainsPieceInside : public PieceLayerBlockerBase {
 public:
  // The layer is disabled by the last hit, before that is shown.
  bool TakeDamage(int damage) override;

 protected:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  virtual void ShowHit(float size) = 0;

  Ref<Collider> _collider;
  RendererWithPieceInside _commonRenderer;
  float _scaleOfPieceInside = 0.84f;
};

// A block of ice, with a coat of frost for each spare life.
class PieceLayerIceRenderer : public PieceLayerRenderer {
 public:
  // Returns the node that the hit clips move.
  Node& Dress();
  int HealthPiecesCount() const { return int(_healthPieces.size()); }
  void SetHealth(int health);
  void Hit(int currentHealth, float size);

 private:
  std::vector<Ref<MeshRenderer>> _healthPieces;
  BrokenTemplate _brokenRendererTemplate;
  Ref<Animator> _animator;
  Ref<ParticleSystem> _frostFx;
};

// Ice moves with its ball.
class PieceLayerIce : public TypedPieceLayer<PieceLayerIceDef, PieceLayerContainsPieceInside> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;
  void ShowHit(float size) override;

  Ref<PieceLayerIceRenderer> _iceRenderer;
};

// A cage holds its ball in place. It has a padlock for each spare life.
class PieceLayerCage : public TypedPieceLayer<PieceLayerCageDef, PieceLayerContainsPieceInside> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;
  void OnInitForUi(UIType uiType) override;
  void ShowHit(float size) override;

  Ref<PieceLayerPartsRenderer> _cageRenderer;
  Ref<ParticleSystem> _woodFx;
};
