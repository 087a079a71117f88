#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/gpu/baker.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace render {

bool HasContext();
// A new frame may take so many painted pictures to the GPU.
void StartUploads();
// At the end of a frame's drawing.
void FinishUploads();
// Whether the last frame drawn took painted pictures to the GPU, which the next draws for the first time.
bool UploadedPaintedPictures();

// From here to `ResolveWindow`, the window is drawn into a frame buffer of that many samples a pixel, or
// straight into the back buffer for 0 or where the driver has no such buffer.
void StartWindow(int samples);
// Writes the samples' average to the back buffer.
void ResolveWindow();
// Of the frame being drawn; 0 outside one.
int WindowSamples();

// Owns the name of a GL object; 0 until the object is made.
class GlObject {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

  explicit GlObject(Kind kind) : _kind(kind) {}
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  ~GlObject();

  explicit operator bool() const { return _name != 0; }
  // Makes the object on first use.
  uint32_t Name();

 private:
  Kind _kind;
  uint32_t _name = 0;
};

// What a `Texture` points at.
struct TextureData {
  // Binds it to a texture unit, uploading it first if need be. One whose paint runs elsewhere binds as
  // clear until its pixels are there.
  void Bind(int unit);
  // Makes it the frame buffer, with depth and stencil.
  void BindAsTarget();
  // Binds the depth that it holds as a target to a texture unit, to be read as a texture.
  void BindDepth(int unit);
  // Replaces a part with pixels that are already premultiplied and bottom row first.
  void Write(int x, int y, const Bitmap& prepared);

  int width = 0;
  int height = 0;
  // Counts the times that its pixels may have changed: drawn into, uploaded or written.
  uint64_t version = 0;
  Texture::Options options;
  // Whether it has been bound to be drawn from, after which a write waits for those draws.
  bool drawnFrom = false;
  std::function<Bitmap()> paint;      // Null for a target.
  Baked<std::vector<Bitmap>> baking;  // Its levels, premultiplied and bottom row first.
  GlObject texture{GlObject::Kind::Texture};
  GlObject depthStencil{GlObject::Kind::Texture};
  GlObject framebuffer{GlObject::Kind::Framebuffer};

 private:
  static std::vector<Bitmap> Prepared(const std::function<Bitmap()>& paint, int width, int height,
                                      bool mipmaps);
  bool TakeBaked(std::vector<Bitmap>& levels);
  void Upload(const std::vector<Bitmap>& levels);
};

// What a `Mesh` points at.
struct MeshData {
  // Takes its vertices and indices to the GPU, once.
  void Upload();
  // Binds its vertex array for instances of that many vectors each in the `instances` buffer, uploading it
  // first if need be.
  void Bind(GlObject& instances, int vectors);

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;
  float radius = 0;  // About the centre of the bounds.
  GlObject vertexBuffer{GlObject::Kind::Buffer};
  GlObject indexBuffer{GlObject::Kind::Buffer};
  // One for each layout of instances, pointed once: a driver may lay out the vertex buffers of an array that
  // is pointed anew again and again otherwise than the first times (Mesa does from its fifth change), and
  // then builds its vertex shaders anew for that layout, however often it drew them before.
  std::map<int, GlObject> vertexArrays;
};

// A rectangle of pixels to draw in.
struct Surface {
  static Surface Of(const Texture& texture);
  // The part of the window that the game fills, and all of it.
  static Surface Screen();
  static Surface WholeWindow();

  void Bind() const;
  // A picture with several samples a pixel cannot be copied into.
  bool Multisampled() const { return !texture && WindowSamples() > 0; }
  // Its colour, and with `depth` its depth and stencil as well.
  void Clear(Color color, bool depth = false) const;
  // As the GPU keeps them, but with the top row first.
  Bitmap Read() const;

  Texture texture;  // Null is the window.
  Rect area;
};

// Where the window's draws go while the kept frame draws (see `KeptFrame`): into its picture, and within its
// clip; 0 and none otherwise.
struct WindowRedirect {
  uint32_t framebuffer = 0;
  std::optional<Rect> clip;
};
WindowRedirect& RedirectedWindow();
// Sets the scissor to those pixels of the bound surface, counted as its own area is, within the window's
// clip if it is the window.
void Scissor(const Surface& surface, const Rect& pixels);

// Points a vertex attribute at floats, or at four bytes of colour, in the bound buffer.
void SetFloatAttribute(int location, int floats, size_t stride, size_t offset);
void SetColorAttribute(int location, size_t stride, size_t offset);
// As a mesh's vertices lay them out, and its instances of that many vectors each.
void PointAtMeshVertices();
void PointAtInstances(int vectors);
// Of the bound texture: as a texture of those options samples, and as the clear stand-in for a picture
// that is still being painted.
void SetSampling(bool mipmaps, bool repeat);
void SetClearSampling();

}  // namespace render
