#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

class TextRenderer;

// The outlined label on a piece that debug tools may write to. It is hidden in play.
class ColoredText : public Component {
 public:
  void Build(Node& node);
  // Hides and empties the label.
  void Init();
  TextRenderer& TextMesh() const { return *_textMesh; }

  // These show from the next ApplyColors.
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color color) { _outlineColor = color; }
  void ApplyColors();

 private:
  TextRenderer* _textMesh = nullptr;
  Color _color = Color::White();
  Color _outlineColor = Color::White();
};
