#include "engine/render/gpu/still_layer.h"

#include <GLES3/gl3.h>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/program.h"

namespace render {
namespace {

const float* PropertyOf(const Batch& batch, size_t instance, ShaderId id) {
  const ShaderSource& shader = batch.program->Source();
  const auto property = std::ranges::find(shader.properties, id, &ShaderSource::Value::id);
  if (property == shader.properties.end()) return nullptr;
  const size_t vectors = ShaderSource::kMatrixRows + shader.propertySlots;
  const Vec4& slot = batch.instances[instance * vectors + ShaderSource::kMatrixRows + property->offset / 4];
  return &slot[property->offset % 4];
}

// Whether nothing of it moves with time: a shader that reads the time stands still only while the
// properties that it names are all zero.
bool StandsStill(const Batch& batch) {
  const ShaderSource& shader = batch.program->Source();
  if (!shader.movesWithTime) return true;
  if (shader.stillWhileZero.empty()) return false;
  const size_t count = batch.instances.size() / (ShaderSource::kMatrixRows + shader.propertySlots);
  for (size_t instance = 0; instance < count; ++instance) {
    for (const ShaderId gate : shader.stillWhileZero) {
      const float* value = PropertyOf(batch, instance, gate);
      if (!value || *value != 0) return false;
    }
  }
  return true;
}

// A copy costs about one layer of pixels, as much as a software driver spends on some thousands of
// triangles: fewer are drawn again.
constexpr size_t kFewestTrianglesToKeep = 4000;
// Under a cover, a frame draws about this many into the picture: a town takes a few frames.
constexpr size_t kTrianglesKeptPerHiddenFrame = 2000;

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
class DepthCopy {
 public:
  // False, with a warning once, if the driver cannot build it.
  // Into the bound surface, whose pixel at `origin` takes the picture's first; every depth but the clear one
  // moves by `depthOffset`.
  bool Draw(const Texture& picture, Vec2Int origin, float depthOffset) {
    if (!_built && !Build()) return false;
    glUseProgram(_program.Name());
    glUniform2i(_origin, origin.x, origin.y);
    glUniform1f(_depthOffset, depthOffset);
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
    return true;
  }

 private:
  // One triangle over the surface; every pixel takes the colour and the depth of its place in the picture.
  static constexpr const char* kVertex = R"(#version 300 es
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})";
  static constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D u_color;
uniform highp sampler2D u_depth;
uniform ivec2 u_origin;
uniform float u_depthOffset;
out vec4 o_color;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy) - u_origin;
  o_color = texelFetch(u_color, texel, 0);
  float depth = texelFetch(u_depth, texel, 0).r;
  gl_FragDepth = depth < 1.0 ? depth + u_depthOffset : 1.0;
})";

  bool Build() {
    if (_failed) return false;
    try {
      BuildProgram(_program, kVertex, kFragment);
    } catch (const std::runtime_error& error) {
      _failed = true;
      logging::Warning("The driver cannot copy a picture with its depth ({}); every mesh is drawn each frame",
                       error.what());
      return false;
    }
    glUseProgram(_program.Name());
    glUniform1i(glGetUniformLocation(_program.Name(), "u_color"), 0);
    glUniform1i(glGetUniformLocation(_program.Name(), "u_depth"), 1);
    _origin = glGetUniformLocation(_program.Name(), "u_origin");
    _depthOffset = glGetUniformLocation(_program.Name(), "u_depthOffset");
    _built = true;
    return true;
  }

  GlObject _program{GlObject::Kind::Program};
  GlObject _vertexArray{GlObject::Kind::VertexArray};
  int _origin = -1;
  int _depthOffset = -1;
  bool _built = false;
  bool _failed = false;
};

bool DrawWithDepth(const Texture& picture, Vec2Int origin = Vec2Int(0), float depthOffset = 0) {
  return Global<DepthCopy>().Draw(picture, origin, depthOffset);
}

// The whole pixels of `within` that a sphere may cover.
Rect AreaIn(const View& view, Vec4 sphere, const Rect& within) {
  const Rect area = view.SphereArea(Vec3(sphere), sphere.w).Intersection(within);
  return Rect::FromCorners(glm::floor(area.Min()), glm::ceil(area.Max()));
}

// The depth that `view` gives a point, as the depth buffer holds it.
float DepthIn(const View& view, Vec3 point) {
  const Vec4 clip = view.viewProjection * Vec4(point, 1);
  return clip.z / clip.w * 0.5f + 0.5f;
}

// Pictures made before the first frame, of the window's size, or let go by a camera that has gone: the driver
// takes 5 to 12 ms to make and clear one of the window's size, and 3 to 11 ms more for one with a panning
// camera's margin, as the town's, which every level entry and every visit of the town would pay otherwise.
// One of each size is enough: the town's and a level's.
struct SparePictures {
  static constexpr size_t kMost = 2;
  std::deque<Texture> pictures;
};

void ClearWithDepth(const Surface& surface, Color color) {
  surface.Clear(color);
  glDepthMask(true);
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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
  std::erase_if(spares, [&](const Texture& spare) {
    return spare.Width() == picture.Width() && spare.Height() == picture.Height();
  });
  spares.push_back(std::move(picture));
  if (spares.size() > SparePictures::kMost) spares.pop_front();
}

}  // namespace

void StillLayer::PrepareDriver() {
  // The driver builds new code for a picture of a size that is not a power of two, as a window's is.
  const Texture picture = Texture::Target(3, 3);
  Surface::Of(picture).Clear(Color::Clear());
  const Surface corner{Texture(), Rect{0, 0, 3, 3}};
  corner.Bind();
  DrawWithDepth(picture);
  // For a camera that fills the window, and for one that pans over it, as the town's. The driver builds code
  // for the first clear of a part of a picture too, for 8 to 10 ms, which the town's first visit would pay.
  const Vec2Int window = display::WindowPixels();
  for (const float reach : {0.f, Camera::kPanReach}) {
    const Vec2Int size = window + 2 * MarginAround(window, reach);
    Texture spare = Texture::Target(size.x, size.y);
    ClearWithDepth(Surface::Of(spare), Color::Clear());
    ClearWithDepth({spare, Rect{1, 1, 2, 2}}, Color::Clear());
    KeepSpare(std::move(spare));
  }
  glFinish();
}

void StillLayer::LetGo() {
  KeepSpare(std::exchange(_picture, {}));
  _kept = {};
  _inPicture.clear();
  _partsWhole = 0;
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

bool StillLayer::Reaches(Vec2Int shift) const {
  if (shift == Vec2Int(0)) return _partsWhole >= 1;
  return _partsWhole == PartCount() && glm::all(glm::lessThanEqual(glm::abs(shift), _margin));
}

int StillLayer::PartCount() const { return _margin == Vec2Int(0) ? 1 : 5; }

Rect StillLayer::PartArea(int part) const {
  const Vec2 margin(_margin);
  const Vec2 size = _anchor.size;
  const float width = size.x + 2 * margin.x;
  switch (part) {
    case 0: return {margin.x, margin.y, size.x, size.y};
    case 1: return {0, 0, width, margin.y};
    case 2: return {0, margin.y + size.y, width, margin.y};
    case 3: return {0, margin.y, margin.x, size.y};
    default: return {margin.x + size.x, margin.y, margin.x, size.y};
  }
}

std::optional<View> StillLayer::CullingView(const View& view) const {
  const Vec2Int margin = MarginOf(view);
  if (margin == Vec2Int(0)) return std::nullopt;
  const std::optional<Vec2Int> shift = ShiftOf(view);
  if (shift && glm::all(glm::lessThanEqual(glm::abs(*shift), margin))) return _anchor.Widened(margin);
  return view.Widened(margin);
}

std::vector<const Batch*> StillLayer::Draw(std::span<const Batch* const> opaque, const View& view,
                                           const Surface& surface, Color clear) {
  Parted parted = Part(opaque, view, clear);
  // Only what stays as it is for two frames is worth keeping: the view or the global values may change at
  // every frame. A view that has just moved waits for a rest: a finger dragging the map stops for a frame
  // between two moves, and keeping the picture there would cost more than the frames of the drag.
  const bool steady = parted.scene == _lastScene && _framesViewStood >= kFramesOfRestBeforeKeeping;
  _lastScene = parted.scene;
  if (!Copyable(parted)) {
    LetGo();
    return {opaque.begin(), opaque.end()};
  }
  std::optional<Vec2Int> shift = ShiftOf(view);
  const bool seenAlike = shift && Reaches(*shift) && parted.scene.axes == _kept.axes &&
                         parted.scene.projection == _kept.projection && parted.scene.clear == _kept.clear &&
                         parted.scene.globals == _kept.globals;
  std::optional<Matched> matched;
  if (seenAlike) matched = Match(opaque, parted);
  bool kept = matched && (matched->gone.empty() || Mend(*matched));
  if (kept && steady) {
    // At a rest, a picture that the next move would soon run off is kept anew, and what has come to stand
    // still over it goes into it.
    kept = !glm::any(glm::greaterThan(glm::abs(*shift) * 2, _margin));
    if (kept && !matched->standing.empty()) {
      Add(matched->standing);
      matched = Match(opaque, parted);
    }
  }
  if (!kept) {
    if (!steady) return {opaque.begin(), opaque.end()};
    StartPicture(parted.scene, view, parted.still);
    KeepParts(parted.still, 1, std::numeric_limits<size_t>::max());
    ++Global<BatchDrawer>().stillPicturesMade;
    shift = Vec2Int(0);
  }
  if (!CopyBack(surface, view, *shift)) return {opaque.begin(), opaque.end()};
  if (!kept) return parted.live;
  if (*shift == Vec2Int(0) && _partsWhole < PartCount()) {
    // At rest, the margin fills in some thousands of triangles a frame, for the moves to come.
    KeepParts(matched->inPicture, PartCount(), kTrianglesKeptPerHiddenFrame);
    surface.Bind();
  }
  _liveParts = std::move(matched->liveParts);
  return std::move(matched->live);
}

void StillLayer::Add(std::span<const Batch* const> standing) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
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
            : _inPicture.emplace_back(KeptBatch{batch->key, batch->key.material.Values(), {}, {}});
    into.instances.insert(into.instances.end(), batch->instances.begin(), batch->instances.end());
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
  // Some few buildings, at most.
  constexpr float kMostMended = 1.f / 8;
  constexpr size_t kMostAreas = 32;
  if (_partsWhole < PartCount() || matched.gone.size() > kMostAreas) return false;
  float pixels = 0;
  for (const auto& [kept, at] : matched.gone)
    pixels += _inPicture[kept].areas[at].width * _inPicture[kept].areas[at].height;
  if (pixels > kMostMended * float(_picture.Width() * _picture.Height())) return false;

  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
  const Surface target = Surface::Of(_picture);
  for (const auto& [kept, at] : matched.gone) {
    const Rect area = _inPicture[kept].areas[at];
    if (area.IsEmpty()) continue;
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
  }
  _kept.still.clear();  // No longer a whole scene's picture, which a cover would keep anew.
  return true;
}

void StillLayer::KeepHidden(std::span<const Batch* const> opaque, const View& view, const Surface& surface,
                            Color clear) {
  Parted parted = Part(opaque, view, clear);
  const bool steady = parted.scene == _lastScene && _framesViewStood > 0;
  _lastScene = parted.scene;
  if (!steady || !Copyable(parted)) return;
  const std::optional<Vec2Int> shift = ShiftOf(view);
  const bool started = shift == Vec2Int(0) && parted.scene == _kept;
  if (started && _partsWhole == PartCount()) return;
  // A view's part not yet whole would be made in the first frame in sight, all at once: the cover waits for
  // it. The margin is for moves to come, and may fill in under the frames in sight.
  if (!started || _partsWhole == 0) Global<BatchDrawer>().LeaveOutHidden();
  if (!started) {
    // A new picture costs the driver as much as a layer or two; what goes into it waits for the next frame.
    StartPicture(parted.scene, view, parted.still);
    surface.Bind();
    return;
  }
  BatchDrawer& drawer = Global<BatchDrawer>();
  drawer.keepsHidden = true;
  KeepParts(parted.still, PartCount(), kTrianglesKeptPerHiddenFrame);
  drawer.keepsHidden = false;
  surface.Bind();
}

bool StillLayer::MayKeep(const Batch& batch) {
  const BatchKey& key = batch.key;
  if (key.kind != BatchKey::Kind::Meshes || key.use != BatchKey::Use::World || !batch.program) return false;
  const RenderState& state = key.material.State();
  const bool plain = state.blend == BlendMode::Opaque && state.depthTest && state.depthWrite &&
                     state.colorWrite && state.stencil == StencilMode::Off;
  return plain && StandsStill(batch) && !ReadsPaintingTexture(batch);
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
  _partsWhole = 0;
  _batchesKept = 0;
  _inPicture.clear();
  const View wide = _anchor.Widened(_margin);
  for (const Batch* batch : still) {
    KeptBatch& kept =
        _inPicture.emplace_back(KeptBatch{batch->key, batch->key.material.Values(), batch->instances, {}});
    for (const Vec4& sphere : batch->spheres) kept.areas.push_back(AreaIn(wide, sphere, wide.WholeArea()));
  }
  ClearWithDepth({_picture, PartArea(0)}, scene.clear);
}

// The view's part is drawn with the view itself, the strips of the margin with the view widened, each to
// the instances that reach it; neither draws over the other.
void StillLayer::KeepParts(std::span<const Batch* const> still, int parts, size_t triangles) {
  BatchDrawer& drawer = Global<BatchDrawer>();
  const View wide = _anchor.Widened(_margin);
  size_t drawn = 0;
  for (; _partsWhole < parts && drawn < triangles; ++_partsWhole, _batchesKept = 0) {
    const Rect area = PartArea(_partsWhole);
    const bool own = _partsWhole == 0;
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

bool StillLayer::CopyBack(const Surface& surface, const View& view, Vec2Int shift) {
  surface.Bind();
  const Vec2Int origin = Vec2Int(surface.area.x, surface.area.y) - _margin - shift;
  // Only an orthographic view moves: a perspective one's depth has no meaning at its own position.
  const float depthOffset =
      view.orthographic ? DepthIn(view, _anchor.position) - DepthIn(_anchor, _anchor.position) : 0;
  if (DrawWithDepth(_picture, origin, depthOffset)) return true;
  _refused = true;
  _kept = {};
  _inPicture.clear();
  _partsWhole = 0;
  return false;
}

}  // namespace render
