#pragma once

#include <optional>

#include "pieces/layers/ball_eaters/ball_eater.h"

class Animator;

// A present box as data.
class PieceLayerPresentBoxDef : public LayerDefOf<PieceLayerTypes::PresentBox, PieceLayerBallEaterDefBase> {
 public:
  // How many balls become power-ups when it opens.
  int ConvertAmount() const { return _convertAmount; }
  void Fields(Archive& archive) override;

 private:
  int _convertAmount = 2;
};

class PieceLayerLifePart;

// A gift whose ribbon has the colour of the ball it wants, with a bow for each ball still to come. A bow
// comes off, in the colour of the ball just eaten, at each swallow.
class PresentBoxRenderer : public BallEaterRenderer {
 public:
  void Build(Node& node);
  void Init(int health) override;
  void OnDamaged(int currentHealth) override;
  void DestroyEffect() override;
  void EatBall(Piece& piece, Action eatBallCallback) override;
  void UpdateBallToEat(PieceValue value) override;
  // The opening clip calls the first as the box bursts, and the second at its end.
  void SetAnimationActions(Action onBurst, Action onEnd);

 private:
  void PlaceBows(int count);
  void Burst();
  void End() { CallIfSet(std::exchange(_onEnd, nullptr)); }

  Ref<MeshRenderer> _ribbon;
  Ref<MeshRenderer> _wantedBall;
  std::vector<Ref<PieceLayerLifePart>> _healthPieces;
  Color _previousTintColor = Color::White();
  Ref<Animator> _myAnimator;
  // Number and scale: a 4K after a 4 is drawn again.
  std::optional<PieceValue> _previousPieceValue;
  Action _onBurst;
  Action _onEnd;
};

// Eats its balls, then opens and turns balls of the board into power-ups.
class PieceLayerPresentBox : public TypedPieceLayer<PieceLayerPresentBoxDef, PieceLayerBallEaterBase> {
 public:
  void Build(Node& root);
  bool UsePieceDefWhenBeingaGoalProjectile() const override { return true; }
  PresentBoxRenderer& GetPresentBoxRenderer() const;
};
