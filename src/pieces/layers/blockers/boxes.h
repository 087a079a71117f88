#pragma once

#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

// A fixed box as data. A half box is half as high.
class PieceLayerBaseBoxDef : public LayerDefOf<PieceLayerTypes::Box, PieceLayerBlockerDef> {
 public:
  bool Half() const { return _half; }
  void Fields(Archive& archive) override;

 private:
  bool _half = false;
};

class PieceLayerBoxDef : public PieceLayerBaseBoxDef {};
class PieceLayerPaperBoxDef : public LayerDefOf<PieceLayerTypes::PaperBox, PieceLayerBaseBoxDef> {};
class PieceLayerFanDef : public LayerDefOf<PieceLayerTypes::Fan, PieceLayerBaseBoxDef> {};

// A blocker that stays where the level puts it. The kinds differ in their art alone.
class PieceLayerBaseBox : public TypedPieceLayer<PieceLayerBaseBoxDef, PieceLayerPartsBlocker> {
 protected:
  // Returns the models of the full and the half box.
  std::array<Ref<Node>, 2> BuildBoxes(Node& root, const BlockerArt& art);

 private:
  void OnEnableLayer() override;

  Ref<Collider> _boxCollider;
  Ref<PieceLayerPartsRenderer> _fullBoxRenderer;
  Ref<PieceLayerPartsRenderer> _halfBoxRenderer;
  Ref<Collider> _halfBoxCollider;
};

// A wooden crate.
class PieceLayerBox : public PieceLayerBaseBox {
 public:
  using Definition = PieceLayerBoxDef;
  void Build(Node& root);
};

// A taped parcel.
class PieceLayerPaperBox : public PieceLayerBaseBox {
 public:
  using Definition = PieceLayerPaperBoxDef;
  void Build(Node& root);
};

// A box fan; its blades turn, but blow nothing about.
class PieceLayerFan : public PieceLayerBaseBox {
 public:
  using Definition = PieceLayerFanDef;
  void Build(Node& root);
};

// A metal box as data. It has no health.
class PieceLayerBoxMetalDef : public LayerDefOf<PieceLayerTypes::BoxMetal> {
 public:
  float Size() const { return _size; }
  void SetSize(float size) { _size = size; }
  bool Half() const { return _half; }
  std::string GetName() const override;
  void Fields(Archive& archive) override;

 private:
  float _size = 1;
  bool _half = false;
};

// The look of a metal box, which only shudders.
class PieceLayerBoxMetalRenderer : public PieceLayerRenderer {
 public:
  static constexpr char HIT_ANIM_TRIGGER[] = "hit";

  void Dress(Vec3 scale);
  void Hit();

 private:
  Ref<Animator> _animator;
};

// A fixed box that nothing breaks.
class PieceLayerBoxMetal : public TypedPieceLayer<PieceLayerBoxMetalDef> {
 public:
  void Build(Node& root);

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;

  Ref<Collider> _boxCollider;
  Ref<PieceLayerBoxMetalRenderer> _fullBoxRenderer;
  Ref<PieceLayerBoxMetalRenderer> _halfBoxRenderer;
  Ref<Collider> _halfBoxCollider;
};
