#pragma once

#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/gpu/batch.h"

namespace render {

class StillLayer;

// Gathers what one camera draws into as few batches as give the same picture. Opaque meshes go first, in
// any order. Everything else keeps its order, except that a draw joins an earlier batch of its kind when
// nothing drawn since then overlaps it on the screen.
class DrawList {
 public:
  struct MeshDraw {
    const Mesh& mesh;
    const Material& material;
    const Mat4& localToWorld;
    const ShaderValues& values;
    Color tint;
    BatchKey::Use use = BatchKey::Use::World;
    bool depthTest = false;  // For Use::Graphic.
  };

  explicit DrawList(const View& view);

  // Culls the opaque meshes of the world against `wider`, a view around this one, for a still layer to keep
  // all that it sees; what is drawn rather than kept still keeps to this view.
  void CullOpaqueAgainst(const View& wider) { _opaqueCulling = wider; }

  void PushClip(const Rect& pixels);
  void PopClip();
  void ResetClip() { _clips.resize(1); }
  bool Shows(const Rect& pixels) const { return _clips.back().Overlaps(pixels); }

  // A null texture is plain colour.
  void AddQuads(std::span<const QuadVertex> corners, const Texture& texture, bool depthTest);
  void AddBoxes(std::span<const BoxVertex> corners, bool depthTest);
  void AddMesh(const MeshDraw& draw);

  // With a still layer, the opaque meshes that stood still are copied back from it instead of drawn; the
  // surface must then have been cleared to `clear`.
  void Submit(const Surface& surface, StillLayer* still = nullptr, Color clear = {});

 private:
  // Where the depth buffer holds something, and whether a graphic has been drawn over it since.
  struct DepthPatch {
    Rect area;
    bool covered = false;
  };

  Batch* FlatBatch(BatchKey key, const Rect& area);
  Batch& OrderedBatch(BatchKey key, const Rect& area);
  Batch& OpaqueBatch(BatchKey key);
  Batch* MeshBatch(BatchKey key, Vec3 center, float radius);
  Program* ProgramOf(const Material& material);
  void MakeDepthUsable(const Rect& area);
  const View& CullingViewOf(const MeshDraw& draw) const;
  // Of opaque batches culled against a wider view: those within this one, trimmed to it into `trimmed`.
  std::vector<const Batch*> WithinView(std::span<const Batch* const> batches,
                                       std::deque<Batch>& trimmed) const;

  // The opaque batches of each mesh and material, so that finding a draw's batch does not compare its key
  // with every other batch's.
  struct MeshAndMaterial {
    const void* mesh;
    const void* material;
    bool operator==(const MeshAndMaterial&) const = default;
  };
  struct MeshAndMaterialHash {
    size_t operator()(const MeshAndMaterial& pair) const {
      return std::hash<const void*>()(pair.mesh) * 31 + std::hash<const void*>()(pair.material);
    }
  };

  const View& _view;
  std::optional<View> _opaqueCulling;
  std::vector<Rect> _clips;
  std::deque<Batch> _opaque;
  std::unordered_map<MeshAndMaterial, std::vector<Batch*>, MeshAndMaterialHash> _opaqueByMesh;
  // Each material's program, found by its shader's name once a list rather than for each of the hundreds of
  // draws a frame; the material is kept so that its address stays its own.
  std::unordered_map<const void*, std::pair<Material, Program*>> _programs;
  std::deque<Batch> _ordered;
  std::vector<DepthPatch> _depthPatches;
  bool _usesDepth = false;
};

}  // namespace render
