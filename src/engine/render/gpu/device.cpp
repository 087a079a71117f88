/*
 * Makes GL objects on first use, takes textures and meshes to the GPU, and points drawing at a
 * texture, the window or a picture kept in its place. `TextureData::Bind` leads from a paint, run
 * at once or by the baker, through `Prepared` to `Upload`, while `Surface::Bind` picks the frame
 * buffer and sets viewport and scissor. The upload budget, the sampled window and the redirect are
 * shared through `Global`, so the calls depend on each other's order. `StartUploads` comes before
 * a frame's binds and `FinishUploads` after them; `StartWindow` comes before the window's surfaces
 * are bound and `ResolveWindow` once they are drawn.
 */
#include "engine/render/gpu/device.h"

#include <GLES3/gl3.h>

#include <SDL_video.h>
#include <memory>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/gpu/shader_source.h"

namespace render {
namespace {

// OpenGL ES 3.0 guarantees at least 16 vertex attributes, so locations 0 to 15 exist on every
// driver.
constexpr int kAttributeCount = 16;

}  // namespace

bool HasContext() { return SDL_GL_GetCurrentContext() != nullptr; }

GlObject::~GlObject() {
  // Without a current context a GL call has nothing to act on, so the name is merely dropped.
  if (_name == 0 || !HasContext()) return;
  switch (_kind) {
    case Kind::Texture: glDeleteTextures(1, &_name); break;
    case Kind::Buffer: glDeleteBuffers(1, &_name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case Kind::Program: glDeleteProgram(_name); break;
  }
}

// The name changes from 0 on the first call, so a caller that must set up a new object tests it
// with `operator bool` before it calls this.
uint32_t GlObject::Name() {
  if (_name != 0) return _name;
  switch (_kind) {
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
  }
  return _name;
}

namespace {

// Each upload is a copy of its own: past this many texels in a frame, painted pictures wait for the next.
constexpr int64_t kUploadTexelsPerFrame = int64_t{1} << 20;

// One texture of nothing at all, for those whose pixels are still being painted.
struct ClearTexture {
  GlObject texture{GlObject::Kind::Texture};
  int64_t uploadedTexels = 0;  // Of painted pictures, in this frame.
  bool uploadedInLastFrame = false;
};

void BindClear() {
  ClearTexture& clear = Global<ClearTexture>();
  // Read before `Name()`, which would make it true on the first call as well and leave the texture
  // without its texel.
  const bool made = bool(clear.texture);
  glBindTexture(GL_TEXTURE_2D, clear.texture.Name());
  if (made) return;
  const uint32_t nothing = 0;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &nothing);
  SetClearSampling();
}

}  // namespace

// The default minifying filter reads mipmaps. A texture with a single level would then be
// incomplete and sample as opaque black instead of clear.
void SetClearSampling() { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST); }

void SetSampling(bool mipmaps, bool repeat) {
  // Blending between two mipmaps would double the cost of a read on a software driver.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  for (GLenum direction : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D, direction, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
}

void StartUploads() { Global<ClearTexture>().uploadedTexels = 0; }

void FinishUploads() {
  ClearTexture& clear = Global<ClearTexture>();
  // Kept apart from the running count, so that the answer outlives the reset in `StartUploads` and
  // holds until the next frame is finished.
  clear.uploadedInLastFrame = clear.uploadedTexels > 0;
}

bool UploadedPaintedPictures() { return Global<ClearTexture>().uploadedInLastFrame; }

namespace {

// The window's picture while a frame is drawn with several samples a pixel.
struct SampledWindow {
  struct Buffers {
    GlObject framebuffer{GlObject::Kind::Framebuffer};
    GlObject color{GlObject::Kind::Renderbuffer};
    GlObject depthStencil{GlObject::Kind::Renderbuffer};
    // The window's own format may differ from the samples', which a resolve cannot convert: the samples
    // are averaged into a buffer of their format first, and that is copied to the window.
    GlObject resolvedFramebuffer{GlObject::Kind::Framebuffer};
    GlObject resolved{GlObject::Kind::Renderbuffer};
    Vec2Int size{0};
    int samples = 0;
  };
  // Kept from frame to frame, and made anew when the window's size or the sample count changes.
  std::unique_ptr<Buffers> buffers;
  bool drawing = false;
  bool refused = false;  // The driver could not make them: frames go straight to the window.
};

// Returns null if either frame buffer is incomplete; the objects made so far are then deleted with
// `buffers`. Leaves the window's own frame buffer bound.
std::unique_ptr<SampledWindow::Buffers> MakeSampledBuffers(Vec2Int size, int samples) {
  auto buffers = std::make_unique<SampledWindow::Buffers>();
  buffers->size = size;
  buffers->samples = samples;
  glBindRenderbuffer(GL_RENDERBUFFER, buffers->color.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers->depthStencil.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, buffers->framebuffer.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers->color.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            buffers->depthStencil.Name());
  // The check looks at the frame buffer bound now, so it has to come before the second one is
  // bound.
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindRenderbuffer(GL_RENDERBUFFER, buffers->resolved.Name());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, buffers->resolvedFramebuffer.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers->resolved.Name());
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete ? std::move(buffers) : nullptr;
}

}  // namespace

void StartWindow(int samples) {
  SampledWindow& window = Global<SampledWindow>();
  window.drawing = false;
  if (samples <= 0 || window.refused) return;
  int most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Asking for 8 samples where the driver has at most 4 gives 4. The size and sample comparison
  // below uses this lowered count, or the buffers would be rebuilt in every frame.
  samples = std::min(samples, most);
  if (samples <= 1) return;
  const Vec2Int size = display::WindowPixels();
  if (!window.buffers || window.buffers->size != size || window.buffers->samples != samples) {
    window.buffers = MakeSampledBuffers(size, samples);
    if (!window.buffers) {
      // Later frames return early on this, so that a driver that failed once is not asked, nor the
      // warning logged, in each frame.
      window.refused = true;
      logging::Warning("The driver has no frame buffer of {} samples a pixel; edges are left to the shaders",
                       samples);
      return;
    }
  }
  window.drawing = true;
}

void ResolveWindow() {
  SampledWindow& window = Global<SampledWindow>();
  if (!window.drawing) return;
  // From here on, binding the window means the back buffer again, and `WindowSamples` gives 0.
  window.drawing = false;
  const Vec2Int size = window.buffers->size;
  // A blit honours the scissor, which the last surface left on.
  glDisable(GL_SCISSOR_TEST);
  const auto copy = [size](GlObject& from, uint32_t to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  };
  // The first copy averages the samples, which needs equal formats and rectangles on both sides.
  // The second has one sample a pixel and may convert to the window's format.
  copy(window.buffers->framebuffer, window.buffers->resolvedFramebuffer.Name());
  copy(window.buffers->resolvedFramebuffer, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int WindowSamples() {
  const SampledWindow& window = Global<SampledWindow>();
  // The count in use, which may be lower than the one given to `StartWindow`.
  return window.drawing ? window.buffers->samples : 0;
}

void TextureData::Bind(int unit) {
  drawnFrom = true;
  glActiveTexture(GL_TEXTURE0 + unit);
  // The usual path: once the texture has a name, its paint and its baked pixels are not looked at
  // again.
  if (texture) return glBindTexture(GL_TEXTURE_2D, texture.Name());
  std::vector<Bitmap> levels;
  if (!paint) {
    // A target's pixels are left to the driver, which gives fresh memory without copying any.
    levels.emplace_back();
  } else if (!options.paintsAnywhere) {
    // Paints here and now, so the caller waits for it; the baker is for paints whose options let
    // them run anywhere.
    levels = Prepared(paint, width, height, options.mipmaps);
  } else if (!TakeBaked(levels)) {
    // The texture stays without a name, so the next `Bind` comes this way again and asks the baker
    // once more.
    return BindClear();
  }
  Global<KeptFrame>().Changing(*this);
  glBindTexture(GL_TEXTURE_2D, texture.Name());
  Upload(levels);
}

// The picture and, for mipmaps, each half of it down to a pixel. The driver's own mipmaps are drawn by code
// that a software driver builds anew in every run, which cost the first frame to need them 60 to 150 ms.
std::vector<Bitmap> TextureData::Prepared(const std::function<Bitmap()>& paint, int width, int height,
                                          bool mipmaps) {
  std::vector<Bitmap> levels{paint().Resized(width, height)};
  // Before the halving below, so that the colour of transparent pixels does not bleed into the
  // smaller levels.
  levels[0].Premultiply();
  // GL takes the bottom row first.
  levels[0].FlipVertically();
  // An 8 by 3 picture is followed by 4 by 1, 2 by 1 and 1 by 1. These are the sizes GL expects of
  // a full chain: halves rounded down, but never below 1.
  while (mipmaps && (levels.back().width > 1 || levels.back().height > 1)) {
    const Bitmap& last = levels.back();
    Bitmap half = last.Resized(std::max(1, last.width / 2), std::max(1, last.height / 2));
    levels.push_back(std::move(half));
  }
  return levels;
}

// Hands the paint to the baker on first use; takes its pixels once they are there and the frame has room.
bool TextureData::TakeBaked(std::vector<Bitmap>& levels) {
  if (!baking) {
    // The paint, size and options are captured as copies, so the job does not reach into this
    // object while it runs.
    baking = Global<Baker>().Bake<std::vector<Bitmap>>(
        [paint = paint, width = width, height = height, mipmaps = options.mipmaps] {
          return Prepared(paint, width, height, mipmaps);
        });
  }
  if (!baking.Ready()) return false;
  int64_t& uploaded = Global<ClearTexture>().uploadedTexels;
  // The first picture of a frame passes whatever its size, or one above the limit would wait for
  // ever. Four of 512 by 512 add up to exactly 1,048,576 texels and fit; a fifth waits for a later
  // frame. Smaller mipmap levels are not counted.
  if (uploaded > 0 && uploaded + int64_t{width} * height > kUploadTexelsPerFrame) return false;
  uploaded += int64_t{width} * height;
  levels = baking.Take();
  // `Upload` reads `width` by `height` pixels from the first level, so a result that is missing or
  // of another size is replaced by a bitmap of the right one.
  if (levels.empty() || levels[0].width != width || levels[0].height != height)
    levels = Prepared([this] { return Bitmap(width, height); }, width, height, options.mipmaps);
  return true;
}

void TextureData::Upload(const std::vector<Bitmap>& levels) {
  ++version;
  for (size_t level = 0; level < levels.size(); ++level) {
    const Bitmap& pixels = levels[level];
    // The first level takes the texture's own size, because a target's bitmap is empty: it gets
    // memory of that size and a null pointer for its pixels.
    glTexImage2D(GL_TEXTURE_2D, int(level), GL_RGBA8, level == 0 ? width : pixels.width,
                 level == 0 ? height : pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.Empty() ? nullptr : pixels.pixels.data());
  }
  // GL keeps these settings in the texture object, so later binds need not repeat them.
  SetSampling(options.mipmaps, options.repeat);
}

void TextureData::BindAsTarget() {
  Global<KeptFrame>().Changing(*this);
  // Counted on each bind as a target, whether or not a draw follows, since draws are not seen
  // here.
  ++version;
  // Read before `Name()`, as the attachments below are set once and stay with the frame buffer.
  const bool complete = bool(framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
  if (complete) return;
  Bind(0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
  // Depth is a texture rather than a renderbuffer so that `BindDepth` can hand it to a shader.
  glBindTexture(GL_TEXTURE_2D, depthStencil.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
               GL_UNSIGNED_INT_24_8, nullptr);
  // It has one level, and GL ES does not filter plain depth reads: with other filters the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthStencil.Name(), 0);
  // A new target starts clear, as the pixels of its texture were never given.
  glDisable(GL_SCISSOR_TEST);
  // A clear obeys the colour and depth masks, which an earlier draw may have left closed.
  glColorMask(true, true, true, true);
  glDepthMask(true);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void TextureData::BindDepth(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, depthStencil.Name());
}

void TextureData::Write(int x, int y, const Bitmap& prepared) {
  Global<KeptFrame>().Changing(*this);
  ++version;
  // `Bind` marks the texture as drawn from, but binding it for a write is no draw, so the mark is
  // put back.
  const bool wasDrawnFrom = drawnFrom;
  Bind(0);
  drawnFrom = wasDrawnFrom;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, prepared.width, prepared.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  prepared.pixels.data());
}

void MeshData::Upload() {
  // The vertex buffer's name stands for both buffers: once it exists, later changes to `vertices`
  // or `indices` do not reach the GPU.
  if (vertexBuffer) return;
  // Through a target that no vertex array keeps, so that the bound one stays as it is.
  glBindBuffer(GL_COPY_WRITE_BUFFER, vertexBuffer.Name());
  glBufferData(GL_COPY_WRITE_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, indexBuffer.Name());
  glBufferData(GL_COPY_WRITE_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void MeshData::Bind(GlObject& instances, int vectors) {
  Upload();
  // Built in place in the map, since a `GlObject` can be neither copied nor moved.
  GlObject& vertexArray = vertexArrays.try_emplace(vectors, GlObject::Kind::VertexArray).first->second;
  const bool pointed = bool(vertexArray);
  glBindVertexArray(vertexArray.Name());
  // The vertex array remembers the buffers it was pointed at. `instances` therefore counts on the
  // first call for each number of vectors, and later calls have to pass the same buffer.
  if (pointed) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Name());
  // The array buffer binding is not part of the vertex array; each attribute takes the buffer
  // bound when it is pointed. So the mesh's buffer is bound for its attributes, then the
  // instances' for theirs.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
  PointAtMeshVertices();
  glBindBuffer(GL_ARRAY_BUFFER, instances.Name());
  PointAtInstances(vectors);
}

// With 5 vectors an instance takes 80 bytes, and its attributes start at bytes 0, 16, 32, 48 and
// 64. The locations left over are switched off, in case a wider layout had them on.
void PointAtInstances(int vectors) {
  for (int location = ShaderSource::kFirstInstanceAttribute; location < kAttributeCount; ++location) {
    const int index = location - ShaderSource::kFirstInstanceAttribute;
    if (index < vectors) {
      SetFloatAttribute(location, 4, vectors * sizeof(Vec4), index * sizeof(Vec4));
      // Moves on once an instance rather than once a vertex.
      glVertexAttribDivisor(location, 1);
    } else {
      glDisableVertexAttribArray(location);
    }
  }
}

void PointAtMeshVertices() {
  SetFloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  SetFloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  SetFloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  SetFloatAttribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
}

Surface Surface::Of(const Texture& texture) {
  return {texture, Rect{0, 0, float(texture.Width()), float(texture.Height())}};
}

Surface Surface::Screen() { return {Texture(), display::Viewport()}; }

Surface Surface::WholeWindow() { return {Texture(), Rect::FromCorners(Vec2(0), display::WindowPixels())}; }

WindowRedirect& RedirectedWindow() { return Global<WindowRedirect>(); }

void Scissor(const Surface& surface, const Rect& pixels) {
  const std::optional<Rect>& clip = RedirectedWindow().clip;
  const Rect area = !surface.texture && clip ? pixels.Intersection(*clip) : pixels;
  // An empty intersection might have a negative size, which GL refuses, leaving the old scissor in
  // force. A size of zero lets nothing through.
  if (area.IsEmpty()) return glScissor(0, 0, 0, 0);
  glScissor(area.x, area.y, area.width, area.height);
}

// A texture comes first, then the kept frame's picture, then the sampled buffers, and last the
// back buffer.
void Surface::Bind() const {
  if (texture) {
    texture.Data().BindAsTarget();
  } else if (const uint32_t kept = RedirectedWindow().framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, kept);
  } else {
    const SampledWindow& window = Global<SampledWindow>();
    glBindFramebuffer(GL_FRAMEBUFFER, window.drawing ? window.buffers->framebuffer.Name() : 0);
  }
  glViewport(area.x, area.y, area.width, area.height);
  Scissor(*this, area);
  // Switched on at each bind, as `ResolveWindow` and the first `BindAsTarget` switch it off.
  glEnable(GL_SCISSOR_TEST);
}

void Surface::Clear(Color color, bool depth) const {
  // The kept frame records the window's clears in this state instead of having them drawn now.
  if (!texture && Global<KeptFrame>().TakesDown()) return Global<KeptFrame>().AddClear(*this, color, depth);
  Bind();
  glColorMask(true, true, true, true);
  // Colours are premultiplied: red 1 at alpha 0.5 is cleared to red 0.5. The scissor set by `Bind`
  // keeps the clear within the area.
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  if (depth) {
    glDepthMask(true);
    glStencilMask(0xFF);
  }
  glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

Bitmap Surface::Read() const {
  Bind();
  Bitmap bitmap(area.width, area.height);
  glReadPixels(area.x, area.y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  bitmap.FlipVertically();
  return bitmap;
}

void SetFloatAttribute(int location, int floats, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  // With a buffer bound, GL reads this pointer as an offset in bytes into it.
  glVertexAttribPointer(location, floats, GL_FLOAT, false, stride, reinterpret_cast<const void*>(offset));
}

void SetColorAttribute(int location, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  // Normalized, so the shader sees bytes as 0 to 1: 255 arrives as 1.
  glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, true, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace render
