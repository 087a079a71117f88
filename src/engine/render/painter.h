#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

class Renderer;
namespace render {
class DrawList;
struct View;
}  // namespace render

// A rounded box, drawn by a shader and so sharp at any size. Lengths are in the units of its rectangle,
// which holds the face, the lip and the outline; only the shadow reaches outside it.
struct BoxStyle {
  Color color = Color::White();      // At the top of the face.
  std::optional<Color> bottomColor;  // Makes the face a vertical gradient.
  float radius = 0;                  // At most half the shorter side is used, so a large one makes a pill.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  float lip = 0;  // The height of the darker edge under the face that makes a button look thick.
  Color lipColor = Color::Black();
  float gloss = 0;  // The opacity of a white highlight over the upper part of the face.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset = Vec2(0, -8);
  float shadowBlur = 12;
};

// The edges of a sliced sprite that do not stretch, in the sprite's own pixels.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

// Which part of a sprite shows at a fill amount. Radial fills start at the top.
enum class FillMethod { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

// A corner of a free quad; `uv` runs from 0 to 1 over the sprite.
struct PaintVertex {
  Vec3 position;
  Vec2 uv;
  Color color = Color::White();
};

// Adds the corners of a quad that shows a whole sprite; `right` and `up` reach from its centre to its edges.
void AppendQuad(std::vector<PaintVertex>& corners, Vec3 center, Vec3 right, Vec3 up, Color color);

// What a `Drawable` draws with. Later calls cover earlier ones, and the painter batches whatever that
// order allows. Rectangles lie in the xy plane of the current transform. A null sprite is plain white.
class Painter {
 public:
  Painter(render::DrawList& list, const render::View& view, bool inCanvas);

  // These hold until they are set again, and are reset for each drawable.
  void SetTransform(const Mat4& localToWorld);
  void FaceCamera();                // Turns the current transform so that its plane faces the camera.
  void SetTint(Color tint);         // Multiplies everything; a group's alpha goes here.
  void SetGrayscale(float amount);  // Drains the colour of sprites, boxes and text.
  void SetAdditive(bool additive);
  void SetDepthTest(bool test);  // Off at first; on, the world's meshes hide flat things behind them.

  // Until the matching pop, draws only inside the rectangle's bounds on the screen. Clips nest.
  void PushClip(const Rect& rect);
  void PopClip();

  void DrawRect(const Rect& rect, Color color);
  void DrawBox(const Rect& rect, const BoxStyle& style);
  void DrawSprite(const Rect& rect, const Sprite& sprite, Color color = Color::White());
  // `borderScale` is the rectangle's units per pixel of the sprite.
  void DrawSliced(const Rect& rect, const Sprite& sprite, const SpriteBorder& border, float borderScale = 1,
                  Color color = Color::White());
  void DrawFilled(const Rect& rect, const Sprite& sprite, FillMethod method, float amount,
                  Color color = Color::White());
  void DrawTexture(const Rect& rect, const Texture& texture, const Rect& uv, Color color = Color::White());
  // `origin` is the bottom left corner of the box that the text was laid out in.
  void DrawText(Vec2 origin, const TextLayout& layout, const TextPaint& paint);
  // Four corners to a quad, in order around it.
  void DrawQuads(std::span<const PaintVertex> corners, const Sprite& sprite);

  // A rectangle with a shader of your own, which gets the colour as "_Color".
  void DrawMaterial(const Rect& rect, const Material& material, Color color = Color::White());
  void DrawMaterial(const Rect& rect, const Material& material, Color color, const ShaderValues& values);
  void DrawMesh(const Mesh& mesh, const Material& material, const ShaderValues& values);

  // Draws a renderer (a mesh, particles, a trail) at this point of the order, under the current clip and
  // tint, at its own world pose. For drawables that draw their descendants. Skips a disabled renderer.
  void DrawRenderer(const Renderer& renderer);

  // The camera's axes in the world, for things that face it.
  Vec3 CameraRight() const;
  Vec3 CameraUp() const;
  Vec3 CameraForward() const;

 private:
  struct State {
    Mat4 localToWorld = Mat4(1);
    Color tint = Color::White();
    float grayscale = 0;
    bool additive = false;
    bool depthTest = false;
  };
  friend class QuadWriter;

  render::DrawList& _list;
  const render::View& _view;
  State _state;
  bool _inCanvas;
};
