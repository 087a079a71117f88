#pragma once

#include <optional>
#include <string>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

// A sprite in the world, centred on its node in the xy plane. A material of its own gets the sprite as
// "_MainTex"; the stock look obeys the renderer's "_GrayScale".
class SpriteRenderer : public Renderer {
 public:
  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // In local units; until it is set, the sprite's natural size at 100 pixels to the unit.
  Vec2 Size() const;
  void SetSize(Vec2 size) { _size = size; }
  void SetAdditive(bool additive) { _additive = additive; }
  void SetFacesCamera(bool faces) { _facesCamera = faces; }

  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

 private:
  Sprite _sprite;
  Color _color = Color::White();
  std::optional<Vec2> _size;
  bool _additive = false;
  bool _facesCamera = false;
};

// A smooth-edged rounded box in the world, centred on its node in the xy plane.
class BoxRenderer : public Renderer {
 public:
  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

  Vec2 size = Vec2(1);
  BoxStyle style;
};

// Text in the world, in a box centred on its node in the xy plane. Starts half a unit high and unbounded.
class TextRenderer : public Renderer {
 public:
  TextRenderer();

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  const TextFormat& Format() const { return _format; }
  void SetFormat(TextFormat format);
  void SetFontSize(float size);
  void SetBox(Vec2 size);
  TextPaint& Paint() { return _paint; }
  Color GetColor() const { return _paint.color; }
  void SetColor(Color color) { _paint.color = color; }
  void SetFacesCamera(bool faces) { _facesCamera = faces; }

  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

 private:
  const TextLayout& Layout() const;

  std::string _text;
  TextFormat _format;
  TextPaint _paint;
  Vec2 _box = Vec2(0);
  bool _facesCamera = false;
  mutable std::optional<TextLayout> _layout;
};
