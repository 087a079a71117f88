#pragma once

#include <vector>

#include "look/animation/common_animator.h"

// One effect of being covered by a star.
struct PieceAffectedByStarRendererParameters {
  // The usual one: the piece pulses white.
  static PieceAffectedByStarRendererParameters Glow(std::vector<Ref<Renderer>> customMeshes = {});

  EAnimationType _animationType{};
  IAnimationData _affectedByStarAnimationData;
  IAnimationData _unaffectedByStarAnimationData;
  std::vector<Ref<Renderer>> _customMeshes;  // If there are any, they are animated instead of the layer's.
};

// Animates a layer's look while one or more stars cover its piece.
class PieceAffectedByStarRendererHelper {
 public:
  using Parameters = PieceAffectedByStarRendererParameters;

  explicit PieceAffectedByStarRendererHelper(std::vector<Parameters> params = {Parameters::Glow()})
      : _params(std::move(params)) {}

  // Nothing is animated before Init or after DeInit.
  void Init(Node& owner, Ref<Renderer> renderer);
  void DeInit();
  void OnAffectedByStar();
  void OnUnAffectedByStar();

 private:
  void OnAffectedCommon(bool affected);

  std::vector<Parameters> _params;
  std::vector<Ref<CommonAnimator>> _animators;  // One for each entry, made when a star first comes.
  Ref<Node> _owner;
  Ref<Renderer> _renderer;
  int _affectedByStarCounter = 0;
};
