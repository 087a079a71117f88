#pragma once

#include <vector>

#include "board/objects/walls/board_walls.h"
#include "pieces/layers/ball_eaters/ball_eater.h"

class Animator;
class PieceLayerShrinkingWall;

// The reel at the start of a shrinking wall, which shows the ball it wants in its window.
class ShrinkingWallRenderer : public BallEaterRenderer {
 public:
  using BallEaterRenderer::Init;

  void Build(Node& node);
  void Init(PieceValue pieceValue, Node& parentTransform, Action destroyAnimationEndCallback);
  void UpdateBallToEat(PieceValue value) override;
  void EatBall(Piece& pieceToEat, Action eatBallCallback) override;
  void HideBallToEat();
  void OnHit();
  void OnDeath();
  void OnMirrored();
  void OnDeathAnimationFinished() override;

 private:
  // What the clips call.
  void ShowVFX();

  Ref<MeshRenderer> _rendererToChange;
  Ref<MeshRenderer> _ring;
  Ref<Node> _model;
  Ref<Animator> _animator;
  Action _destroyAnimationEndCallback;
  int _previousPieceValue = -1;
};

// A wall of tape that wants balls of given values in order. Each that it swallows, or each hammer blow,
// reels in its first segment; with the last one it dies.
class ShrinkingWall : public DestructibleBoardWall, public IBallEater {
 public:
  void Build(Node& root);

  int Lives() const override;
  bool IsEnabled() const override { return true; }
  bool CanEatPiece(PieceValue value) const override;
  void EatBall(Piece& pieceToEat, Action onEatCallback) override;
  void OnDamaged() override;
  void DestroyBallEater() override;

  // From a segment that the hammer hits.
  void OnAffectedByHammer();
  void RemoveMember();
  void OnMemberRemoved(int amountRemaining);

  const std::vector<Ref<PieceLayerShrinkingWall>>& Members() const { return _members; }
  bool IsActing() const { return _acting; }

 private:
  void OnInit() override;
  const std::vector<PieceValue>& BallsToEat() const { return _shrinkingWallDef->_ballsToEat; }
  void OnDeathEnd();

  Ref<ShrinkingWallRenderer> _shrinkingWallRenderer;
  Ref<Node> _wallEndTransform;
  Ref<Node> _tapeOriginTransform;
  const ShrinkingWallDef* _shrinkingWallDef = nullptr;  // The level's own, which outlives the wall.
  std::vector<Ref<PieceLayerShrinkingWall>> _members;
  BallEaterCommonBase _ballEaterCommon;
  bool _acting = false;
  bool _removing = false;  // While the first segment reels in.
  int _pendingRemovals = 0;
};
