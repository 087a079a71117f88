#include "engine/render/gpu/still_layer.h"

#include <GLES3/gl3.h>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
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
  bool Draw(const Texture& picture, const Surface& surface) {
    if (!_built && !Build()) return false;
    glUseProgram(_program.Name());
    glUniform2i(_origin, int(surface.area.x), int(surface.area.y));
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
out vec4 o_color;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy) - u_origin;
  o_color = texelFetch(u_color, texel, 0);
  gl_FragDepth = texelFetch(u_depth, texel, 0).r;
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
    _built = true;
    return true;
  }

  GlObject _program{GlObject::Kind::Program};
  GlObject _vertexArray{GlObject::Kind::VertexArray};
  int _origin = -1;
  bool _built = false;
  bool _failed = false;
};

bool DrawWithDepth(const Texture& picture, const Surface& surface) {
  return Global<DepthCopy>().Draw(picture, surface);
}

// A picture of the window's size, made before the first frame: the driver takes 5 to 12 ms to make and clear
// one, which the first frame that keeps a camera's picture would pay otherwise.
struct SparePicture {
  Texture picture;
};

void ClearWithDepth(const Texture& picture, Color color) {
  Surface::Of(picture).Clear(color);
  glDepthMask(true);
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Texture NewPicture(int width, int height) {
  Texture& spare = Global<SparePicture>().picture;
  if (spare && spare.Width() == width && spare.Height() == height) return std::exchange(spare, {});
  return Texture::Target(width, height);
}

}  // namespace

void StillLayer::PrepareDriver() {
  // The driver builds new code for a picture of a size that is not a power of two, as a window's is.
  const Texture picture = Texture::Target(3, 3);
  Surface::Of(picture).Clear(Color::Clear());
  const Surface corner{Texture(), Rect{0, 0, 3, 3}};
  corner.Bind();
  DrawWithDepth(picture, corner);
  const Vec2Int window = display::WindowPixels();
  Global<SparePicture>().picture = Texture::Target(window.x, window.y);
  ClearWithDepth(Global<SparePicture>().picture, Color::Clear());
  glFinish();
}

StillLayer::Parted StillLayer::Part(std::span<const Batch* const> opaque, const View& view, Color clear) {
  Parted parted{.scene = {.viewProjection = view.viewProjection,
                          .camera = {view.position, view.right, view.up, view.forward},
                          .projection = {view.size, view.projectionScale, view.orthographic ? 1 : 0},
                          .clear = clear,
                          .globals = GlobalValues()}};
  std::vector<Snapshot> thisFrame;
  for (const Batch* batch : opaque) {
    if (!MayKeep(*batch)) {
      parted.live.push_back(batch);
      continue;
    }
    Snapshot snapshot = SnapshotOf(*batch);
    const bool stood = std::ranges::find(_lastFrame, snapshot) != _lastFrame.end();
    (stood ? parted.still : parted.live).push_back(batch);
    if (stood) parted.scene.still.push_back(snapshot);
    thisFrame.push_back(std::move(snapshot));
  }
  _lastFrame = std::move(thisFrame);
  const Viewpoint viewpoint{parted.scene.viewProjection, parted.scene.camera, parted.scene.projection};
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

bool StillLayer::Fits(const View& view) const {
  return _picture && _picture.Width() == int(view.size.x) && _picture.Height() == int(view.size.y);
}

std::vector<const Batch*> StillLayer::Draw(std::span<const Batch* const> opaque, const View& view,
                                           const Surface& surface, Color clear) {
  Parted parted = Part(opaque, view, clear);
  _keeping = {};
  if (!Copyable(parted)) {
    _kept = {};
    _picture = {};
    return {opaque.begin(), opaque.end()};
  }
  if (!Fits(view) || !(parted.scene == _kept)) {
    // Only what stays as it is for two frames is worth keeping: the view or the global values may change
    // at every frame. A view that has just moved waits for a rest: a finger dragging the map stops for a
    // frame between two moves, and keeping the picture there would cost more than the frames of the drag.
    const bool steady = parted.scene == _lastScene && _framesViewStood >= kFramesOfRestBeforeKeeping;
    _lastScene = std::move(parted.scene);
    if (!steady) return {opaque.begin(), opaque.end()};
    Keep(_lastScene, parted.still, view);
  }
  if (!CopyBack(surface)) return {opaque.begin(), opaque.end()};
  return parted.live;
}

void StillLayer::KeepHidden(std::span<const Batch* const> opaque, const View& view, const Surface& surface,
                            Color clear) {
  Parted parted = Part(opaque, view, clear);
  const bool steady = parted.scene == _lastScene;
  _lastScene = parted.scene;
  if (!steady || !Copyable(parted) || (Fits(view) && parted.scene == _kept)) return;
  // A picture not yet whole would be made in the first frame in sight, all at once: the cover waits for it.
  Global<BatchDrawer>().LeaveOutHidden();
  if (!Fits(view) || !(parted.scene == _keeping)) {
    // A new picture costs the driver as much as a layer or two; what goes into it waits for the next frame.
    StartPicture(parted.scene, view);
    surface.Bind();
    _kept = {};  // Its picture is gone.
    _keeping = std::move(parted.scene);
    _keptHidden = 0;
    return;
  }
  // The batches are opaque and test their depth, so that drawn over several frames they make the same
  // picture as in one.
  BatchDrawer& drawer = Global<BatchDrawer>();
  const Surface target = Surface::Of(_picture);
  target.Bind();
  drawer.keepsHidden = true;
  for (size_t triangles = 0; _keptHidden < parted.still.size() && triangles < kTrianglesKeptPerHiddenFrame;
       ++_keptHidden) {
    const Batch& batch = *parted.still[_keptHidden];
    // One that waits for the driver to compile it is drawn in a later frame.
    if (!drawer.Draw(batch, view, target)) break;
    triangles += TrianglesOf(&batch);
  }
  drawer.keepsHidden = false;
  surface.Bind();
  if (_keptHidden < parted.still.size()) return;
  _kept = std::move(_keeping);
  _keeping = {};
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

// Clears the picture to the camera's clear colour, and its depth, leaving it bound.
void StillLayer::StartPicture(const Scene& scene, const View& view) {
  if (!Fits(view)) _picture = NewPicture(int(view.size.x), int(view.size.y));
  ClearWithDepth(_picture, scene.clear);
}

// Draws the batches that stood still into the picture, over the camera's clear colour.
void StillLayer::Keep(const Scene& scene, std::span<const Batch* const> batches, const View& view) {
  StartPicture(scene, view);
  const Surface target = Surface::Of(_picture);
  BatchDrawer& drawer = Global<BatchDrawer>();
  for (const Batch* batch : batches) drawer.Draw(*batch, view, target);
  ++drawer.stillPicturesMade;
  _kept = scene;
}

bool StillLayer::CopyBack(const Surface& surface) {
  surface.Bind();
  if (DrawWithDepth(_picture, surface)) return true;
  _refused = true;
  _kept = {};
  return false;
}

}  // namespace render
