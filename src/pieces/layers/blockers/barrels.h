#pragma once

#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

class PieceLayerBarrelDef : public LayerDefOf<PieceLayerTypes::Barrel, PieceLayerBlockerDef> {};
class PieceLayerTrunkDef : public LayerDefOf<PieceLayerTypes::Trunk, PieceLayerBlockerDef> {};

// A blocker that falls and rolls like a ball.
class PieceLayerBarrelBase : public PieceLayerPartsBlocker {
 protected:
  void BuildBarrel(Node& root, const BlockerArt& art);

  float _physicMass = 1;
  float _angularDrag = 0;

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override { PartsRenderer().DeInit(); }
  std::string_view GetSound() const override;
};

// A keg, with a hoop for each spare life.
class PieceLayerBarrel : public TypedPieceLayer<PieceLayerBarrelDef, PieceLayerBarrelBase> {
 public:
  void Build(Node& root);
};

// A log seen from its end, which loses its moss and then its bark.
class PieceLayerTrunk : public TypedPieceLayer<PieceLayerTrunkDef, PieceLayerBarrelBase> {
 public:
  void Build(Node& root);
};
