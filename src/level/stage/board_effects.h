#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class BoxRenderer;
class Drawable;
class Level;
class PieceRenderer;
class PiecesManager;

// Darkens the level behind some depth, to make what is in front of it stand out.
class LevelBackgroundOverlay : public Component {
 public:
  void Build(Node& root);
  // The pieces that may come in front of it.
  void SetPieces(PiecesManager& piecesManager);
  // -1 is its own depth, behind the board.
  void Show(float depth);
  void Hide();

  void OnLateFrame() override;
  void OnDestroyed() override { LowerPieces(); }

 private:
  void Fire(std::string_view trigger);
  void SetOpacity(float opacity);
  void RaisePiecesInFront();
  void LowerPieces();

  Ref<Animator> _animator;
  Ref<BoxRenderer> _shade;
  Ref<PiecesManager> _piecesManager;
  float _offset = 4;
  bool _shown = false;
  // What a piece in front of the shade draws with, and the order each had before.
  std::vector<std::pair<Ref<Drawable>, int>> _raised;
};

// Turns the pieces of a lost level grey, from the top down.
class BoardLoseEffect {
 public:
  BoardLoseEffect(Curve curve, const Level& level, PiecesManager& piecesManager);

  // The effect must outlive the task.
  Task<> PlayShowEffect(float duration);

 private:
  void SetBorder(void (PieceRenderer::*set)(float), float height) const;

  float _startHeight;
  float _endHeight;
  Curve _curve;
  Ref<PiecesManager> _piecesManager;
};
