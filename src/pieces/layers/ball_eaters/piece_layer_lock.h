#pragma once

#include "pieces/layers/ball_eaters/ball_eater.h"

class Animator;

// A lock as data: it opens when it has eaten its balls or, as a room lock, when the room's goals are met.
class PieceLayerBallEaterDef : public LayerDefOf<PieceLayerTypes::Lock, PieceLayerBallEaterDefBase> {
 public:
  bool RoomLock() const { return _roomLock; }
  void SetRoomLock(bool roomLock) { _roomLock = roomLock; }
  bool IsOK() const override { return _roomLock || PieceLayerBallEaterDefBase::IsOK(); }
  void Fields(Archive& archive) override;

 private:
  bool _roomLock = false;
};

// A padlock in the colour of the ball it wants, which it shows in place of its golden keyhole.
class LockRenderer : public BallEaterRenderer {
 public:
  void Build(Node& node);
  void Init(int health) override;
  void OnDamaged(int currentHealth) override;
  void DestroyEffect() override;
  void EatBall(Piece& piece, Action eatBallCallback) override;
  void UpdateBallToEat(PieceValue value) override;

 private:
  Ref<MeshRenderer> _body;
  Ref<MeshRenderer> _wantedBall;
  Ref<Node> _keyhole;
  LivesDots _livesDots;
  Ref<Animator> _animator;
};

// Bars the way until it has been fed, or keeps a room shut.
class PieceLayerLock : public TypedPieceLayer<PieceLayerBallEaterDef, PieceLayerBallEaterBase> {
 public:
  void Build(Node& root);

 private:
  void RegisterTriggers() override;
};
