#include "engine/render/gpu/still_layer.h"

#include <GLES3/gl3.h>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/gpu/program.h"

namespace render {
namespace {

// A copy costs about one layer of pixels, as much as a software driver spends on some thousands of
// triangles: fewer are drawn again.
constexpr size_t kFewestTrianglesToKeep = 4000;
// Under a cover, a frame draws about this many into the picture: a town takes a few frames.
constexpr size_t kTrianglesKeptPerHiddenFrame = 2000;
// The share of a view's pixels that a copy may lack, which are drawn over it.
constexpr float kMostLacking = 0.5f;

size_t TrianglesOf(const Batch* batch) {
  const size_t vectors = ShaderSource::kMatrixRows + batch->program->Source().propertySlots;
  return batch->key.mesh.Data().indices.size() / 3 * (batch->instances.size() / vectors);
}

bool IgnoresDepth(const Batch* batch) {
  return !batch->key.material || !batch->key.material.State().depthTest;
}

// A picture that is still being painted draws clear, and a kept copy would stay without it.
bool ReadsPaintingTexture(const Batch& batch) {
  const auto painting = [](const Texture& texture) { return texture.IsPainting(); };
  return painting(batch.key.texture) || batch.key.uniforms.AnyTexture(painting) ||
         batch.key.material.Values().AnyTexture(painting);
}

// Draws a kept picture with its depth. A shader does it rather than a blit: the software driver builds the
// code of a blit anew in every run, which cost the first frame that copied 60 to 80 ms, while it keeps the
// code of a shader on the disk. Kept meshes leave the stencil alone, so it is not copied.
//
// Each pixel of the bound surface takes the picture's at its own place times `scale` plus `offset`; every
// depth but the clear one moves by `depthOffset`. A copy of the same scale takes the picture's pixels as
// they are; another scale, for a view that zoomed since the picture, blends the nearest four of each
// colour, while its depth is the nearest one's.
class DepthCopy {
 public:
  // Into the bound surface. False, with a warning once, if the driver cannot build it. The kept frame may
  // take down a copy into the window, to draw it at the frame's end.
  bool Draw(const Surface& surface, const Texture& picture, Vec2 offset, float scale, float depthOffset) {
    Program& copy = scale == 1 ? _same : _larger;
    if (!copy.built && !Build(copy, scale == 1 ? kSameScale : kLargerScale)) return false;
    KeptFrame& kept = Global<KeptFrame>();
    if (surface.texture || !kept.TakesDown()) {
      DrawNow(copy, picture, offset, scale, depthOffset);
    } else {
      kept.AddCopy(surface, picture, Vec4(offset, scale, depthOffset),
                   [this, &copy, picture, offset, scale, depthOffset] {
                     DrawNow(copy, picture, offset, scale, depthOffset);
                   });
    }
    return true;
  }

 private:
  struct Program {
    GlObject program{GlObject::Kind::Program};
    int offset = -1;
    int scale = -1;
    int depthOffset = -1;
    bool built = false;
  };

  void DrawNow(Program& copy, const Texture& picture, Vec2 offset, float scale, float depthOffset) {
    glUseProgram(copy.program.Name());
    glUniform2f(copy.offset, offset.x, offset.y);
    glUniform1f(copy.scale, scale);
    glUniform1f(copy.depthOffset, depthOffset);
    picture.Data().Bind(0);
    picture.Data().BindDepth(1);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(true);
    glColorMask(true, true, true, true);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(_vertexArray.Name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // One triangle over the surface.
  static constexpr const char* kVertex = R"(#version 300 es
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})";
  static constexpr const char* kSameScale = R"(#version 300 es
precision highp float;
uniform highp sampler2D u_color;
uniform highp sampler2D u_depth;
uniform vec2 u_offset;
uniform float u_depthOffset;
out vec4 o_color;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy) + ivec2(u_offset);
  o_color = texelFetch(u_color, texel, 0);
  float depth = texelFetch(u_depth, texel, 0).r;
  gl_FragDepth = depth < 1.0 ? depth + u_depthOffset : 1.0;
})";
  static constexpr const char* kLargerScale = R"(#version 300 es
precision highp float;
uniform highp sampler2D u_color;
uniform highp sampler2D u_depth;
uniform vec2 u_offset;
uniform float u_scale;
uniform float u_depthOffset;
out vec4 o_color;
void main() {
  vec2 place = gl_FragCoord.xy * u_scale + u_offset;
  o_color = texture(u_color, place / vec2(textureSize(u_color, 0)));
  float depth = texelFetch(u_depth, ivec2(place), 0).r;
  gl_FragDepth = depth < 1.0 ? depth + u_depthOffset : 1.0;
})";

  bool Build(Program& copy, const char* fragment) {
    if (_failed) return false;
    try {
      BuildProgram(copy.program, kVertex, fragment);
    } catch (const std::runtime_error& error) {
      _failed = true;
      logging::Warning("The driver cannot copy a picture with its depth ({}); every mesh is drawn each frame",
                       error.what());
      return false;
    }
    glUseProgram(copy.program.Name());
    glUniform1i(glGetUniformLocation(copy.program.Name(), "u_color"), 0);
    glUniform1i(glGetUniformLocation(copy.program.Name(), "u_depth"), 1);
    copy.offset = glGetUniformLocation(copy.program.Name(), "u_offset");
    copy.scale = glGetUniformLocation(copy.program.Name(), "u_scale");
    copy.depthOffset = glGetUniformLocation(copy.program.Name(), "u_depthOffset");
    copy.built = true;
    return true;
  }

  Program _same;
  Program _larger;
  GlObject _vertexArray{GlObject::Kind::VertexArray};
  bool _failed = false;
};

// Into the bound surface, whose pixel at `origin` takes the picture's first.
bool DrawWithDepth(const Surface& surface, const Texture& picture, Vec2Int origin = Vec2Int(0),
                   float depthOffset = 0) {
  return Global<DepthCopy>().Draw(surface, picture, -Vec2(origin), 1, depthOffset);
}

// The whole pixels of `within` that a sphere may cover: none for one beyond it.
Rect AreaIn(const View& view, Vec4 sphere, const Rect& within) {
  const Rect area = view.SphereArea(Vec3(sphere), sphere.w).Intersection(within);
  if (area.IsEmpty()) return {};
  return Rect::FromCorners(glm::floor(area.Min()), glm::ceil(area.Max()));
}

// The depth that `view` gives a point, as the depth buffer holds it.
float DepthIn(const View& view, Vec3 point) {
  const Vec4 clip = view.viewProjection * Vec4(point, 1);
  return clip.z / clip.w * 0.5f + 0.5f;
}

// Whether the box of a mesh, placed by an instance's first vectors, lies between the near and the far plane
// of `view`.
bool WithinDepth(const View& view, const Mesh& mesh, std::span<const Vec4> instance) {
  const Bounds& bounds = mesh.Data().bounds;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec4 local(bounds.center + side * bounds.extents, 1);
    const Vec3 point{glm::dot(instance[0], local), glm::dot(instance[1], local),
                     glm::dot(instance[2], local)};
    if (const float depth = DepthIn(view, point); depth < 0 || depth > 1) return false;
  }
  return true;
}

// `view` where it stands in its plane, at the depth of `other`'s.
View AtDepthOf(const View& view, const View& other) {
  return view.Moved(view.forward * glm::dot(other.position - view.position, view.forward));
}

// `view` widened alike on each side until it takes in all that `other` sees, both orthographic and turned
// alike.
View TakingIn(const View& view, const View& other) {
  const Vec3 apart = other.position - view.position;
  const Vec2 offset(glm::dot(apart, view.right), glm::dot(apart, view.up));
  const Vec2 reach = (glm::abs(offset) + other.size / 2.f / other.PixelsPerUnit()) * view.PixelsPerUnit();
  return view.Widened(glm::max(Vec2Int(glm::ceil(reach - view.size / 2.f)), Vec2Int(0)));
}

// Pictures made before the first frame, of the window's size, or let go by a camera that has gone: the driver
// takes 5 to 12 ms to make and clear one of the window's size, and 3 to 11 ms more for one with a panning
// camera's margin, as the town's, which every level entry and every visit of the town would pay otherwise,
// and a drag of the town as it comes to rest. A level's, and two of the town's: its picture and the one that
// it moves into.
struct SparePictures {
  static constexpr size_t kMost = 3;
  static constexpr ptrdiff_t kMostOfOneSize = 2;
  std::deque<Texture> pictures;
};

void ClearWithDepth(const Surface& surface, Color color) { surface.Clear(color, true); }

// Copies the pixels of `from` in `area`, with their depth, into `to` from `at` on. A software driver copies
// memory for a blit between pictures of one kind, unscaled, as long as no scissor is on, which a blit
// honours.
void CopyPicture(const Texture& from, const Texture& to, const Rect& area, Vec2Int at) {
  to.Data().BindAsTarget();
  from.Data().BindAsTarget();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Data().framebuffer.Name());
  glDisable(GL_SCISSOR_TEST);
  const Vec2Int corner(area.x, area.y);
  const Vec2Int size(area.width, area.height);
  glBlitFramebuffer(corner.x, corner.y, corner.x + size.x, corner.y + size.y, at.x, at.y, at.x + size.x,
                    at.y + size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, to.Data().framebuffer.Name());
  glEnable(GL_SCISSOR_TEST);
}

// The margin of a kept picture around a view of `size` pixels, reaching `reach` of it beyond each edge.
Vec2Int MarginAround(Vec2 size, float reach) { return Vec2Int(glm::round(size * reach)); }

Texture NewPicture(int width, int height) {
  std::deque<Texture>& spares = Global<SparePictures>().pictures;
  const auto spare = std::ranges::find_if(
      spares, [&](const Texture& picture) { return picture.Width() == width && picture.Height() == height; });
  if (spare == spares.end()) return Texture::Target(width, height);
  Texture picture = std::move(*spare);
  spares.erase(spare);
  return picture;
}

// Whatever it held is cleared where it is used again.
void KeepSpare(Texture picture) {
  if (!picture) return;
  std::deque<Texture>& spares = Global<SparePictures>().pictures;
  const auto sameSize = [&](const Texture& spare) {
    return spare.Width() == picture.Width() && spare.Height() == picture.Height();
  };
  if (std::ranges::count_if(spares, sameSize) >= SparePictures::kMostOfOneSize)
    spares.erase(std::ranges::find_if(spares, sameSize));
  spares.push_back(std::move(picture));
  if (spares.size() > SparePictures::kMost) spares.pop_front();
}

// The parts of `whole` outside `within`: none, or up to four strips.
std::vector<Rect> Outside(const Rect& whole, const Rect& within) {
  const Rect inside = whole.Intersection(within);
  if (inside.IsEmpty()) return {whole};
  const std::array<Rect, 4> strips{{
      {whole.x, whole.y, whole.width, inside.y - whole.y},
      {whole.x, inside.Max().y, whole.width, whole.Max().y - inside.Max().y},
      {whole.x, inside.y, inside.x - whole.x, inside.height},
      {inside.Max().x, inside.y, whole.Max().x - inside.Max().x, inside.height},
  }};
  std::vector<Rect> outside;
  for (const Rect& strip : strips) {
    if (!strip.IsEmpty()) outside.push_back(strip);
  }
  return outside;
}

Rect Moved(const Rect& area, Vec2Int by) {
  return {area.x + float(by.x), area.y + float(by.y), area.width, area.height};
}

// The areas, those that lie together made one: the parts of a building that has gone, and its shadow, are
// drawn anew in one pass of the batches that reach them rather than in one each.
std::vector<Rect> Joined(std::vector<Rect> areas) {
  // A join may draw this much more than its areas did, for one pass less.
  constexpr float kMostGrowth = 1.25f;
  const auto size = [](const Rect& area) { return area.width * area.height; };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t first = 0; first < areas.size() && !joined; ++first) {
      for (size_t second = first + 1; second < areas.size() && !joined; ++second) {
        const Rect both = Rect::FromCorners(glm::min(areas[first].Min(), areas[second].Min()),
                                            glm::max(areas[first].Max(), areas[second].Max()));
        if (size(both) > kMostGrowth * (size(areas[first]) + size(areas[second]))) continue;
        areas[first] = both;
        areas.erase(areas.begin() + ptrdiff_t(second));
        joined = true;
      }
    }
  }
  return areas;
}

}  // namespace

void StillLayer::PrepareDriver() {
  // The driver builds new code for a picture of a size that is not a power of two, as a window's is.
  const Texture picture = Texture::Target(3, 3);
  Surface::Of(picture).Clear(Color::Clear());
  const Surface corner{Texture(), Rect{0, 0, 3, 3}};
  corner.Bind();
  DrawWithDepth(corner, picture);
  Global<DepthCopy>().Draw(corner, picture, Vec2(0), 2, 0);
  // And for a copy of one picture into another, if it is more than a copy of memory.
  const Texture other = Texture::Target(3, 3);
  Surface::Of(other).Clear(Color::Clear());
  CopyPicture(picture, other, Rect{0, 0, 2, 2}, Vec2Int(1));
  // For a camera that fills the window, and for one that pans over it, as the town's. The driver builds code
  // for the first clear of a part of a picture too, for 8 to 10 ms, which the town's first visit would pay.
  const Vec2Int window = display::WindowPixels();
  for (const float reach : {0.f, Camera::kPanReach, Camera::kPanReach}) {
    const Vec2Int size = window + 2 * MarginAround(window, reach);
    Texture spare = Texture::Target(size.x, size.y);
    ClearWithDepth(Surface::Of(spare), Color::Clear());
    ClearWithDepth({spare, Rect{1, 1, 2, 2}}, Color::Clear());
    KeepSpare(std::move(spare));
  }
  glFinish();
}

void StillLayer::HeadFor(std::optional<View> rest) {
  const bool sameRest = rest && _ahead && rest->viewProjection == _ahead->anchor.viewProjection;
  if (_ahead && _ahead->forRest && !sameRest) _ahead.reset();
  _headedFor = std::move(rest);
}

bool StillLayer::OfRest() const {
  return _headedFor && _picture && _anchor.viewProjection == _headedFor->viewProjection;
}

void StillLayer::LetGo() {
  KeepSpare(std::exchange(_picture, {}));
  KeepSpare(std::exchange(_next, {}));
  _kept = {};
  _inPicture.clear();
  _pending.clear();
  _ahead.reset();
}

StillLayer::Parted StillLayer::Part(std::span<const Batch* const> opaque, const View& view, Color clear) {
  Parted parted{.scene = {.axes = {view.right, view.up, view.forward},
                          .projection = {view.size, view.projectionScale, view.orthographic ? 1 : 0},
                          .clear = clear,
                          .globals = GlobalValues()}};
  std::vector<Snapshot> thisFrame;
  std::vector<int> framesStood;
  for (const Batch* batch : opaque) {
    if (!MayKeep(*batch)) {
      parted.live.push_back(batch);
      continue;
    }
    Snapshot snapshot = SnapshotOf(*batch);
    const auto before = std::ranges::find(_lastFrame, snapshot);
    const bool stood = before != _lastFrame.end();
    framesStood.push_back(stood ? _framesStood[size_t(before - _lastFrame.begin())] + 1 : 0);
    (stood ? parted.still : parted.live).push_back(batch);
    if (framesStood.back() >= kFramesOfRestBeforeKeeping) parted.rested.push_back(batch);
    if (stood) parted.scene.still.push_back(snapshot);
    thisFrame.push_back(std::move(snapshot));
  }
  _lastFrame = std::move(thisFrame);
  _framesStood = std::move(framesStood);
  const Viewpoint viewpoint{
      view.viewProjection, {view.position, view.right, view.up, view.forward}, parted.scene.projection};
  if (!_lastViewpoint) {
    _framesViewStood = kFramesOfRestBeforeKeeping;  // A camera's first view has not moved.
  } else {
    _framesViewStood = viewpoint == *_lastViewpoint ? _framesViewStood + 1 : 0;
  }
  _lastViewpoint = viewpoint;
  return parted;
}

bool StillLayer::Copyable(const Parted& parted) const {
  // A copy would cover whatever ignores depth and came first, such as a backdrop.
  size_t triangles = 0;
  for (const Batch* batch : parted.still) triangles += TrianglesOf(batch);
  return triangles >= kFewestTrianglesToKeep && std::ranges::none_of(parted.live, IgnoresDepth) && !_refused;
}

Vec2Int StillLayer::MarginOf(const View& view) const {
  return view.orthographic ? MarginAround(view.size, _reach) : Vec2Int(0);
}

bool StillLayer::Fits(const View& view) const {
  const Vec2Int size = Vec2Int(view.size) + 2 * MarginOf(view);
  return _picture && _picture.Width() == size.x && _picture.Height() == size.y;
}

std::optional<Vec2Int> StillLayer::ShiftOf(const View& view) const {
  if (!Fits(view) || view.right != _anchor.right || view.up != _anchor.up ||
      view.forward != _anchor.forward || view.size != _anchor.size ||
      view.projectionScale != _anchor.projectionScale || view.orthographic != _anchor.orthographic) {
    return std::nullopt;
  }
  const Vec3 moved = view.position - _anchor.position;
  if (!view.orthographic) return moved == Vec3(0) ? std::optional(Vec2Int(0)) : std::nullopt;
  // Moving along the view's depth changes no pixel, only the depth of each by as much.
  const Vec2 pixels = Vec2(glm::dot(moved, view.right), glm::dot(moved, view.up)) * view.PixelsPerUnit();
  const Vec2 whole = glm::round(pixels);
  constexpr float kSameSpot = 0.01f;
  if (glm::any(glm::greaterThan(glm::abs(pixels - whole), Vec2(kSameSpot)))) return std::nullopt;
  return Vec2Int(whole);
}

bool StillLayer::TurnedAlike(const View& view) const {
  return _picture && view.orthographic && _anchor.orthographic && view.size == _anchor.size &&
         view.right == _anchor.right && view.up == _anchor.up && view.forward == _anchor.forward;
}

bool StillLayer::MagnifiedPast(const View& view) const {
  return TurnedAlike(view) && _anchor.PixelsPerUnit() / view.PixelsPerUnit() < kMostMagnified;
}

std::optional<StillLayer::Zoom> StillLayer::ZoomOf(const View& view) const {
  if (!TurnedAlike(view)) return std::nullopt;
  // Once the view rests, or goes on zooming in, a picture of its own is drawn ahead, sharp, and taken in its
  // place. A view on its way to the rest that the picture is of, as the glide out at the end of a level-up,
  // sees it larger for the few fast frames after the picture before it no longer served; on the way to
  // another, it has no picture of its own drawn ahead meanwhile.
  const float scale = _anchor.PixelsPerUnit() / view.PixelsPerUnit();
  const bool headedElsewhere = _headedFor && !OfRest();
  if (scale == 1 || scale < (headedElsewhere ? kMostMagnified : kMostMagnifiedWhileDrawingAhead))
    return std::nullopt;
  // The view's middle lies where its position is, and the picture's middle, within its margin, where the
  // picture's view was.
  const Vec3 moved = view.position - _anchor.position;
  const Vec2 middle = view.size / 2.f;
  const Vec2 offset = Vec2(_margin) + middle * (1 - scale) +
                      Vec2(glm::dot(moved, view.right), glm::dot(moved, view.up)) * _anchor.PixelsPerUnit();
  const Vec2 far = offset + view.size * scale;
  if (offset.x < 0 || offset.y < 0 || far.x > float(_picture.Width()) || far.y > float(_picture.Height()))
    return std::nullopt;
  return Zoom{scale, offset};
}

Rect StillLayer::ViewArea(Vec2Int shift) const {
  return {float(_margin.x + shift.x), float(_margin.y + shift.y), _anchor.size.x, _anchor.size.y};
}

bool StillLayer::Overlaps(Vec2Int shift) const {
  return ViewArea(shift).Overlaps({0, 0, float(_picture.Width()), float(_picture.Height())});
}

std::vector<Rect> StillLayer::Lacking(Vec2Int shift) const {
  const Rect view = ViewArea(shift);
  std::vector<Rect> lacking = Outside(view, {0, 0, float(_picture.Width()), float(_picture.Height())});
  for (const Pending& part : _pending) {
    if (const Rect area = part.area.Intersection(view); !area.IsEmpty()) lacking.push_back(area);
  }
  return lacking;
}

std::vector<Rect> StillLayer::Lacking(const View& view, const Zoom& zoom) const {
  std::vector<Rect> lacking;
  for (const Pending& part : _pending) {
    const Rect area = Rect::FromCorners(glm::floor((part.area.Min() - zoom.offset) / zoom.scale),
                                        glm::ceil((part.area.Max() - zoom.offset) / zoom.scale));
    if (const Rect inView = area.Intersection(view.WholeArea()); !inView.IsEmpty()) lacking.push_back(inView);
  }
  return lacking;
}

float StillLayer::PixelsOf(const std::vector<Rect>& areas) {
  float pixels = 0;
  for (const Rect& area : areas) pixels += area.width * area.height;
  return pixels;
}

bool StillLayer::ViewWhole() const { return std::ranges::none_of(_pending, &Pending::own); }

std::optional<View> StillLayer::CullingView(const View& view) const {
  const Vec2Int margin = MarginOf(view);
  if (margin == Vec2Int(0)) return std::nullopt;
  const View culling = [&] {
    // Beyond the picture's margin, the picture's meshes with those that the view now sees.
    const std::optional<Vec2Int> shift = ShiftOf(view);
    if (shift && Overlaps(*shift))
      return AtDepthOf(_anchor, view).Widened(glm::max(margin, glm::abs(*shift)));
    // A view that zoomed within the picture sees no mesh that the picture does not hold.
    if (ZoomOf(view)) return AtDepthOf(_anchor, view).Widened(margin);
    return view.Widened(margin);
  }();
  // While the picture of the view headed for is drawn ahead, or waits to be taken, all that it holds: the
  // frames on the way there match it whole.
  if (_headedFor && !OfRest()) return TakingIn(culling, _headedFor->Widened(MarginOf(*_headedFor)));
  return culling;
}

std::vector<const Batch*> StillLayer::Draw(std::span<const Batch* const> opaque, const View& view,
                                           const Surface& surface, Color clear) {
  Parted parted = Part(opaque, view, clear);
  // Only what stays as it is for two frames is worth keeping: the view or the global values may change at
  // every frame. A view that has just moved waits for a rest: a finger dragging the map stops for a frame
  // between two moves, and keeping the picture there would cost more than the frames of the drag.
  const bool steady = parted.scene == _lastScene && _framesViewStood >= kFramesOfRestBeforeKeeping;
  // A view that zoomed copies its picture at the new zoom for a little more than a plain copy costs, until
  // its own picture is drawn ahead: a notch of the wheel is one jump, and a pinch moves in every frame or
  // two.
  const bool restsFromZoom =
      parted.scene == _lastScene && _framesViewStood >= kFramesOfRestBeforeDrawingAhead;
  _lastScene = parted.scene;
  if (!Copyable(parted)) {
    LetGo();
    return {opaque.begin(), opaque.end()};
  }
  std::optional<Vec2Int> shift = ShiftOf(view);
  // On the way to the view headed for, its picture drawn ahead takes over from the one in use once that one
  // no longer serves the view, as the glide out at the end of a level-up leaves the town hall's close-up.
  if (!shift && _ahead && _ahead->forRest && _ahead->whole && !ZoomOf(view)) {
    TakeAhead();
    shift = ShiftOf(view);
  }
  // A view that zooms, as the town's gliding back from a building or into the build mode, or by the wheel,
  // sees the picture smaller or a little larger, mended where something has gone from it, and drawn over
  // where it lacks what it has yet to draw; once it rests, or goes on zooming in, a picture of its own is
  // drawn ahead meanwhile, and taken when the view's part of it is whole.
  if (!shift) {
    const std::optional<Zoom> zoom = ZoomOf(view);
    std::vector<Rect> lacking = zoom ? Lacking(view, *zoom) : std::vector<Rect>();
    if (zoom && parted.scene.axes == _kept.axes && parted.scene.clear == _kept.clear &&
        parted.scene.globals == _kept.globals &&
        PixelsOf(lacking) <= kMostLacking * view.size.x * view.size.y) {
      Matched matched = Match(opaque, parted);
      const bool mended = matched.gone.empty() || Mend(matched);
      // What it lacks of its margin goes into the picture, where the frames after find it, rather than over
      // each frame; a little beyond, for those of a pinch that goes on zooming out, which would each lack
      // another thin edge.
      if (mended && !lacking.empty()) {
        constexpr float kSeenBeyond = 0.05f;
        const Vec2 seen = view.size * zoom->scale;
        KeepSeen(matched.inPicture, Rect::FromCorners(zoom->offset - seen * kSeenBeyond,
                                                      zoom->offset + seen * (1 + kSeenBeyond)));
        lacking = Lacking(view, *zoom);
        surface.Bind();
      }
      if (mended && CopyBackZoomed(surface, view, *zoom)) {
        DrawOver(matched.inPicture, view, surface, lacking);
        const bool aheadUnderWay = _ahead && !_ahead->forRest;
        if (_headedFor) {
          DrawRestAhead(opaque, parted);
          surface.Bind();
        } else if (restsFromZoom || aheadUnderWay || zoom->scale < kMagnifiedToDrawAhead) {
          DrawAhead(opaque, parted, view);
          surface.Bind();
        }
        _liveParts = std::move(matched.liveParts);
        return std::move(matched.live);
      }
    }
  }
  if (_ahead && !_ahead->forRest) _ahead.reset();
  // Only a picture with a margin is copied shifted.
  const bool seenAlike = shift && (*shift == Vec2Int(0) || _margin != Vec2Int(0)) && ViewWhole() &&
                         Overlaps(*shift) && parted.scene.axes == _kept.axes &&
                         parted.scene.projection == _kept.projection && parted.scene.clear == _kept.clear &&
                         parted.scene.globals == _kept.globals;
  std::optional<Matched> matched;
  if (seenAlike) matched = Match(opaque, parted);
  bool kept = matched && (matched->gone.empty() || Mend(*matched));
  // A picture moves under a view that has run off it, rather than the view's edge being drawn anew in every
  // frame, or that rests where the next move would soon run off it. Within its margin, a view that moves
  // back and forth only copies it.
  const bool recentred = kept && glm::any(glm::greaterThan(glm::abs(*shift) * (steady ? 2 : 1), _margin));
  if (recentred) {
    Recentre(view, *shift);
    shift = Vec2Int(0);
  }
  if (kept && steady && !matched->standing.empty()) {
    // At a rest, what has come to stand still over the picture goes into it.
    Add(matched->standing);
    matched = Match(opaque, parted);
  }
  // Where most of the view lacks its picture, as in a fling across the map, drawing it all costs less.
  kept = kept && PixelsOf(Lacking(*shift)) <= kMostLacking * view.size.x * view.size.y;
  if (!kept) {
    // A view that goes on zooming in, as under a pinch, keeps a picture at once where it has gone past what
    // the one before could show larger: the frames that follow copy it larger in turn, where each of them
    // would draw everything until the view came to rest.
    const bool zoomingIn = MagnifiedPast(view) && parted.scene.axes == _kept.axes &&
                           parted.scene.clear == _kept.clear && parted.scene.globals == _kept.globals;
    if (!steady && !zoomingIn) return {opaque.begin(), opaque.end()};
    StartPicture(parted.scene, view, parted.still);
    KeepParts(parted.still, 1, std::numeric_limits<size_t>::max());
    ++Global<BatchDrawer>().stillPicturesMade;
    shift = Vec2Int(0);
  }
  if (!CopyBack(surface, view, *shift)) return {opaque.begin(), opaque.end()};
  if (!kept) return parted.live;
  DrawLacking(matched->inPicture, view, surface, *shift);
  // A view that rests where its picture was drawn ahead, as between notches of the wheel, leaves the margin
  // until it stands still or moves: the next notch would take another picture.
  if (!Whole() && !recentred && (steady || *shift != Vec2Int(0))) {
    // The margin fills in some thousands of triangles a frame, for the moves to come, from the frame after
    // the one that copied it.
    KeepParts(matched->inPicture, std::numeric_limits<int>::max(), kTrianglesKeptPerHiddenFrame);
    surface.Bind();
  }
  // The view headed for follows the margin, a part a frame too, rather than in the same frames.
  if (_headedFor && !OfRest() && Whole()) {
    DrawRestAhead(opaque, parted);
    surface.Bind();
  }
  _liveParts = std::move(matched->liveParts);
  return std::move(matched->live);
}

void StillLayer::Add(std::span<const Batch* const> standing) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
  // A picture that has moved keeps its depth, between whose planes what came to stand over it may not lie:
  // that stays drawn over it.
  const auto fits = [&](const Batch* batch) {
    const size_t vectors = batch->instances.size() / batch->spheres.size();
    for (size_t at = 0; at < batch->spheres.size(); ++at) {
      if (!WithinDepth(wide, batch->key.mesh, std::span(batch->instances).subspan(at * vectors, vectors)))
        return false;
    }
    return true;
  };
  if (!std::ranges::all_of(standing, fits)) return;
  const Surface target = Surface::Of(_picture);
  target.Bind();
  for (const Batch* batch : standing) {
    Batch whole = *batch;
    whole.key.scissor = wide.WholeArea();
    drawer.Draw(whole, wide, target);
    const auto kept = std::ranges::find_if(_inPicture, [&](const KeptBatch& kept) {
      return kept.key == batch->key && kept.materialValues == batch->key.material.Values();
    });
    KeptBatch& into =
        kept != _inPicture.end()
            ? *kept
            : _inPicture.emplace_back(KeptBatch{batch->key, batch->key.material.Values(), {}, {}, {}});
    into.instances.insert(into.instances.end(), batch->instances.begin(), batch->instances.end());
    into.spheres.insert(into.spheres.end(), batch->spheres.begin(), batch->spheres.end());
    for (const Vec4& sphere : batch->spheres) into.areas.push_back(AreaIn(wide, sphere, whole.key.scissor));
  }
  _kept.still.clear();  // No longer a whole scene's picture, which a cover would keep anew.
}

StillLayer::Matched StillLayer::Match(std::span<const Batch* const> opaque, const Parted& parted) const {
  Matched matched;
  matched.inPicture.resize(_inPicture.size());
  std::vector<std::vector<bool>> found(_inPicture.size());
  for (size_t kept = 0; kept < _inPicture.size(); ++kept) found[kept].resize(_inPicture[kept].areas.size());
  for (const Batch* batch : opaque) {
    const auto kept =
        !MayKeep(*batch) ? _inPicture.end() : std::ranges::find_if(_inPicture, [&](const KeptBatch& kept) {
          return kept.key == batch->key && kept.materialValues == batch->key.material.Values();
        });
    const bool stood = std::ranges::find(parted.rested, batch) != parted.rested.end();
    if (kept == _inPicture.end()) {
      if (stood) matched.standing.push_back(batch);
      matched.live.push_back(batch);
      continue;
    }
    const size_t index = size_t(kept - _inPicture.begin());
    const size_t vectors = batch->instances.size() / batch->spheres.size();
    const auto instance = [&](const std::vector<Vec4>& instances, size_t at) {
      return std::span(instances).subspan(at * vectors, vectors);
    };
    // Instances mostly come in the order that they were kept in: the search starts after the last found.
    std::vector<bool> inPicture(batch->spheres.size());
    const size_t count = found[index].size();
    size_t next = 0;
    for (size_t at = 0; at < inPicture.size(); ++at) {
      for (size_t tried = 0; tried < count && !inPicture[at]; ++tried) {
        const size_t other = (next + tried) % count;
        if (found[index][other] ||
            !std::ranges::equal(instance(batch->instances, at), instance(kept->instances, other)))
          continue;
        found[index][other] = inPicture[at] = true;
        next = other + 1;
      }
    }
    // Mostly all of a batch is in the picture, or none of it, as when it moves.
    const auto all = std::ranges::count(inPicture, true);
    if (all == ptrdiff_t(inPicture.size())) {
      matched.inPicture[index] = batch;
      continue;
    }
    if (all > 0) {
      std::optional<Batch> part = batch->Trimmed([&](size_t at, Vec4) { return inPicture[at]; });
      matched.inPicture[index] = &matched.pictureParts.emplace_back(std::move(*part));
      std::optional<Batch> rest = batch->Trimmed([&](size_t at, Vec4) { return !inPicture[at]; });
      matched.live.push_back(&matched.liveParts.emplace_back(std::move(*rest)));
    } else {
      matched.live.push_back(batch);
    }
    if (stood) matched.standing.push_back(matched.live.back());
  }
  for (size_t kept = 0; kept < found.size(); ++kept) {
    for (size_t at = 0; at < found[kept].size(); ++at) {
      if (!found[kept][at]) matched.gone.emplace_back(kept, at);
    }
  }
  return matched;
}

bool StillLayer::Mend(Matched& matched) {
  // Some few buildings, at most. What the picture never showed, as what a moved view no longer takes in,
  // needs no mending.
  constexpr float kMostMended = 1.f / 8;
  constexpr ptrdiff_t kMostAreas = 32;
  const auto areaOf = [&](const std::pair<size_t, size_t>& gone) {
    return _inPicture[gone.first].areas[gone.second];
  };
  if (std::ranges::count_if(matched.gone, [&](const auto& gone) { return !areaOf(gone).IsEmpty(); }) >
      kMostAreas)
    return false;
  float pixels = 0;
  for (const auto& gone : matched.gone) pixels += std::max(areaOf(gone).width * areaOf(gone).height, 0.f);
  if (pixels > kMostMended * float(_picture.Width() * _picture.Height())) return false;
  std::vector<Rect> areas;
  for (const auto& gone : matched.gone) {
    if (!areaOf(gone).IsEmpty()) areas.push_back(areaOf(gone));
  }
  const bool shown = !areas.empty();

  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
  const Surface target = Surface::Of(_picture);
  for (const Rect& area : Joined(std::move(areas))) {
    ClearWithDepth({_picture, area}, _kept.clear);
    target.Bind();
    const auto reaches = [&](size_t, Vec4 sphere) {
      return wide.SphereArea(Vec3(sphere), sphere.w).Overlaps(area);
    };
    for (const Batch* batch : matched.inPicture) {
      std::optional<Batch> part = batch ? batch->Trimmed(reaches) : std::nullopt;
      if (!part) continue;
      part->key.scissor = area;
      drawer.Draw(*part, wide, target);
    }
  }
  // What has gone from the picture, from the last of a batch's instances to the first.
  for (auto gone = matched.gone.rbegin(); gone != matched.gone.rend(); ++gone) {
    KeptBatch& batch = _inPicture[gone->first];
    const size_t vectors = batch.instances.size() / batch.areas.size();
    batch.instances.erase(batch.instances.begin() + ptrdiff_t(gone->second * vectors),
                          batch.instances.begin() + ptrdiff_t((gone->second + 1) * vectors));
    batch.areas.erase(batch.areas.begin() + ptrdiff_t(gone->second));
    batch.spheres.erase(batch.spheres.begin() + ptrdiff_t(gone->second));
  }
  if (shown) _kept.still.clear();  // No longer a whole scene's picture, which a cover would keep anew.
  return true;
}

void StillLayer::KeepHidden(std::span<const Batch* const> opaque, const View& view, const Surface& surface,
                            Color clear) {
  Parted parted = Part(opaque, view, clear);
  const bool steady = parted.scene == _lastScene && _framesViewStood > 0;
  _lastScene = parted.scene;
  if (!Copyable(parted)) return;
  const std::optional<Vec2Int> shift = ShiftOf(view);
  if (!steady) {
    // A scene that has yet to settle, as the town's in the frames after its camera jumped to the town hall
    // and the buildings around came into its view: the cover waits for it as for the picture that it will
    // have, rather than lift over two such frames in a row with the view's part not yet drawn.
    if (!(shift == Vec2Int(0) && ViewWhole())) Global<BatchDrawer>().LeaveOutHidden();
    return;
  }
  const bool started = shift == Vec2Int(0) && parted.scene == _kept;
  const bool headed = _headedFor && !OfRest();
  if (started && Whole() && !headed) return;
  // A view's part not yet whole would be made in the first frame in sight, all at once: the cover waits for
  // it. The margin is for moves to come, and may fill in under the frames in sight.
  if (!started || !ViewWhole()) Global<BatchDrawer>().LeaveOutHidden();
  if (!started) {
    // A new picture costs the driver as much as a layer or two; what goes into it waits for the next frame.
    StartPicture(parted.scene, view, parted.still);
    surface.Bind();
    return;
  }
  BatchDrawer& drawer = Global<BatchDrawer>();
  drawer.keepsHidden = true;
  const bool viewWhole = ViewWhole();
  KeepParts(parted.still, std::numeric_limits<int>::max(), kTrianglesKeptPerHiddenFrame);
  // The view that the camera is headed for follows the view's own part, beside its margin, so that as much of
  // it as the cover lasts for is drawn while nobody sees the frames.
  if (headed && viewWhole) DrawRestAhead(opaque, parted);
  drawer.keepsHidden = false;
  surface.Bind();
}

bool StillLayer::MayKeep(const Batch& batch) {
  const BatchKey& key = batch.key;
  if (key.kind != BatchKey::Kind::Meshes || key.use != BatchKey::Use::World || !batch.program) return false;
  const RenderState& state = key.material.State();
  const bool plain = state.blend == BlendMode::Opaque && state.depthTest && state.depthWrite &&
                     state.colorWrite && state.stencil == StencilMode::Off;
  return plain && batch.StandsStill() && !ReadsPaintingTexture(batch);
}

StillLayer::Snapshot StillLayer::SnapshotOf(const Batch& batch) {
  return {batch.key, batch.key.material.Values(), batch.instances};
}

// Makes the picture for the scene as `view` sees it, and clears the view's part of it to the camera's clear
// colour, with its depth, leaving it bound; nothing is in it yet.
void StillLayer::StartPicture(const Scene& scene, const View& view, std::span<const Batch* const> still) {
  if (!Fits(view)) {
    const Vec2Int size = Vec2Int(view.size) + 2 * MarginOf(view);
    _picture = NewPicture(size.x, size.y);
  }
  _kept = scene;
  _anchor = view;
  _margin = MarginOf(view);
  _batchesKept = 0;
  _inPicture.clear();
  const View wide = _anchor.Widened(_margin);
  for (const Batch* batch : still) {
    KeptBatch& kept = _inPicture.emplace_back(
        KeptBatch{batch->key, batch->key.material.Values(), batch->instances, batch->spheres, {}});
    for (const Vec4& sphere : batch->spheres) kept.areas.push_back(AreaIn(wide, sphere, wide.WholeArea()));
  }
  // The view's part first, then the four strips of its margin.
  const Rect own = ViewArea(Vec2Int(0));
  _pending = {{own, true}};
  for (const Rect& strip : Outside(wide.WholeArea(), own)) _pending.push_back({strip});
  ClearWithDepth({_picture, own}, scene.clear);
}

// The picture moves at the depth that it was drawn at, so that the driver copies it as it is, for about what
// copying memory costs, where a copy that moves its depth costs as much as drawing a few layers (3 ms
// against 25 to 35 ms for the town's, on one thread). A view that pans over the ground at a slant moves in
// depth too: once what the picture holds would cross a plane of the view at the picture's depth, the copy
// moves the depth to the view's.
bool StillLayer::HoldsWithin(const View& view) const {
  return std::ranges::all_of(_inPicture, [&](const KeptBatch& kept) {
    const size_t vectors = kept.spheres.empty() ? 0 : kept.instances.size() / kept.spheres.size();
    for (size_t at = 0; at < kept.spheres.size(); ++at) {
      const auto instance = std::span(kept.instances).subspan(at * vectors, vectors);
      if (!kept.areas[at].IsEmpty() && !WithinDepth(view, kept.key.mesh, instance)) return false;
    }
    return true;
  });
}

void StillLayer::Recentre(const View& view, Vec2Int shift) {
  if (!_next || _next.Width() != _picture.Width() || _next.Height() != _picture.Height())
    _next = NewPicture(_picture.Width(), _picture.Height());
  const View atPictureDepth = AtDepthOf(view, _anchor);
  const View wide = atPictureDepth.Widened(_margin);
  for (KeptBatch& kept : _inPicture) {
    for (size_t at = 0; at < kept.spheres.size(); ++at)
      kept.areas[at] = AreaIn(wide, kept.spheres[at], wide.WholeArea());
  }
  const Rect whole{0, 0, float(_picture.Width()), float(_picture.Height())};
  const Rect copied = whole.Intersection(Moved(whole, -shift));
  if (HoldsWithin(atPictureDepth)) {
    CopyPicture(_picture, _next, Moved(copied, shift), Vec2Int(copied.x, copied.y));
    _anchor = atPictureDepth;
  } else {
    const Surface into{_next, copied};
    into.Bind();
    DrawWithDepth(into, _picture, -shift, DepthOffsetIn(view));
    _anchor = view;
  }
  std::swap(_picture, _next);
  std::vector<Pending> pending;
  for (const Pending& part : _pending) {
    if (const Rect area = Moved(part.area, -shift).Intersection(whole); !area.IsEmpty())
      pending.push_back({area});
  }
  for (const Rect& strip : Outside(whole, copied)) pending.push_back({strip});
  _pending = std::move(pending);
  _batchesKept = 0;
}

void StillLayer::DrawAhead(std::span<const Batch* const> opaque, const Parted& parted, const View& view) {
  // Some frames' worth, so that each costs a part of a frame that draws everything.
  constexpr size_t kFramesToDrawAhead = 4;
  const bool underWay = _ahead && !_ahead->forRest && _ahead->scene.axes == parted.scene.axes &&
                        _ahead->scene.clear == parted.scene.clear &&
                        _ahead->scene.globals == parted.scene.globals;
  if (!underWay) return StartAhead(parted, view, kFramesToDrawAhead, false);
  if (DrawOnAhead(opaque, parted)) TakeAhead();
}

void StillLayer::DrawRestAhead(std::span<const Batch* const> opaque, const Parted& parted) {
  // A second's worth at least: the view there is seen seconds later, as the stars of a level-up have flown.
  constexpr size_t kFramesToDrawRestAhead = 60;
  if (!_headedFor || OfRest()) return;
  if (!_ahead || !_ahead->forRest) return StartAhead(parted, *_headedFor, kFramesToDrawRestAhead, true);
  if (!_ahead->whole) _ahead->whole = DrawOnAhead(opaque, parted);
}

void StillLayer::StartAhead(const Parted& parted, const View& view, size_t frames, bool forRest) {
  const Vec2Int margin = MarginOf(view);
  const View wide = view.Widened(margin);
  const Vec2Int size = Vec2Int(view.size) + 2 * margin;
  if (!_next || _next.Width() != size.x || _next.Height() != size.y) _next = NewPicture(size.x, size.y);
  _ahead = Ahead{.scene = parted.scene, .anchor = view, .forRest = forRest};
  // As that view sees it, which the frame's own may not yet.
  _ahead->scene.projection = {view.size, view.projectionScale, view.orthographic ? 1 : 0};
  size_t triangles = 0;
  for (const Batch* batch : parted.still) {
    KeptBatch& kept = _ahead->inPicture.emplace_back(
        KeptBatch{batch->key, batch->key.material.Values(), batch->instances, batch->spheres, {}});
    for (const Vec4& sphere : batch->spheres) kept.areas.push_back(AreaIn(wide, sphere, wide.WholeArea()));
    triangles += TrianglesOf(batch);
  }
  _ahead->trianglesPerFrame = std::max(kTrianglesKeptPerHiddenFrame, triangles / frames + 1);
  if (forRest) return ClearWithDepth(Surface::Of(_next), parted.scene.clear);
  // The view's own part and a ring around it that a notch or two of the wheel out would see, so that the
  // view there copies the picture whole; the rest of the margin is cleared as it is drawn, once the picture
  // is taken.
  constexpr float kRingReach = 0.125f;
  const Vec2Int ring = glm::min(margin, MarginAround(view.size, kRingReach));
  const Vec2 drawn = view.size + 2.f * Vec2(ring);
  _ahead->drawn = Rect{float(margin.x - ring.x), float(margin.y - ring.y), drawn.x, drawn.y};
  ClearWithDepth({_next, _ahead->drawn}, parted.scene.clear);
  constexpr int kBands = 8;
  const Rect& area = _ahead->drawn;
  for (int band = 0; band < kBands; ++band) {
    const float bottom = std::floor(area.y + area.height * float(band) / kBands);
    const float top = std::floor(area.y + area.height * float(band + 1) / kBands);
    _ahead->bands.push_back({area.x, bottom, area.width, top - bottom});
  }
}

bool StillLayer::DrawOnAhead(std::span<const Batch* const> opaque, const Parted& parted) {
  // This frame's batches of what the picture ahead holds, in its order.
  std::swap(_inPicture, _ahead->inPicture);
  const Matched matched = Match(opaque, parted);
  std::swap(_inPicture, _ahead->inPicture);
  // One that has changed since starts it again. The picture of a rest is drawn over seconds, while people
  // come and go: it is mended where they were once it is taken, as any picture is.
  if (!matched.gone.empty() && !_ahead->forRest) {
    _ahead.reset();
    return false;
  }
  if (!_ahead->forRest) return DrawOnAheadBands(matched.inPicture);
  // The whole picture, its margin too, with the view widened to it, as what comes to stand over a picture.
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _ahead->anchor.Widened(MarginOf(_ahead->anchor));
  const Surface target = Surface::Of(_next);
  target.Bind();
  size_t drawn = 0;
  for (; _ahead->batchesDrawn < matched.inPicture.size(); ++_ahead->batchesDrawn) {
    if (drawn >= _ahead->trianglesPerFrame) return false;
    const Batch* batch = matched.inPicture[_ahead->batchesDrawn];
    if (!batch) continue;
    Batch whole = *batch;
    whole.key.scissor = wide.WholeArea();
    if (!drawer.Draw(whole, wide, target)) return false;
    drawn += TrianglesOf(batch);
  }
  return true;
}

bool StillLayer::DrawOnAheadBands(std::span<const Batch* const> inPicture) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _ahead->anchor.Widened(MarginOf(_ahead->anchor));
  const Surface target = Surface::Of(_next);
  target.Bind();
  const Rect band = _ahead->bands.front();
  const auto reaches = [&](size_t, Vec4 sphere) {
    return wide.SphereArea(Vec3(sphere), sphere.w).Overlaps(band);
  };
  size_t drawn = 0;
  for (; _ahead->batchesDrawn < inPicture.size(); ++_ahead->batchesDrawn) {
    if (drawn >= _ahead->trianglesPerFrame) return false;
    const Batch* batch = inPicture[_ahead->batchesDrawn];
    std::optional<Batch> part = batch ? batch->Trimmed(reaches) : std::nullopt;
    if (!part) continue;
    part->key.scissor = band;
    if (!drawer.Draw(*part, wide, target)) return false;
    drawn += TrianglesOf(&*part);
  }
  _ahead->bands.erase(_ahead->bands.begin());
  _ahead->batchesDrawn = 0;
  return _ahead->bands.empty();
}

// Whole: it is the camera's picture now.
void StillLayer::TakeAhead() {
  std::swap(_picture, _next);
  _kept = _ahead->scene;
  _anchor = _ahead->anchor;
  _margin = MarginOf(_anchor);
  _inPicture = std::move(_ahead->inPicture);
  _pending.clear();
  // What was drawn ahead in bands lacks most of its margin: the strips next to what it holds come first.
  if (!_ahead->forRest) {
    const Rect whole = _anchor.Widened(_margin).WholeArea();
    const Vec2 ring = (_ahead->drawn.Size() - _anchor.size) / 2.f;
    const Rect nearer =
        Rect::FromCorners(_ahead->drawn.Min() - ring, _ahead->drawn.Max() + ring).Intersection(whole);
    for (const Rect& strip : Outside(nearer, _ahead->drawn)) _pending.push_back({strip});
    for (const Rect& strip : Outside(whole, nearer)) _pending.push_back({strip});
  }
  _batchesKept = 0;
  _ahead.reset();
}

// The view's part is drawn with the view itself, the strips of the margin with the view widened, each to
// the instances that reach it; neither draws over the other.
void StillLayer::KeepParts(std::span<const Batch* const> still, int parts, size_t triangles) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
  size_t drawn = 0;
  for (; parts > 0 && !_pending.empty() && drawn < triangles;
       --parts, _pending.erase(_pending.begin()), _batchesKept = 0) {
    const auto [area, own] = _pending.front();
    const View& view = own ? _anchor : wide;
    const Surface target = own ? Surface{_picture, area} : Surface::Of(_picture);
    if (!own && _batchesKept == 0) ClearWithDepth({_picture, area}, _kept.clear);
    target.Bind();
    const auto reaches = [&](size_t, Vec4 sphere) {
      const Vec3 center(sphere);
      return own ? view.SeesSphere(center, sphere.w) : view.SphereArea(center, sphere.w).Overlaps(area);
    };
    for (; _batchesKept < still.size(); ++_batchesKept) {
      if (drawn >= triangles) return;
      std::optional<Batch> batch = still[_batchesKept] ? still[_batchesKept]->Trimmed(reaches) : std::nullopt;
      if (!batch) continue;
      if (!own) batch->key.scissor = area;
      // One that waits for the driver to compile it is drawn in a later frame.
      if (!drawer.Draw(*batch, view, target)) return;
      drawn += TrianglesOf(&*batch);
    }
  }
}

void StillLayer::KeepSeen(std::span<const Batch* const> inPicture, const Rect& seen) {
  const Rect area = Rect::FromCorners(glm::floor(seen.Min()), glm::ceil(seen.Max()));
  std::vector<Pending> first;
  std::vector<Pending> later;
  for (const Pending& part : _pending) {
    // The view's own part of a picture just started is drawn as a whole, with the view itself.
    const Rect inSight = part.own ? Rect{} : part.area.Intersection(area);
    if (inSight.IsEmpty()) {
      later.push_back(part);
      continue;
    }
    first.push_back({inSight});
    for (const Rect& rest : Outside(part.area, inSight)) later.push_back({rest});
  }
  if (first.empty()) return;
  // A part begun in an earlier frame is cleared and drawn again whole.
  _batchesKept = 0;
  const int parts = int(first.size());
  _pending = std::move(first);
  _pending.insert(_pending.end(), later.begin(), later.end());
  KeepParts(inPicture, parts, std::numeric_limits<size_t>::max());
}

void StillLayer::DrawLacking(std::span<const Batch* const> inPicture, const View& view,
                             const Surface& surface, Vec2Int shift) {
  const Vec2 corner = ViewArea(shift).Min();
  std::vector<Rect> lacking;
  for (const Rect& area : Lacking(shift))
    lacking.push_back({area.x - corner.x, area.y - corner.y, area.width, area.height});
  DrawOver(inPicture, view, surface, lacking);
}

// Each part is drawn with the view itself, as a frame that draws everything would, to the instances that
// reach it.
void StillLayer::DrawOver(std::span<const Batch* const> inPicture, const View& view, const Surface& surface,
                          const std::vector<Rect>& areas) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  for (const Rect& area : areas) {
    // The copy left there what the picture held before, or nothing of this scene.
    ClearWithDepth({surface.texture, Moved(area, Vec2Int(surface.area.x, surface.area.y))}, _kept.clear);
    surface.Bind();
    const auto reaches = [&](size_t, Vec4 sphere) {
      return view.SphereArea(Vec3(sphere), sphere.w).Overlaps(area);
    };
    for (const Batch* batch : inPicture) {
      std::optional<Batch> part = batch ? batch->Trimmed(reaches) : std::nullopt;
      if (!part) continue;
      part->key.scissor = area;
      drawer.Draw(*part, view, surface);
    }
  }
}

// Only where the picture reaches: beyond its edges it has nothing to copy.
bool StillLayer::CopyBack(const Surface& surface, const View& view, Vec2Int shift) {
  const Vec2Int origin = Vec2Int(surface.area.x, surface.area.y) - _margin - shift;
  const Rect reached = surface.area.Intersection(
      {float(origin.x), float(origin.y), float(_picture.Width()), float(_picture.Height())});
  const Surface within{surface.texture, reached};
  within.Bind();
  const bool copied = DrawWithDepth(within, _picture, origin, DepthOffsetIn(view));
  // A software driver fills in pixels only once it is handed the draws: its threads copy the picture while
  // this one makes the draws over it, which took as long again as the copy before it began.
  glFlush();
  surface.Bind();
  if (copied) return true;
  _refused = true;
  LetGo();
  return false;
}

bool StillLayer::CopyBackZoomed(const Surface& surface, const View& view, const Zoom& zoom) {
  surface.Bind();
  const Vec2 corner(surface.area.x, surface.area.y);
  const bool copied = Global<DepthCopy>().Draw(surface, _picture, zoom.offset - corner * zoom.scale,
                                               zoom.scale, DepthOffsetIn(view));
  glFlush();
  if (copied) return true;
  _refused = true;
  LetGo();
  return false;
}

// Only an orthographic view moves: a perspective one's depth has no meaning at its own position.
float StillLayer::DepthOffsetIn(const View& view) const {
  return view.orthographic ? DepthIn(view, _anchor.position) - DepthIn(_anchor, _anchor.position) : 0;
}

}  // namespace render
