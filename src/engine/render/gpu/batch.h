#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/shader_variant.h"
#include "engine/render/gpu/view.h"
#include "engine/render/material.h"

namespace render {

class Program;

// Premultiplied; with no alpha it adds to what is behind it.
using PackedColor = std::array<uint8_t, 4>;

// The vertex of assets/shaders/painter/flat.glsl and textured.glsl.
struct QuadVertex {
  Vec4 clip;
  Vec2 uv;
  PackedColor color{};
  Vec3 filter = Vec3(1, 0, 0);  // A factor and an offset for the texel, and how grey to make it.
};

// The vertex of assets/shaders/painter/box.glsl. Lengths are in pixels.
struct BoxVertex {
  Vec4 clip;
  Vec2 point;  // From the box's centre.
  Vec4 shape;  // Half the width, half the height, the radius, the outline.
  Vec3 trim;   // The lip, the gloss, the sharpness of the edge.
  PackedColor face{};
  PackedColor lip{};
  PackedColor outline{};
};

// What draws must have in common to be one draw call.
struct BatchKey {
  enum class Kind { FlatQuads, TexturedQuads, Boxes, Meshes, ClearDepth };
  // How a mesh's material is overruled.
  enum class Use {
    World,
    InCanvas,  // Blended, so that it can fade.
    Graphic,   // As flat as the painter's quads: blended, two-sided, and writing no depth.
  };

  bool operator==(const BatchKey&) const = default;

  Kind kind = Kind::FlatQuads;
  Mesh mesh;
  Material material;
  Texture texture;
  Use use = Use::World;
  bool depthTest = false;
  bool mirrored = false;
  Rect scissor;
  ShaderValues uniforms;  // Those that a renderer overrides.
};

// One draw call.
struct Batch {
  bool Overlaps(const Rect& area) const;
  void Cover(const Rect& area);
  // A copy of a batch of meshes with only the instances that `keeps` takes, given each one's index and
  // sphere, or nothing if none.
  std::optional<Batch> Trimmed(const std::function<bool(size_t instance, Vec4 sphere)>& keeps) const;
  // Whether nothing of it moves with time: a shader that reads the time stands still only while the
  // properties that it names are all zero.
  bool StandsStill() const;

  BatchKey key;
  Program* program = nullptr;
  std::vector<QuadVertex> quads;
  std::vector<BoxVertex> boxes;
  std::vector<Vec4> instances;  // For each: the rows of its matrix, then its properties.
  std::vector<Vec4> spheres;    // For each: the centre and the radius of the sphere around it.
  std::vector<Vec4> sharedProperties;
  float radius = 0;  // Of its first mesh.
  std::vector<Rect> areas;
  Rect extent;
};

// Those of its material, or none.
const ShaderValues& MaterialValues(const BatchKey& key);
// Sets blending, depth, colour writes, culling and stencil as the state says.
void ApplyRenderState(const RenderState& state, bool mirrored);
// Point the vertex attributes at the bound buffer, as the painter's quads and boxes lay them out.
void PointAtQuadVertices();
void PointAtBoxVertices();

// Issues batches to the driver, and counts them.
//
// A driver may compile a shader again for each way that it is drawn (see `ShaderVariant`), on the first draw
// of that way. While what is drawn is hidden under a cover, a frame spends only so long on such first draws,
// and leaves out the batches that would need more of them until a later frame; a hidden batch of a way that
// was drawn before is not drawn at all, but its meshes and textures go to the GPU.
class BatchDrawer {
 public:
  // The surface must be bound. Does nothing for a batch that is left out, and answers false for it. A batch
  // into the window may be taken down by the kept frame, which draws it at the frame's end.
  bool Draw(const Batch& batch, const View& view, const Surface& surface);
  // Draws it into the bound surface now, with those values of its material and global ones.
  void Issue(const Batch& batch, const View& view, const Surface& surface, const ShaderValues& materialValues,
             const ShaderValues& globals);
  // Between frames.
  void StartFrame();
  // Whether the last frame left out something hidden, to be drawn in a later one.
  bool LeftOutHidden() const { return _leftOutLastFrame; }
  // Leaves out a hidden picture whole in this frame.
  void LeaveOutHidden() { _leftOutThisFrame = true; }
  // The ways drawn so far, in the order of their first draws; those only drawn ahead are not among them.
  const std::vector<ShaderVariant>& DrawnVariants() const { return _drawnInOrder; }
  // Whether the driver has drawn that way in this context, for the game or ahead of it.
  bool HasDrawn(const ShaderVariant& way) const {
    return _drawnWays.contains(way) || _drawnAhead.contains(way);
  }

  int drawCalls = 0;
  // Since the start: the times that a camera's still picture was drawn anew in sight.
  int stillPicturesMade = 0;
  // Of the frame being drawn: the draws of a way that the driver had not drawn before.
  int firstDraws = 0;
  // Whether what is drawn now is hidden under a cover.
  bool drawsHidden = false;
  // Whether what is drawn hidden goes into a picture that later frames show, so that its pixels are drawn.
  bool keepsHidden = false;
  // Whether what is drawn now only has the driver build its ways ahead of the game's own first draws.
  bool drawsAhead = false;

 private:
  using Way = ShaderVariant;

  static void ForEachTexture(const Batch& batch, const std::function<void(const Texture&)>& visit);
  static Way WayOf(const Batch& batch, const Surface& surface);
  // Takes its meshes and textures to the GPU without drawing.
  static void Upload(const Batch& batch);
  void IssueOrTakeDown(const Batch& batch, const View& view, const Surface& surface);
  void DrawQuads(const Batch& batch);
  void DrawBoxes(const Batch& batch);
  void DrawMeshes(const Batch& batch);
  void Stream(std::span<const std::byte> bytes);
  void DrawIndexedQuads(size_t count);

  GlObject _stream{GlObject::Kind::Buffer};
  GlObject _quadIndices{GlObject::Kind::Buffer};
  GlObject _quadArray{GlObject::Kind::VertexArray};
  GlObject _boxArray{GlObject::Kind::VertexArray};
  size_t _indexedQuads = 0;
  std::set<Way> _drawnWays;
  std::set<Way> _drawnAhead;
  std::vector<Way> _drawnInOrder;
  std::chrono::steady_clock::duration _firstDrawsThisFrame{};
  bool _leftOutThisFrame = false;
  bool _leftOutLastFrame = false;
};

}  // namespace render
