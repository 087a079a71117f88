#pragma once

#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

enum class WaterRaiseType { NONE = 0, UP = 1, DOWN = 2 };

class PieceLayerWaterBottleDef : public LayerDefOf<PieceLayerTypes::WatterBottle, PieceLayerBlockerDef> {};
class PieceLayerWaterSpongeDef : public LayerDefOf<PieceLayerTypes::WaterSponge, PieceLayerBlockerDef> {};

// A loose blocker that, once broken, reports ready to act so that the board's water rises or falls.
class PieceLayerThatAffectsWater : public PieceLayerPartsBlocker {
 public:
  virtual WaterRaiseType HowAffectsWater() const = 0;
  bool TakeDamage(int damage) override;
};

// It reports at its last hit, when it has already disabled itself.
class PieceLayerWaterBottle : public TypedPieceLayer<PieceLayerWaterBottleDef, PieceLayerThatAffectsWater> {
 public:
  void Build(Node& root);
  WaterRaiseType HowAffectsWater() const override { return WaterRaiseType::UP; }
  bool TakeDamage(int damage) override;

 private:
  std::string_view GetSound() const override;
};

// A sponge, which swells and then vanishes.
class PieceLayerWaterSpongeRenderer : public PieceLayerPartsRenderer {
 public:
  void Build(Node& node);
  void SetAffectWater(Action affectWater) { _affectWater = std::move(affectWater); }
  void Hit(int currentHealth, float size) override;

 private:
  // The events of the "die" clip.
  void AffectWater() { CallIfSet(_affectWater); }
  void OnDeathAnimationFinished() override;

  Action _affectWater;
  float _size = 1;
};

// It reports in the middle of its soaking, and leaves at the end.
class PieceLayerWaterSponge : public TypedPieceLayer<PieceLayerWaterSpongeDef, PieceLayerThatAffectsWater> {
 public:
  void Build(Node& root);
  WaterRaiseType HowAffectsWater() const override { return WaterRaiseType::DOWN; }

 private:
  std::string_view GetSound() const override;
};
