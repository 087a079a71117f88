#include "engine/render/gpu/shader_warmup.h"

#include <GLES3/gl3.h>

#include <SDL_thread.h>
#include <SDL_video.h>
#include <chrono>
#include <map>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/gpu/batch.h"
#include "engine/render/gpu/program.h"

namespace render {
namespace {

// Two contexts compile side by side, so that the list is through in half the time, while leaving cores to the
// game's own thread and the driver's.
constexpr int kWorkers = 2;
// A draw that the driver's disk cache serves takes it a few milliseconds, 20 at most on a busy machine; one
// that it compiles, 25 to 200.
constexpr auto kCompiledDraw = std::chrono::milliseconds(30);
// The longest that the game waits for a way that it hurried: the cover that hides it lifts after 2 s in any
// case, and the ways still left out would then all be compiled in one frame in sight. On a busy machine a
// thread takes up to 300 ms for the way that it is drawing and as long again for the hurried one.
constexpr auto kLongestWaitForHurried = std::chrono::milliseconds(600);

enum class Layout { Quads, Boxes, Mesh };

Layout LayoutOf(const std::string& shader) {
  if (shader == "painter/box") return Layout::Boxes;
  return shader.starts_with("painter/") ? Layout::Quads : Layout::Mesh;
}

// Draws ways into a pixel, in the context current on its thread, with the game's vertex layouts, samplers and
// surfaces, so that the driver compiles what the game's own draw of that way would.
class VariantDrawer {
 public:
  explicit VariantDrawer(Vec2Int surfaceSize) : _surfaceSize(surfaceSize) {
    MakeVertices();
    glViewport(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
  }

  void Draw(const ShaderVariant& variant, const ShaderSource& source) {
    GlObject* program = ProgramFor(variant.shader, source);
    if (!program) return;
    BindSurface(variant);
    glUseProgram(program->Name());
    const Mat4 identity(1);
    glUniformMatrix4fv(glGetUniformLocation(program->Name(), "u_viewProjection"), 1, false, &identity[0].x);
    int unit = 0;
    for (const ShaderSource::Value& uniform : source.uniforms) {
      if (uniform.floats == 0)
        glUniform1i(glGetUniformLocation(program->Name(), uniform.name.c_str()), unit++);
    }
    for (size_t i = 0; i < variant.samplers.size(); ++i) BindTexture(int(i), variant.samplers[i]);
    ApplyRenderState(variant.State(), false);
    switch (LayoutOf(variant.shader)) {
      case Layout::Quads: DrawQuad(_quadArray); break;
      case Layout::Boxes: DrawQuad(_boxArray); break;
      case Layout::Mesh: DrawMesh(ShaderSource::kMatrixRows + source.propertySlots); break;
    }
    glFlush();
  }

 private:
  GlObject* ProgramFor(const std::string& shader, const ShaderSource& source) {
    auto found = _programs.find(shader);
    if (found == _programs.end()) {
      found = _programs.emplace(shader, std::make_unique<GlObject>(GlObject::Kind::Program)).first;
      try {
        BuildProgram(*found->second, source.vertex, source.fragment);
      } catch (const std::runtime_error&) {
        // The game's own first draw of it reports the fault.
        found->second.reset();
      }
    }
    return found->second.get();
  }

  void MakeVertices() {
    std::array<QuadVertex, 4> quad;
    std::array<BoxVertex, 4> box;
    for (size_t i = 0; i < quad.size(); ++i) {
      const Vec4 corner(i == 1 || i == 2 ? 1 : -1, i >= 2 ? 1 : -1, 0, 1);
      quad[i].clip = corner;
      box[i].clip = corner;
    }
    const std::array<uint32_t, 6> quadIndices{0, 1, 2, 0, 2, 3};
    glBindVertexArray(_quadArray.Name());
    Fill(GL_ARRAY_BUFFER, _quadVertices, std::as_bytes(std::span(quad)));
    PointAtQuadVertices();
    Fill(GL_ELEMENT_ARRAY_BUFFER, _quadIndices, std::as_bytes(std::span(quadIndices)));
    glBindVertexArray(_boxArray.Name());
    Fill(GL_ARRAY_BUFFER, _boxVertices, std::as_bytes(std::span(box)));
    PointAtBoxVertices();
    Fill(GL_ELEMENT_ARRAY_BUFFER, _quadIndices, std::as_bytes(std::span(quadIndices)));

    _triangle.vertices.resize(3);
    _triangle.vertices[0].position = Vec3(-1, -1, 0);
    _triangle.vertices[1].position = Vec3(3, -1, 0);
    _triangle.vertices[2].position = Vec3(-1, 3, 0);
    _triangle.indices = {0, 1, 2};
    // An instance stands where its mesh does, with every property zero.
    std::vector<Vec4> instance(ShaderSource::kMatrixRows + ShaderSource::kMaxPropertySlots, Vec4(0));
    for (int row = 0; row < ShaderSource::kMatrixRows; ++row) instance[row][row] = 1;
    Fill(GL_ARRAY_BUFFER, _instance, std::as_bytes(std::span(instance)));
  }

  static void Fill(GLenum target, GlObject& buffer, std::span<const std::byte> bytes) {
    glBindBuffer(target, buffer.Name());
    glBufferData(target, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  }

  static void DrawQuad(GlObject& array) {
    glBindVertexArray(array.Name());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  }

  // With the vertex arrays of the game's meshes, one for each layout of instances, as the driver lays out
  // the vertex buffers of an array that is pointed anew otherwise.
  void DrawMesh(int vectors) {
    _triangle.Bind(_instance, vectors);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }

  // The window's own pixel, or one of the formats of a texture that is drawn into, or of a window drawn with
  // several samples a pixel.
  void BindSurface(const ShaderVariant& variant) {
    if (variant.surface == ShaderVariant::Surface::Window) return glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int samples = variant.surface == ShaderVariant::Surface::Texture ? 0 : variant.samples;
    auto found = _targets.find(samples);
    if (found == _targets.end()) {
      found = _targets.emplace(samples, std::make_unique<Target>()).first;
      samples == 0 ? MakeTextureTarget(*found->second, _surfaceSize)
                   : MakeSampledTarget(*found->second, samples, _surfaceSize);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, found->second->framebuffer.Name());
  }

  struct Target {
    GlObject framebuffer{GlObject::Kind::Framebuffer};
    GlObject color{GlObject::Kind::Texture};
    GlObject depthStencil{GlObject::Kind::Texture};
    GlObject colorSamples{GlObject::Kind::Renderbuffer};
    GlObject depthStencilSamples{GlObject::Kind::Renderbuffer};
  };

  // As `TextureData::BindAsTarget` makes one.
  static void MakeTextureTarget(Target& target, Vec2Int size) {
    glBindTexture(GL_TEXTURE_2D, target.color.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, target.depthStencil.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, size.x, size.y, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.Name(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                           target.depthStencil.Name(), 0);
  }

  // As the window's buffers of several samples are made.
  static void MakeSampledTarget(Target& target, int samples, Vec2Int size) {
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorSamples.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencilSamples.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.colorSamples.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthStencilSamples.Name());
  }

  // A texture that samples as the game's of that kind do: its sides, its mipmaps and its filters.
  void BindTexture(int unit, const ShaderVariant::Sampler& sampler) {
    glActiveTexture(GL_TEXTURE0 + unit);
    auto found = _textures.find(sampler);
    if (found != _textures.end()) return glBindTexture(GL_TEXTURE_2D, found->second->Name());
    auto& texture =
        _textures.emplace(sampler, std::make_unique<GlObject>(GlObject::Kind::Texture)).first->second;
    glBindTexture(GL_TEXTURE_2D, texture->Name());
    const uint32_t clear[16] = {};
    if (sampler.painting) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
      return SetClearSampling();
    }
    Vec2Int size(sampler.wideByPowerOfTwo ? 4 : 3, sampler.highByPowerOfTwo ? 4 : 3);
    for (int level = 0;; ++level, size = glm::max(size / 2, Vec2Int(1))) {
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
      if (!sampler.mipmaps || size == Vec2Int(1)) break;
    }
    SetSampling(sampler.mipmaps, sampler.repeat);
  }

  GlObject _quadArray{GlObject::Kind::VertexArray};
  GlObject _boxArray{GlObject::Kind::VertexArray};
  GlObject _quadVertices{GlObject::Kind::Buffer};
  GlObject _boxVertices{GlObject::Kind::Buffer};
  GlObject _quadIndices{GlObject::Kind::Buffer};
  MeshData _triangle;
  GlObject _instance{GlObject::Kind::Buffer};
  std::map<std::string, std::unique_ptr<GlObject>> _programs;
  Vec2Int _surfaceSize;
  std::map<int, std::unique_ptr<Target>> _targets;
  std::map<ShaderVariant::Sampler, std::unique_ptr<GlObject>> _textures;
};

}  // namespace

// Hidden windows of the game window's format, one for each thread: a window's surface is current in one
// thread at a time. Made and destroyed on the main thread, as a window must be.
struct ShaderWarmup::Windows {
  struct Destroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  std::vector<std::unique_ptr<SDL_Window, Destroy>> windows;
};

ShaderWarmup::ShaderWarmup() = default;

ShaderWarmup::~ShaderWarmup() {
  _threads.clear();
  _windows.reset();
}

void ShaderWarmup::Start(const std::vector<ShaderVariant>& variants) {
  if (_windows || !SDL_GL_GetCurrentContext()) return;
  _windows = std::make_unique<Windows>();
  std::map<std::string, std::shared_ptr<const ShaderSource>> sources;
  for (const ShaderVariant& variant : variants) {
    auto found = sources.find(variant.shader);
    if (found == sources.end()) {
      std::shared_ptr<const ShaderSource> source;
      try {
        source = std::make_shared<ShaderSource>(ShaderSource::Load(variant.shader));
      } catch (const std::runtime_error&) {
        // Left to the game's first draw, which reports it.
      }
      found = sources.emplace(variant.shader, source).first;
    }
    if (found->second) _jobs.push_back({variant, found->second});
  }
  if (_jobs.empty()) return;
  // Of the game's window's format, as the GL attributes that made it still stand, and of its size: the driver
  // compiled other code for a window of one pixel, where a depth test was on.
  Vec2Int size(1);
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &size.x, &size.y);
  // The pictures that it draws into are of the window's pixels, as the cameras' kept pictures are: the driver
  // builds other code for a picture of one pixel, and again for a larger one than it has drawn into before.
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &_surfaceSize.x, &_surfaceSize.y);
  _progress = std::make_unique<std::atomic<Progress>[]>(_jobs.size());
  for (size_t i = 0; i < _jobs.size(); ++i) {
    _jobOf.emplace(_jobs[i].variant, i);
    _progress[i] = Progress::Waiting;
  }
  for (int i = 0; i < kWorkers; ++i) {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) break;
    _windows->windows.emplace_back(window);
  }
  _working = int(_windows->windows.size());
  for (const auto& window : _windows->windows) {
    _threads.emplace_back([this, window = window.get()](std::stop_token stop) { Work(stop, window); });
  }
}

void ShaderWarmup::EndIfDone() {
  if (!_windows || IsBusy()) return;
  _threads.clear();
  _windows->windows.clear();
}

void ShaderWarmup::Skip(const ShaderVariant& variant) {
  if (!IsBusy()) return;
  const std::scoped_lock lock(_mutex);
  _skipped.insert(variant);
}

bool ShaderWarmup::Skips(const ShaderVariant& variant) {
  const std::scoped_lock lock(_mutex);
  return _skipped.contains(variant);
}

bool ShaderWarmup::Awaits(const ShaderVariant& variant) const {
  if (!IsBusy()) return false;
  const auto found = _jobOf.find(variant);
  if (found == _jobOf.end()) return false;
  if (!_cacheMissed || _progress[found->second] == Progress::Done) return false;
  const auto hurried = _hurriedSince.find(found->second);
  return hurried == _hurriedSince.end() ||
         std::chrono::steady_clock::now() - hurried->second < kLongestWaitForHurried;
}

bool ShaderWarmup::ShowsCacheEmpty(std::chrono::milliseconds longest) const {
  const auto giveUp = std::chrono::steady_clock::now() + longest;
  while (IsBusy() && _timed == 0 && !_cacheMissed) {
    // A first draw that the cache served would have been through long since.
    if (std::chrono::steady_clock::now() >= giveUp) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return _cacheMissed;
}

bool ShaderWarmup::Drew(const ShaderVariant& variant) const {
  const auto found = _jobOf.find(variant);
  return found != _jobOf.end() && _progress[found->second] == Progress::Done;
}

void ShaderWarmup::Hurry(const ShaderVariant& variant) {
  const auto found = _jobOf.find(variant);
  if (!IsBusy() || found == _jobOf.end() || _progress[found->second] != Progress::Waiting) return;
  _hurriedSince.try_emplace(found->second, std::chrono::steady_clock::now());
  const std::scoped_lock lock(_mutex);
  if (std::ranges::find(_hurried, found->second) == _hurried.end()) _hurried.push_back(found->second);
}

std::optional<size_t> ShaderWarmup::Take() {
  const auto claim = [this](size_t job) {
    Progress waiting = Progress::Waiting;
    return _progress[job].compare_exchange_strong(waiting, Progress::Drawing);
  };
  {
    const std::scoped_lock lock(_mutex);
    while (!_hurried.empty()) {
      const size_t job = _hurried.front();
      _hurried.erase(_hurried.begin());
      if (claim(job)) return job;
    }
  }
  for (size_t job = _next++; job < _jobs.size(); job = _next++) {
    if (claim(job)) return job;
  }
  return std::nullopt;
}

void ShaderWarmup::Work(std::stop_token stop, void* native) {
  SDL_Window* window = static_cast<SDL_Window*>(native);
  // Made on this thread, which it is current in; not shared with the game's, whose objects it never touches.
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    {
      VariantDrawer drawer(_surfaceSize);
      for (std::optional<size_t> job; !stop.stop_requested() && (job = Take());) {
        if (!Skips(_jobs[*job].variant)) {
          const auto start = std::chrono::steady_clock::now();
          drawer.Draw(_jobs[*job].variant, *_jobs[*job].source);
          if (std::chrono::steady_clock::now() - start > kCompiledDraw) _cacheMissed = true;
          ++_timed;
        }
        ++_drawn;
        _progress[*job] = Progress::Done;
      }
      glFinish();
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
  }
  // What the library keeps for this thread, such as its current context, would outlive it.
  SDL_TLSCleanup();
#ifdef __GLIBC__
  // The compiler's working memory, freed by now, stays with this thread's heap unless given back.
  malloc_trim(0);
#endif
  --_working;
}

}  // namespace render
