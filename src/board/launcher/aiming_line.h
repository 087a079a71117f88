#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_layer_types.h"

class Animator;
class BoxRenderer;
class LineRenderer;
class MeshRenderer;
class Piece;
class SpriteRenderer;

// Shows where the launcher's piece will land: a lane as wide as the piece, with dots down its middle, and at
// its end a ghost of the piece.
class AimingLine : public Component {
 public:
  void Build(Node& root);

  // A null piece is ignored.
  void SetPiece(Ref<Piece> piece);
  void UpdateAimingLine();
  void Show(bool animated);
  void Hide(bool animated);

  // From the launcher down to the bottom of the ghost.
  float Length() const { return _length; }

 private:
  void BuildMarker(Node& root);
  void BuildAnimator(Node& root);
  void CommonUpdateAimingLine(float hitDistance, float colliderSize);
  void SetOpacity(float opacity);
  bool HoldsPowerUp() const { return _layerType != PieceLayerTypes::Merge; }

  // Set in the template.
  Ref<BoxRenderer> _lane;
  Ref<LineRenderer> _dots;
  Ref<Node> _marker;  // At the ghost's lowest point, and scaled to its size.
  Ref<MeshRenderer> _ghost;
  Ref<SpriteRenderer> _layerSprite;
  Ref<Node> _preLevelBoosterEffect;
  Ref<Animator> _animator;

  float _currentPieceLocalScaleX = 1;
  PieceLayerTypes _layerType = PieceLayerTypes::Merge;
  Color _color;
  float _length = 0;
  float _opacity = 1;
};
