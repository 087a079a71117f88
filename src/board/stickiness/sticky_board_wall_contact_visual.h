#pragma once

#include <vector>

#include "pieces/rendering/piece_renderer.h"

class Animator;

// The goo on the side of a stuck piece, whose origin is on the piece's surface and whose up points to the
// piece's middle. It shrinks away when the piece comes loose.
class StickyBoardWallContactVisualLayerController : public PieceAttachedVisual {
 public:
  // A round blob, or a splash with drops.
  static StickyBoardWallContactVisualLayerController& Blob(Node& parent, Color color);
  static StickyBoardWallContactVisualLayerController& Splash(Node& parent, Color color);

  void Disappear() override;
  std::vector<Ref<Renderer>> Renderers() const override { return _renderers; }

 private:
  static StickyBoardWallContactVisualLayerController& Make(Node& parent, Color color, bool splash);

  Ref<Animator> _myAnimator;
  std::vector<Ref<Renderer>> _renderers;
};
