#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class BoxRenderer;
class Level;
class PieceRenderer;
class PiecesManager;

// Darkens the level behind some depth, to make what is in front of it stand out.
class LevelBackgroundOverlay : public Component {
 public:
  void Build(Node& root);
  // -1 is its own depth, behind the board.
  void Show(float depth);
  void Hide() { Fire("hide"); }

 private:
  void Fire(std::string_view trigger);
  void SetOpacity(float opacity);

  Ref<Animator> _animator;
  Ref<BoxRenderer> _shade;
  float _offset = 4;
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
