#pragma once

#include "pieces/layers/piece_layer.h"
#include "pieces/rendering/piece_affected_by_star_renderer_helper.h"

// A trophy as data.
class PieceLayerGoalDef : public LayerDefOf<PieceLayerTypes::Goal> {
 public:
  bool IsMergeable() const override { return true; }
  bool CreateOnMerge() const override { return true; }
};

// A numbered trophy, which is collected by merging it. Its badge looks like the ball that it merges with.
class PieceLayerGoal : public TypedPieceLayer<PieceLayerGoalDef> {
 public:
  void Build(Node& root);

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;
  void OnDisableLayer() override { _pieceAffectedByStarRendererHelper.DeInit(); }
  void OnInitForUi(UIType uiType) override;
  void CollectedLayer();

  Ref<Collider> _collider;
  Ref<Renderer> _badge;
  PieceAffectedByStarRendererHelper _pieceAffectedByStarRendererHelper;
};
