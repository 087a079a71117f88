#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"

class BoxCollider;
class ShrinkingWall;

// A length of tape whose ticks keep their size however long it is.
class PieceLayerShrinkingWallRenderer : public PieceLayerRenderer {
 public:
  static constexpr ShaderId MainTex = "_MainTex_ST";
  static constexpr ShaderId EndThreshold = "_EndThreshold";

  void Build(Node& node);
  void SetLength(float length);
};

// One segment of a shrinking wall, which runs along the piece's up. Its wall, a board object, drives it; of
// the triggers only the hammer reaches it.
class PieceLayerShrinkingWall : public TypedPieceLayer<PieceLayerShrinkingWallDef>,
                                public IDestructibleBoardWall {
 public:
  void Build(Node& root);

  Ref<PieceLayerShrinkingWallRenderer> Renderer() const {
    return _pieceLayerRenderer.As<PieceLayerShrinkingWallRenderer>();
  }
  const PieceLayerDestructibleBoardWallDef& GetDefinition() const override { return Def(); }
  Vec3 EndPosition() const override;
  Vec3 LocalUp() const override;
  Vec3 LocalRight() const override;

  void Init(ShrinkingWall& owner, float length);
  // Shrinks away towards its start, calls back and goes.
  void Shrink(Action onFinished);
  // Slides back by its own length.
  void Move();
  // Keeps the wall's end marker at this segment's end while it slides.
  void MoveWallEnd(Ref<Node> wallEndTransform);
  float RemovedAnimTime() const { return _removedAnimTime; }

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;
  Vec3 InBoard(Vec3 direction) const;
  Task<> Shrinking(Action onFinished);
  Task<> Moving();
  Task<> MovingWallEnd(Ref<Node> wallEndTransform);

  Ref<Node> _end;
  Ref<BoxCollider> _collider;
  Curve _removedCurve = Curve(Ease::InOutSine);
  float _removedAnimTime = 0.5f;
  Ref<ShrinkingWall> _owner;
};
