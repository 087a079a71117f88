#pragma once

#include "engine/scene/component.h"

class Image;
class MeshRenderer;
class PieceDefinition;

// The picture that stands for a kind of piece in the interface. Balls have no last value and so no sprites:
// they are drawn as on the board, in the current skin. All else comes from the goal icons' tuning asset.
class PieceIcon : public Component {
 public:
  // A new last child of `parent`, that many canvas units across.
  static PieceIcon& AddChild(Node& parent, float size);

  void Show(const PieceDefinition& definition);

 private:
  Ref<Image> _image;
  Ref<MeshRenderer> _ball;
};
