#pragma once

#include <optional>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/ui/ui_rect.h"

// Something that a canvas draws in its node's rectangle.
class Graphic : public UiElement {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  bool TakesPointer() const override { return blocksPointer; }
  virtual void Draw(Painter& painter) const = 0;

  // Pointers pass through a graphic unless this is set. Buttons and scroll views need none.
  bool blocksPointer = false;
  bool additive = false;
  float grayscale = 0;

 private:
  Color _color;
};

// A sprite, a rounded box, or a sprite on a box; with neither it shows nothing. The colour multiplies both.
class Image : public Graphic {
 public:
  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
  // By key; one that has no art is logged.
  void SetSprite(std::string_view key);

  // How much of it shows, from 0 to 1. A box fills along a side only, and keeps its round ends.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = math::Clamp01(amount); }

  void Draw(Painter& painter) const override;

  std::optional<BoxStyle> box;
  // Slices the sprite, so that these edges do not stretch.
  std::optional<SpriteBorder> border;
  FillMethod fillMethod = FillMethod::FromLeft;
  bool keepsAspect = true;

 private:
  void DrawBox(Painter& painter) const;
  void DrawSprite(Painter& painter) const;

  Sprite _sprite;
  float _fillAmount = 1;
};

// A texture, or whatever a material draws.
class RawImage : public Graphic {
 public:
  void Draw(Painter& painter) const override;

  Texture texture;
  Rect uv{0, 0, 1, 1};
  Material material;  // Takes the texture's place when set.
};
