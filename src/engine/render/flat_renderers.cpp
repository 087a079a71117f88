/*
 * Draws sprites, rounded boxes and text flat in their node's xy plane. Each renderer hands the
 * `Painter` local geometry around the node's origin, and derives its world bounds from the same
 * size with no thickness. Text also keeps a layout, which the setters that affect it discard and
 * the next draw or bounds query rebuilds.
 */
#include "engine/render/flat_renderers.h"

#include "engine/scene/node.h"

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr ShaderId kMainTex = "_MainTex";
constexpr ShaderId kGrayScale = "_GrayScale";

Rect Centered(Vec2 size) { return Rect::FromCorners(-size / 2.f, size / 2.f); }

// The absolute value keeps the extents positive for a negative size: (-2, 1) gives half extents of
// 1 and 0.5.
Bounds FlatBounds(const Node& node, Vec2 size) {
  return Bounds{Vec3(0), Vec3(glm::abs(size) / 2.f, 0)}.Transformed(node.WorldMatrix());
}

}  // namespace

Vec2 SpriteRenderer::Size() const { return _size.value_or(_sprite.Size() / kPixelsPerUnit); }

Bounds SpriteRenderer::WorldBounds() const { return FlatBounds(GetNode(), Size()); }

void SpriteRenderer::Draw(Painter& painter) const {
  if (!_sprite) return;
  if (_facesCamera) painter.FaceCamera();
  // A material of its own decides the depth test, and this path returns before `_additive` is
  // looked at.
  if (GetMaterial()) {
    ShaderValues values = Values();
    values.SetTexture(kMainTex, _sprite.AsTexture());
    painter.SetDepthTest(GetMaterial().State().depthTest);
    return painter.DrawMaterial(Centered(Size()), GetMaterial(), _color, values);
  }
  painter.SetDepthTest(true);
  painter.SetAdditive(_additive);
  painter.SetGrayscale(Values().GetFloat(kGrayScale));
  painter.DrawSprite(Centered(Size()), _sprite, _color);
}

Bounds BoxRenderer::WorldBounds() const { return FlatBounds(GetNode(), size); }

void BoxRenderer::Draw(Painter& painter) const {
  painter.SetDepthTest(true);
  painter.DrawBox(Centered(size), style);
}

TextRenderer::TextRenderer() { _format.size = 0.5f; }

void TextRenderer::SetText(std::string text) {
  // Setting the same text again keeps the layout.
  if (text == _text) return;
  _text = std::move(text);
  _layout.reset();
}

void TextRenderer::SetFormat(TextFormat format) {
  _format = std::move(format);
  _layout.reset();
}

void TextRenderer::SetFontSize(float size) {
  _format.size = size;
  _layout.reset();
}

void TextRenderer::SetBox(Vec2 size) {
  _box = glm::max(size, Vec2(0));
  _layout.reset();
}

// The larger of box and text on each axis, so that text overflowing its box, or having none, still
// counts.
Bounds TextRenderer::WorldBounds() const { return FlatBounds(GetNode(), glm::max(_box, Layout().size)); }

void TextRenderer::Draw(Painter& painter) const {
  if (_facesCamera) painter.FaceCamera();
  painter.SetDepthTest(true);
  painter.DrawText(-_box / 2.f, Layout(), _paint);
}

// Colour and the rest of `_paint` are no input to the layout, so changing them needs no reset.
const TextLayout& TextRenderer::Layout() const {
  if (!_layout) _layout = render::LayOutText(_text, _format, _box);
  return *_layout;
}
