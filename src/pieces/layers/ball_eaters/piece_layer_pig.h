#pragma once

#include "pieces/layers/ball_eaters/ball_eater.h"

class Animator;

class PieceLayerPigDef : public LayerDefOf<PieceLayerTypes::Pig, PieceLayerBallEaterDefBase> {};

// A pig that wears the ball it wants as a hat.
class PigRenderer : public BallEaterRenderer {
 public:
  void Build(Node& node);
  void Init(int health) override;
  void InitForUi(UIType uiType) override;
  // Back on the board, at the size that the board gives it.
  void ResetFromUi() override;
  void OnDamaged(int currentHealth) override { _livesDots.Show(currentHealth); }
  void EatBall(Piece& piece, Action eatBallCallback) override;
  void UpdateBallToEat(PieceValue value) override { ShowWanted(*_hatRenderer, value); }
  // Flinches, unless it is eating.
  void SetHit();

 private:
  void EatAnimationDone() { CallIfSet(std::exchange(_onEatCallback, nullptr)); }

  Ref<Node> _model;
  Vec3 _templateScale{1};
  Ref<MeshRenderer> _hatRenderer;
  Ref<Node> _snout;
  LivesDots _livesDots;
  Ref<Animator> _pigAnimator;
  Action _onEatCallback;  // Set while it eats.
};

// Eats its balls, and flinches when something lands on it.
class PieceLayerPig : public TypedPieceLayer<PieceLayerPigDef, PieceLayerBallEaterBase> {
 public:
  void Build(Node& root);

 private:
  void OnCollision(const Contact& contact) override;
};
