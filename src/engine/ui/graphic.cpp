/*
 * Turns an image's settings into painter calls in the local units of its rectangle. An image draws
 * its box first and its sprite over it, and a raw image draws its material or else its texture.
 */
#include "engine/ui/graphic.h"

void Image::SetSprite(std::string_view key) { _sprite = key.empty() ? Sprite() : Sprite::Find(key); }

void Image::Draw(Painter& painter) const {
  if (_fillAmount <= 0 || Alpha() <= 0) return;
  if (box) DrawBox(painter);
  if (_sprite) DrawSprite(painter);
}

void Image::DrawBox(Painter& painter) const {
  BoxStyle style = *box;
  for (Color* color : {&style.color, &style.outlineColor, &style.lipColor, &style.shadowColor}) {
    *color = *color * GetColor();
  }
  if (style.bottomColor) style.bottomColor = *style.bottomColor * GetColor();
  // Gloss is a plain number, so it takes only the colour's alpha.
  style.gloss *= Alpha();

  const Rect whole = GetRect().LocalRect();
  const bool upright = fillMethod == FillMethod::FromBottom || fillMethod == FillMethod::FromTop;
  const bool fromEnd = fillMethod == FillMethod::FromRight || fillMethod == FillMethod::FromTop;
  const Vec2 size = whole.Size() * (upright ? Vec2(1, _fillAmount) : Vec2(_fillAmount, 1));
  // A box 200 wide, filled 0.25 from the right, covers its last 50 units. Across the fill the size
  // is whole, so both corners agree there.
  const Vec2 corner = fromEnd ? whole.Max() - size : whole.Min();
  painter.DrawBox(Rect::FromCorners(corner, corner + size), style);
}

void Image::DrawSprite(Painter& painter) const {
  Rect rect = GetRect().LocalRect();
  // A sliced sprite fills the whole rectangle, whatever the aspect setting and the fill amount.
  if (border) return painter.DrawSliced(rect, _sprite, *border, 1, GetColor());
  if (const Vec2 natural = _sprite.Size(); keepsAspect && natural.x > 0 && natural.y > 0) {
    // The smaller ratio fits both sides: a 100x50 sprite in 200x200 is drawn 200x100, centred.
    const Vec2 half = natural * std::min(rect.width / natural.x, rect.height / natural.y) / 2.f;
    rect = Rect::FromCorners(rect.Center() - half, rect.Center() + half);
  }
  if (_fillAmount < 1) return painter.DrawFilled(rect, _sprite, fillMethod, _fillAmount, GetColor());
  painter.DrawSprite(rect, _sprite, GetColor());
}

void RawImage::Draw(Painter& painter) const {
  if (material) return painter.DrawMaterial(GetRect().LocalRect(), material, GetColor());
  if (texture) painter.DrawTexture(GetRect().LocalRect(), texture, uv, GetColor());
}
