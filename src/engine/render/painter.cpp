/*
 * Turns rectangles, boxes, text, free quads and meshes into entries of a shared draw list, in the
 * order of the calls. The setters only change the painter's state; a call that draws flat shapes
 * makes a short-lived writer, which combines that state with the view, skips what cannot show and
 * packs corners in clip space. Quads gather in the writer while the texture stays the same and
 * reach the list only through `Flush`, whereas boxes and meshes are handed over directly. Clips
 * live in the list, so nested painters share them.
 */
#include "engine/render/painter.h"

#include "engine/base/global.h"
#include "engine/render/gpu/atlas.h"
#include "engine/render/gpu/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

using render::Atlas;
using render::BoxVertex;
using render::QuadVertex;

namespace {

constexpr Rect kWholeSprite{0, 0, 1, 1};
// In pixels: the middle of a box this large is filled by the cheapest shader.
constexpr float kPlainMiddleArea = 64 * 64;
// Outlined letters are drawn a little fatter, in ems, or the outline would seem to eat them.
constexpr float kOutlinedWeight = 0.012f;

// Goes around from the minimum corner: (min, min), (max, min), (max, max), (min, max). Positions
// and uvs are paired by index, so both must come from this order.
std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.Min(), Vec2(rect.Max().x, rect.y), rect.Max(), Vec2(rect.x, rect.Max().y)};
}

Vec2 PointIn(const Rect& rect, Vec2 fraction) { return rect.Min() + rect.Size() * fraction; }

// Both arguments may be any rectangle, the second in fractions of the first: {0.5, 0, 0.5, 1} of
// {10, 0, 200, 50} is {110, 0, 100, 50}.
Rect PartOf(const Rect& rect, const Rect& fraction) {
  return Rect::FromCorners(PointIn(rect, fraction.Min()), PointIn(rect, fraction.Max()));
}

Rect Moved(const Rect& rect, Vec2 by) { return {rect.x + by.x, rect.y + by.y, rect.width, rect.height}; }

// The four strips of `outer` that lie around `inner`.
std::array<Rect, 4> FrameOf(const Rect& outer, const Rect& inner) {
  // The first two strips take the full width and the side ones only the height of `inner`, so none
  // overlap; translucent colours would blend twice where they did.
  return {Rect::FromCorners(outer.Min(), {outer.Max().x, inner.y}),
          Rect::FromCorners({outer.x, inner.Max().y}, outer.Max()),
          Rect::FromCorners({outer.x, inner.y}, {inner.x, inner.Max().y}),
          Rect::FromCorners({inner.Max().x, inner.y}, {outer.Max().x, inner.Max().y})};
}

// Where a ray from the middle of the unit square leaves it, `turns` clockwise from straight up.
Vec2 EdgeOfSquare(float turns) {
  // Dividing by the larger component puts the point on the square's edge: 0 turns gives (0.5, 1),
  // 0.125 gives the corner (1, 1) and 0.25 gives (1, 0.5). Negative turns go the other way around.
  const Vec2 direction(std::sin(2 * math::Pi * turns), std::cos(2 * math::Pi * turns));
  return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

// Turns shapes of the painter's plane into vertices on the screen, for the length of one call.
class QuadWriter {
 public:
  // The matrix is computed once here, so a change of the painter's transform does not reach a
  // writer that already exists.
  explicit QuadWriter(const Painter& painter)
      : _list(painter._list),
        _view(painter._view),
        _state(painter._state),
        _toClip(_view.viewProjection * _state.localToWorld) {}

  // Takes all four corners, since under a rotation or perspective any of them can be the
  // outermost.
  Rect AreaOf(const Rect& rect) const {
    std::array<Vec4, 4> points;
    std::ranges::transform(CornersOf(rect), points.begin(), [&](Vec2 corner) { return ToClip(corner); });
    return _view.AreaOf(points);
  }

  bool Shows(const Rect& rect) const { return _state.tint.a > 0 && _list.Shows(AreaOf(rect)); }

  // The length on the screen of a line of the painter's space.
  float PixelsBetween(Vec3 from, Vec3 to) const {
    const Vec4 start = _toClip * Vec4(from, 1);
    const Vec4 end = _toClip * Vec4(to, 1);
    // A point with w at or below zero lies behind the camera and has no place on the screen, so
    // such a line counts as having no length.
    return start.w > 0 && end.w > 0 ? glm::distance(_view.ToPixels(start), _view.ToPixels(end)) : 0;
  }

  // Measures a line of length `over` along each axis and keeps the larger result: 150 pixels along
  // x and 50 along y over 100 units give 1.5. `over` is a divisor and must not be zero.
  float PixelsPerUnit(Vec2 at, float over) const {
    const Vec3 point(at, 0);
    return std::max(PixelsBetween(point, point + axis::Right * over),
                    PixelsBetween(point, point + axis::Up * over)) /
           over;
  }

  // The sprite, sharp enough to be stretched over the rectangle.
  Atlas::Region RegionFor(const Sprite& sprite, const Rect& rect) const {
    if (!sprite) return {};
    // A 64-pixel sprite across 128 units is stretched by 2; at 1.5 screen pixels per unit the
    // atlas is asked for a scale of 3. The sharper axis decides.
    const Vec2 stretch = glm::abs(rect.Size()) / sprite.Size();
    const float over = std::max(std::abs(rect.width), std::abs(rect.height));
    return Global<Atlas>().Find(sprite, std::max(stretch.x, stretch.y) * PixelsPerUnit(rect.Min(), over));
  }

  render::PackedColor Pack(Color color) const {
    // Clamping comes before the conversion to bytes, which could not hold values outside 0 to 1.
    Vec4 value = glm::clamp((color * _state.tint).ToVec4(), 0.f, 1.f);
    const Vec3 gray(glm::dot(Vec3(value), Vec3(0.299f, 0.587f, 0.114f)));
    // The colour is multiplied by its alpha. Additive drawing then stores an alpha of 0, so that a
    // premultiplied blend keeps all of what lies beneath and adds to it.
    value = Vec4(glm::mix(Vec3(value), gray, _state.grayscale) * value.w, _state.additive ? 0 : value.w);
    // The half makes the truncating casts round to nearest: 0.5 becomes 128, and 1 becomes 255.5
    // and so 255.
    value = value * 255.f + 0.5f;
    return {uint8_t(value.x), uint8_t(value.y), uint8_t(value.z), uint8_t(value.w)};
  }

  void AddCorner(const Atlas::Region& region, Vec3 position, Vec2 uv, Color color) {
    // Has to precede the push: a change of texture flushes the corners gathered so far, and this
    // one must not go out with the old texture.
    Use(region.texture);
    _corners.push_back(
        {_toClip * Vec4(position, 1), PointIn(region.uv, uv), Pack(color), Vec3(1, 0, _state.grayscale)});
  }

  // `filter` is a factor and an offset for each texel.
  void AddRect(const Atlas::Region& region, const Rect& rect, const Rect& part, Color color,
               Vec2 filter = {1, 0}) {
    Use(region.texture);
    const auto corners = CornersOf(rect);
    const auto uvs = CornersOf(PartOf(region.uv, part));
    const render::PackedColor packed = Pack(color);
    for (int i = 0; i < 4; ++i)
      _corners.push_back({ToClip(corners[i]), uvs[i], packed, Vec3(filter, _state.grayscale)});
  }

  // `blur` softens the edge by that far each way.
  void AddBox(const Rect& rect, const BoxStyle& style, float blur) {
    const float scale = PixelsPerUnit(rect.Min(), std::max(rect.width, rect.height));
    // Also keeps the division by `scale` below away from zero.
    if (scale < 1e-6f) return;
    const float radius = math::Clamp(style.radius, 0, std::min(rect.width, rect.height) / 2);
    // Even an unblurred box gets half a pixel of softness each way, which smooths its edge. The
    // value is in the box's units.
    const float softness = blur + 0.5f / scale;
    // Lengths go to the shader in pixels. The last part of `trim` is the slope of the edge:
    // without blur the softness is 0.5 pixels and the slope 1; a blur of 12 at scale 1 gives 0.5 /
    // 12.5 = 0.04.
    const BoxVertex shared{
        .shape = Vec4(rect.Size() / 2.f, radius, style.outlineWidth) * scale,
        .trim = Vec3(style.lip * scale, style.gloss, 0.5f / (softness * scale)),
        .lip = Pack(style.lip > 0 ? style.lipColor : style.bottomColor.value_or(style.color)),
        .outline = Pack(style.outlineColor)};
    // The gradient starts above the lip: with a height of 100 and a lip of 10, a point 55 up is at
    // 45 / 90 = 0.5. It is not clamped, so parts that reach past the box continue the same slope.
    const auto faceAt = [&](Vec2 point) {
      const float height = (point.y - rect.y - style.lip) / std::max(rect.height - style.lip, 1e-6f);
      return Pack(math::LerpUnclamped(style.bottomColor.value_or(style.color), style.color, height));
    };
    std::vector<BoxVertex> vertices;
    const auto addPart = [&](const Rect& part) {
      vertices.assign(4, shared);
      const auto corners = CornersOf(part);
      for (int i = 0; i < 4; ++i) {
        vertices[i].clip = ToClip(corners[i]);
        // Measured from the centre of the whole box, not of the part, so that separate strips join
        // into one shape.
        vertices[i].point = (corners[i] - rect.Center()) * scale;
        vertices[i].face = faceAt(corners[i]);
      }
      _list.AddBoxes(vertices, _state.depthTest);
    };

    // A rounded corner reaches 0.3 of its radius into the box along the diagonal.
    Rect middle = rect.Expanded(-(0.3f * radius + style.outlineWidth + 1.5f * softness));
    // The lip has its own colour, so the plain middle must start above it. A 400 by 200 box at
    // scale 1 with a radius of 20 and no lip or outline is inset by 6 + 0.75, leaving 386.5 by
    // 186.5.
    middle = Rect::FromCorners(middle.Min() + Vec2(0, style.lip), middle.Max());
    // Gloss varies over the face, which plain quads cannot show, and a small middle is not worth
    // splitting off. Both cases draw the box as one part.
    if (style.gloss > 0 || middle.IsEmpty() ||
        middle.width * middle.height * scale * scale < kPlainMiddleArea) {
      return addPart(rect.Expanded(softness));
    }
    for (const Rect& strip : FrameOf(rect.Expanded(softness), middle)) addPart(strip);
    // A fully transparent face without a gradient adds nothing in the middle; the strips still
    // carry the outline.
    if (style.color.a <= 0 && !style.bottomColor) return;
    Use(Texture());
    for (Vec2 corner : CornersOf(middle))
      _corners.push_back({.clip = ToClip(corner), .color = faceAt(corner)});
    // `DrawBox` does not flush, and a shadow's middle must reach the list before the strips of the
    // box that covers it.
    Flush();
  }

  // The letters of a text, grown by `weight` ems.
  void AddLetters(Vec2 origin, const TextLayout& layout, float weight, Color color, bool obeyTags) {
    // Needs at least one glyph. The size at the first one serves for the whole text.
    const float emPixels =
        PixelsPerUnit(origin + layout.glyphs.front().pen, layout.fontSize) * layout.fontSize;
    if (color.a <= 0 || emPixels < 1) return;
    const float factor = 2 * render::kTextFieldSpread * emPixels;
    // A texel t is drawn as t * factor + offset. With a factor of 20 and no weight the offset is
    // -9.54, so a texel of 0.502 comes out half covered. The cap at 0 keeps empty texels invisible
    // however large the weight.
    const float offset = std::min(0.5f + weight * emPixels - 0.502f * factor, 0.f);
    // The part of the field's margin, in ems, that lies beyond the grown letter and one pixel of
    // smoothing; trimming it leaves fewer pixels to fill.
    const float unused = std::max(render::kTextFieldSpread - weight - 1 / emPixels, 0.f);
    for (const TextLayout::Glyph& letter : layout.glyphs) {
      if (letter.picture) continue;
      const Atlas::Glyph& glyph = Global<Atlas>().FindGlyph(letter.id);
      // Without a texture the glyph would be drawn as a plain rectangle.
      if (!glyph.region.texture) continue;
      const Rect box = glyph.box.Expanded(-unused);
      const Vec2 pen = origin + letter.pen;
      // The same cut as a fraction of the glyph's box, so the uvs shrink along with the rectangle
      // and the letter neither moves nor stretches.
      const Vec2 margin = unused / glyph.box.Size();
      AddRect(glyph.region,
              Rect::FromCorners(pen + box.Min() * layout.fontSize, pen + box.Max() * layout.fontSize),
              Rect::FromCorners(margin, 1.f - margin),
              obeyTags && letter.color ? letter.color->WithAlpha(letter.color->a * color.a) : color,
              {factor, offset});
    }
  }

  // Nothing does this when the writer goes away, so each caller that adds quads must end with it.
  void Flush() {
    _list.AddQuads(_corners, _texture, _state.depthTest);
    _corners.clear();
  }

 private:
  Vec4 ToClip(Vec2 point) const { return _toClip * Vec4(point, 0, 1); }

  void Use(const Texture& texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
  }

  render::DrawList& _list;
  const render::View& _view;
  const Painter::State& _state;
  // Must stay declared after `_view` and `_state`, because its initializer reads both and members
  // are initialized in order of declaration.
  Mat4 _toClip;
  Texture _texture;
  std::vector<QuadVertex> _corners;
};

void AppendQuad(std::vector<PaintVertex>& corners, Vec3 center, Vec3 right, Vec3 up, Color color) {
  for (Vec2 uv : CornersOf(kWholeSprite)) {
    corners.push_back({center + right * (2 * uv.x - 1) + up * (2 * uv.y - 1), uv, color});
  }
}

Painter::Painter(render::DrawList& list, const render::View& view, bool inCanvas)
    : _list(list), _view(view), _inCanvas(inCanvas) {}

void Painter::SetTransform(const Mat4& localToWorld) { _state.localToWorld = localToWorld; }
void Painter::SetTint(Color tint) { _state.tint = tint; }
void Painter::SetGrayscale(float amount) { _state.grayscale = math::Clamp01(amount); }
void Painter::SetAdditive(bool additive) { _state.additive = additive; }
// Inside a canvas the test stays off whatever is asked for.
void Painter::SetDepthTest(bool test) { _state.depthTest = test && !_inCanvas; }

// The area is fixed with the transform of this moment; later changes of the transform do not move
// the clip.
void Painter::PushClip(const Rect& rect) { _list.PushClip(QuadWriter(*this).AreaOf(rect)); }

void Painter::PopClip() { _list.PopClip(); }

void Painter::DrawRect(const Rect& rect, Color color) { DrawSprite(rect, Sprite(), color); }

void Painter::DrawBox(const Rect& rect, const BoxStyle& style) {
  if (rect.IsEmpty() || _state.tint.a <= 0) return;
  QuadWriter writer(*this);
  if (style.shadowColor.a > 0) {
    writer.AddBox(Moved(rect, style.shadowOffset), {.color = style.shadowColor, .radius = style.radius},
                  style.shadowBlur);
  }
  writer.AddBox(rect, style, 0);
}

void Painter::DrawSprite(const Rect& rect, const Sprite& sprite, Color color) {
  DrawFilled(rect, sprite, FillMethod::FromLeft, 1, color);
}

void Painter::DrawSliced(const Rect& rect, const Sprite& sprite, const SpriteBorder& border,
                         float borderScale, Color color) {
  // Without a sprite there are no borders to keep, and the divisions by its size below would have
  // no meaning.
  if (!sprite) return DrawRect(rect, color);
  QuadWriter writer(*this);
  if (color.a <= 0 || rect.IsEmpty() || !writer.Shows(rect)) return;
  const Vec2 low(border.left, border.bottom);
  const Vec2 high(border.right, border.top);
  // Borders that would cross shrink to meet.
  const Vec2 scale = glm::min(Vec2(borderScale), rect.Size() / glm::max(low + high, Vec2(1e-6f)));
  // Each axis shrinks on its own: borders of 20 and 20 in a width of 30 are scaled by 0.75 and
  // meet at 15.
  const Vec2 lines[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
  // The uvs keep the full borders, so shrunken borders are squeezed rather than cut off.
  const Vec2 uvs[] = {Vec2(0), low / sprite.Size(), 1.f - high / sprite.Size(), Vec2(1)};
  // Sharpness follows the scale of the borders, not that of the whole rectangle, whose stretched
  // middle would ask for needless detail.
  const auto region =
      writer.RegionFor(sprite, Rect::FromCorners(rect.Min(), rect.Min() + sprite.Size() * borderScale));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto cell = [&](const Vec2* grid) {
        return Rect::FromCorners({grid[x].x, grid[y].y}, {grid[x + 1].x, grid[y + 1].y});
      };
      if (!cell(lines).IsEmpty()) writer.AddRect(region, cell(lines), cell(uvs), color);
    }
  }
  writer.Flush();
}

void Painter::DrawFilled(const Rect& rect, const Sprite& sprite, FillMethod method, float amount,
                         Color color) {
  QuadWriter writer(*this);
  if (color.a <= 0 || amount <= 0 || !writer.Shows(rect)) return;
  amount = std::min(amount, 1.f);
  const Atlas::Region region = writer.RegionFor(sprite, rect);
  if (method == FillMethod::Clockwise || method == FillMethod::CounterClockwise) {
    const float way = method == FillMethod::Clockwise ? 1 : -1;
    // Steps of an eighth of a turn end on the square's corners and edge middles, so no wedge cuts
    // across a corner. An amount of 0.3 gives wedges to 0.125, 0.25 and 0.3.
    for (float from = 0; from < amount; from += 0.125f) {
      const Vec2 end = EdgeOfSquare(way * std::min(from + 0.125f, amount));
      // The list takes quads, so the wedge's last corner is repeated to make a triangle.
      for (Vec2 uv : {Vec2(0.5f), EdgeOfSquare(way * from), end, end}) {
        writer.AddCorner(region, Vec3(PointIn(rect, uv), 0), uv, color);
      }
    }
  } else {
    // Indexed by `FillMethod`, whose first four values must keep this order. FromRight at 0.25
    // picks {0.75, 0, 0.25, 1} for both place and uv, which cuts the sprite instead of squashing
    // it.
    const Rect parts[] = {
        {0, 0, amount, 1}, {1 - amount, 0, amount, 1}, {0, 0, 1, amount}, {0, 1 - amount, 1, amount}};
    const Rect& part = parts[static_cast<int>(method)];
    writer.AddRect(region, PartOf(rect, part), part, color);
  }
  writer.Flush();
}

void Painter::DrawTexture(const Rect& rect, const Texture& texture, const Rect& uv, Color color) {
  QuadWriter writer(*this);
  if (color.a <= 0 || !writer.Shows(rect)) return;
  writer.AddRect({texture, uv}, rect, kWholeSprite, color);
  writer.Flush();
}

void Painter::DrawText(Vec2 origin, const TextLayout& layout, const TextPaint& paint) {
  const float alpha = paint.color.a;
  // `AddLetters` reads the first glyph, so an empty layout must stop here.
  if (layout.glyphs.empty() || alpha <= 0 || _state.tint.a <= 0) return;
  QuadWriter writer(*this);
  const float weight = paint.outlineWidth > 0 ? kOutlinedWeight : 0;
  // What lies under the letters fades sooner than they do, or it would show through them.
  const Color under = Color::White().WithAlpha(alpha * alpha * _state.tint.a);
  // The shadow grows by the outline's width too, so it matches the whole outlined letter.
  writer.AddLetters(origin + paint.shadowOffset * layout.fontSize, layout, weight + paint.outlineWidth,
                    paint.shadowColor * under, false);
  if (paint.outlineWidth > 0) {
    writer.AddLetters(origin, layout, weight + paint.outlineWidth, paint.outlineColor * under, false);
  }
  writer.AddLetters(origin, layout, weight, paint.color, true);
  // Pictures come after every letter and take only the text's alpha, not its colour, shadow or
  // outline.
  for (const TextLayout::Glyph& glyph : layout.glyphs) {
    if (!glyph.picture) continue;
    const Rect rect = Moved(render::PictureRect(glyph, layout.fontSize), origin);
    writer.AddRect(writer.RegionFor(glyph.picture, rect), rect, kWholeSprite,
                   Color::White().WithAlpha(alpha));
  }
  writer.Flush();
}

void Painter::DrawQuads(std::span<const PaintVertex> corners, const Sprite& sprite) {
  // Drops the corners of an incomplete last quad: 10 become 8.
  corners = corners.first(corners.size() / 4 * 4);
  if (corners.empty() || _state.tint.a <= 0) return;
  QuadWriter writer(*this);
  Atlas::Region region;
  if (sprite) {
    // A long thin quad needs no more detail than its shorter side shows.
    float largest = 0;
    // One region serves all the quads, so the most demanding one sets its detail. Corners 1 and 3
    // are the neighbours of corner 0, which gives the two sides.
    for (size_t i = 0; i < corners.size(); i += 4) {
      largest =
          std::max(largest, std::min(writer.PixelsBetween(corners[i].position, corners[i + 1].position),
                                     writer.PixelsBetween(corners[i].position, corners[i + 3].position)));
    }
    region = Global<Atlas>().Find(sprite, largest / std::min(sprite.Size().x, sprite.Size().y));
  }
  for (const PaintVertex& corner : corners)
    writer.AddCorner(region, corner.position, corner.uv, corner.color);
  writer.Flush();
}

void Painter::DrawMaterial(const Rect& rect, const Material& material, Color color) {
  DrawMaterial(rect, material, color, ShaderValues());
}

void Painter::DrawMaterial(const Rect& rect, const Material& material, Color color,
                           const ShaderValues& values) {
  if (!material || color.a * _state.tint.a <= 0) return;
  // Moves a unit quad to the rectangle's centre and stretches it to its size; the depth axis keeps
  // its scale.
  const Mat4 matrix =
      glm::scale(glm::translate(_state.localToWorld, Vec3(rect.Center(), 0)), Vec3(rect.Size(), 1));
  _list.AddMesh({Mesh::Quad(), material, matrix, values, color * _state.tint, render::BatchKey::Use::Graphic,
                 _state.depthTest});
}

void Painter::DrawMesh(const Mesh& mesh, const Material& material, const ShaderValues& values) {
  if (!mesh || !material || _state.tint.a <= 0) return;
  using Use = render::BatchKey::Use;
  _list.AddMesh(
      {mesh, material, _state.localToWorld, values, _state.tint, _inCanvas ? Use::InCanvas : Use::World});
}

void Painter::DrawRenderer(const Renderer& renderer) {
  if (!renderer.IsLive()) return;
  // Starts from a fresh state as if in a canvas, so only the tint is passed on. The clip applies
  // because the list is shared.
  Painter nested(_list, _view, true);
  nested.SetTransform(renderer.GetNode().DrawMatrix());
  nested.SetTint(_state.tint);
  renderer.Draw(nested);
}

void Painter::FaceCamera() {
  Mat4& matrix = _state.localToWorld;
  const Vec3 axes[] = {_view.right, _view.up, _view.forward};
  // Replaces the three axes but keeps their lengths, and so the scale, while the fourth column
  // keeps the position. A mirrored axis loses its sign. Call it after `SetTransform`, which would
  // overwrite the result.
  for (int i = 0; i < 3; ++i) matrix[i] = Vec4(axes[i] * glm::length(Vec3(matrix[i])), 0);
}

Vec3 Painter::CameraRight() const { return _view.right; }
Vec3 Painter::CameraUp() const { return _view.up; }
Vec3 Painter::CameraForward() const { return _view.forward; }
