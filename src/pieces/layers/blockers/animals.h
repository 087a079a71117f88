#pragma once

#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

class ParticleSystem;

class PieceLayerButterflyDef : public LayerDefOf<PieceLayerTypes::Butterfly, PieceLayerBlockerDef> {};
class PieceLayerBirdCageDef : public LayerDefOf<PieceLayerTypes::BirdCage, PieceLayerBlockerDef> {};

// A butterfly in its jar.
class PieceLayerButterflyRenderer : public PieceLayerPartsRenderer {
 public:
  void Build(Node& node);
  // The butterfly alone.
  void OnInitForUi();
};

// A jar that rolls like a ball; breaking it frees the butterfly.
class PieceLayerButterfly : public TypedPieceLayer<PieceLayerButterflyDef, PieceLayerPartsBlocker> {
 public:
  void Build(Node& root);

 private:
  void OnDisableLayer() override { PartsRenderer().DeInit(); }
  void OnInitForUi(UIType uiType) override;
  std::string_view GetSound() const override;
};

// A bird in its cage.
class PieceLayerBirdCageRenderer : public PieceLayerPartsRenderer {
 public:
  static constexpr char BIRD_IMPACT[] = "Impact";
  static constexpr char BIRD_FREE[] = "Free";

  void Build(Node& node);
  void Hit(int currentHealth, float size) override;
  // Startles the bird, unless its feathers are still flying.
  void OnCollision();
  // The bird alone, in flight.
  void OnInitForUi();

 private:
  Ref<Animator> _birdAnimator;
  Ref<ParticleSystem> _feather;
};

// A fixed cage; breaking it frees the bird.
class PieceLayerBirdCage : public TypedPieceLayer<PieceLayerBirdCageDef, PieceLayerPartsBlocker> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;
  void OnInitForUi(UIType uiType) override;
  void OnCollision(const Contact& contact) override;

  Ref<PieceLayerBirdCageRenderer> _fullBoxRenderer;
  float _velocityBallForCollision = 5;
};
