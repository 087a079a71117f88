/*
 * Gathers draws into batches and hands them to the `BatchDrawer` in `Submit`. Opaque meshes of the
 * world are grouped by key alone and sorted, as depth settles what hides what. All else keeps its
 * order: it may join an earlier batch only where nothing in between would notice. Clips have to be
 * pushed before the draws they cut, and `Submit` comes after all of them.
 */
#include "engine/render/gpu/draw_list.h"

#include "engine/base/global.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/still_layer.h"

namespace render {
namespace {

using Kind = BatchKey::Kind;
using Use = BatchKey::Use;

constexpr ShaderId kColor = "_Color";

template <class Vertex>
Rect AreaOf(const View& view, std::span<const Vertex> corners) {
  std::vector<Vec4> points;
  points.reserve(corners.size());
  for (const Vertex& corner : corners) points.push_back(corner.clip);
  return view.AreaOf(points);
}

// Uniforms hold for a whole batch, so those that a draw overrides become part of its key and keep
// it apart from draws with others. Properties are written per instance instead and do not split
// batches.
ShaderValues OverriddenUniforms(const ShaderSource& shader, const ShaderValues& values) {
  ShaderValues overridden;
  for (const auto& uniform : shader.uniforms) {
    if (const Vec4* vector = values.FindVector(uniform.id)) overridden.SetVector(uniform.id, *vector);
    if (const Texture* texture = values.FindTexture(uniform.id)) overridden.SetTexture(uniform.id, *texture);
  }
  return overridden;
}

// The offset counts floats: 2 floats at offset 6 go to the third and fourth components of
// `slots[1]`. A property has to fit within one slot, as the index of the component does not carry
// over to the next.
void WriteProperty(Vec4* slots, const ShaderSource::Value& property, const Vec4& value) {
  for (int i = 0; i < property.floats; ++i) slots[property.offset / 4][property.offset % 4 + i] = value[i];
}

void WriteProperties(Vec4* slots, const ShaderSource& shader, const ShaderValues& values) {
  if (values.Empty()) return;
  for (const auto& property : shader.properties) {
    if (const Vec4* value = values.FindVector(property.id)) WriteProperty(slots, property, *value);
  }
}

// Later writes win: the fallback, then the global values, then the material's. `AddInstance` puts
// the draw's own values on top.
std::vector<Vec4> SharedProperties(const ShaderSource& shader, const Material& material) {
  std::vector<Vec4> slots(shader.propertySlots);
  for (const auto& property : shader.properties) WriteProperty(slots.data(), property, property.fallback);
  WriteProperties(slots.data(), shader, GlobalValues());
  WriteProperties(slots.data(), shader, material.Values());
  return slots;
}

// Grows the batch once for the instance: hundreds are added a frame.
void AddInstance(Batch& batch, const DrawList::MeshDraw& draw) {
  const ShaderSource& shader = batch.program->Source();
  // glm stores columns, so the transposed matrix lets the rows be copied as consecutive vectors.
  const Mat4 rows = glm::transpose(draw.localToWorld);
  const size_t first = batch.instances.size();
  batch.instances.resize(first + ShaderSource::kMatrixRows + batch.sharedProperties.size());
  // Taken after the resize, which may move the instances.
  Vec4* instance = batch.instances.data() + first;
  std::copy_n(&rows[0], ShaderSource::kMatrixRows, instance);
  Vec4* slots = instance + ShaderSource::kMatrixRows;
  std::ranges::copy(batch.sharedProperties, slots);
  WriteProperties(slots, shader, draw.values);
  for (const auto& property : shader.properties) {
    // After all values are written, so that the tint multiplies the final colour, whichever source
    // it came from.
    if (property.id == kColor && property.floats == 4) slots[property.offset / 4] *= draw.tint.ToVec4();
  }
}

// Small things first: they hide parts of the ground and the backdrops, which then need no shading.
// What ignores depth can only be a backdrop, and goes before them all.
std::pair<int, float> OpaqueOrder(const Batch* batch) {
  const RenderState& state = batch->key.material.State();
  // `AddMesh` lets no radius of 0 or less through, so -1 sorts before every real one within the
  // same queue. A batch's radius is that of its first instance.
  return {state.queue, state.depthTest && state.depthWrite ? batch->radius : -1};
}

}  // namespace

DrawList::DrawList(const View& view) : _view(view), _clips{view.WholeArea()} {
  // Counts as covered from the start, because the world's depth lies there: the first depth-tested
  // mesh in a canvas then clears it.
  _depthPatches.push_back({view.WholeArea(), true});
}

// Rounds the edges rather than the size, so that clips sharing an edge still meet after rounding.
// Intersecting with the clip around it means that a nested clip can never reveal more.
void DrawList::PushClip(const Rect& pixels) {
  _clips.push_back(
      _clips.back().Intersection(Rect::FromCorners(glm::round(pixels.Min()), glm::round(pixels.Max()))));
}

void DrawList::PopClip() {
  // The view's whole area stays at the bottom, so `_clips.back()` is valid even after one pop too
  // many.
  if (_clips.size() > 1) _clips.pop_back();
}

void DrawList::AddQuads(std::span<const QuadVertex> corners, const Texture& texture, bool depthTest) {
  const BatchKey key{
      .kind = texture ? Kind::TexturedQuads : Kind::FlatQuads, .texture = texture, .depthTest = depthTest};
  Batch* batch = corners.empty() ? nullptr : FlatBatch(key, AreaOf(_view, corners));
  if (!batch) return;
  if (!batch->program) batch->program = Program::Find(texture ? "painter/textured" : "painter/flat");
  batch->quads.insert(batch->quads.end(), corners.begin(), corners.end());
}

void DrawList::AddBoxes(std::span<const BoxVertex> corners, bool depthTest) {
  Batch* batch = FlatBatch({.kind = Kind::Boxes, .depthTest = depthTest}, AreaOf(_view, corners));
  if (!batch) return;
  if (!batch->program) batch->program = Program::Find("painter/box");
  batch->boxes.insert(batch->boxes.end(), corners.begin(), corners.end());
}

void DrawList::AddMesh(const MeshDraw& draw) {
  const MeshData& mesh = draw.mesh.Data();
  const Vec3 center(draw.localToWorld * Vec4(mesh.bounds.center, 1));
  // Grown by the largest scale, so the sphere still encloses a mesh that is stretched unevenly:
  // radius 2 at a largest scale of 3 becomes 6.
  const float radius = mesh.radius * LargestScale(draw.localToWorld);
  if (radius <= 0 || !CullingViewOf(draw).SeesSphere(center, radius)) return;
  Program* program = ProgramOf(draw.material);
  if (!program) return;

  BatchKey key{.kind = Kind::Meshes,
               .mesh = draw.mesh,
               .material = draw.material,
               .use = draw.use,
               .depthTest = draw.depthTest,
               .mirrored = glm::determinant(glm::mat3(draw.localToWorld)) < 0,
               .uniforms = OverriddenUniforms(program->Source(), draw.values)};
  Batch* batch = MeshBatch(std::move(key), center, radius);
  if (!batch) return;
  if (!batch->program) {
    batch->program = program;
    batch->radius = radius;
    batch->sharedProperties = SharedProperties(program->Source(), draw.material);
  }
  AddInstance(*batch, draw);
  // One sphere for each instance, in the same order, for `WithinView` to test.
  batch->spheres.emplace_back(center, radius);
}

Program* DrawList::ProgramOf(const Material& material) {
  auto [found, added] = _programs.try_emplace(&material.State(), material, nullptr);
  // A null result is remembered too, so a shader that was not found is not looked up again for
  // each draw.
  if (added) found->second.second = Program::Find(material.ShaderName());
  return found->second.second;
}

const View& DrawList::CullingViewOf(const MeshDraw& draw) const {
  // With `_opaqueCulling` set, opaque batches may hold instances outside `_view`, which `Submit`
  // trims before it draws them.
  const bool opaqueInWorld =
      draw.use == Use::World && draw.material && draw.material.State().blend == BlendMode::Opaque;
  return opaqueInWorld && _opaqueCulling ? *_opaqueCulling : _view;
}

// The result may point into `trimmed`, which must outlive it. A deque leaves its elements in place
// as it grows at the end, so the earlier pointers stay valid.
std::vector<const Batch*> DrawList::WithinView(std::span<const Batch* const> batches,
                                               std::deque<Batch>& trimmed) const {
  const auto seen = [this](size_t, Vec4 sphere) { return _view.SeesSphere(Vec3(sphere), sphere.w); };
  std::vector<const Batch*> within;
  for (const Batch* batch : batches) {
    const bool whole = std::ranges::all_of(batch->spheres, [&](Vec4 sphere) { return seen(0, sphere); });
    if (whole || batch->key.kind != Kind::Meshes) {
      within.push_back(batch);
    } else if (std::optional<Batch> part = batch->Trimmed(seen)) {
      within.push_back(&trimmed.emplace_back(std::move(*part)));
    }
  }
  return within;
}

void DrawList::Submit(const Surface& surface, StillLayer* still, Color clear) {
  std::vector<const Batch*> opaque;
  for (const Batch& batch : _opaque) opaque.push_back(&batch);
  // Stable, so batches of equal order stay as they were added.
  std::ranges::stable_sort(opaque, {}, OpaqueOrder);

  surface.Bind();
  BatchDrawer& drawer = Global<BatchDrawer>();
  if (_usesDepth)
    drawer.Draw({.key = {.kind = Kind::ClearDepth, .scissor = _view.WholeArea()}}, _view, surface);
  if (still && drawer.drawsHidden) still->KeepHidden(opaque, _view, surface, clear);
  if (still && !drawer.drawsHidden) opaque = still->Draw(opaque, _view, surface, clear);
  std::deque<Batch> trimmed;
  // After the still layer, which is given the batches with all their instances.
  if (_opaqueCulling) opaque = WithinView(opaque, trimmed);
  for (const Batch* batch : opaque) drawer.Draw(*batch, _view, surface);
  for (const Batch& batch : _ordered) drawer.Draw(batch, _view, surface);
}

Batch* DrawList::MeshBatch(BatchKey key, Vec3 center, float radius) {
  const RenderState& state = key.material.State();
  if (key.use == Use::World) {
    _usesDepth |= state.depthTest || state.depthWrite || state.stencil != StencilMode::Off;
    // Needs no test against the clip: `AddMesh` has culled it already, and `OpaqueBatch` uses the
    // whole area as its scissor.
    if (state.blend == BlendMode::Opaque) return &OpaqueBatch(std::move(key));
  }
  const Rect area = _view.SphereArea(center, radius);
  if (key.use == Use::Graphic) return FlatBatch(std::move(key), area);
  if (!Shows(area)) return nullptr;
  // Before the mesh's own batch is found or added, so that a depth clear lands ahead of it.
  if (key.use == Use::InCanvas && state.depthTest) MakeDepthUsable(area);
  return &OrderedBatch(std::move(key), area);
}

Batch* DrawList::FlatBatch(BatchKey key, const Rect& area) {
  if (!Shows(area)) return nullptr;
  _usesDepth |= key.depthTest;
  // A depth-tested mesh that later comes here must lie above this graphic, so the depth left in
  // the patch may no longer hide it.
  for (DepthPatch& patch : _depthPatches) patch.covered = patch.covered || patch.area.Overlaps(area);
  return &OrderedBatch(std::move(key), area);
}

Batch& DrawList::OrderedBatch(BatchKey key, const Rect& area) {
  key.scissor = _clips.back();
  const Rect shown = area.Intersection(key.scissor);
  const bool needsDepth = key.kind == Kind::Meshes || key.depthTest;
  Batch* found = nullptr;
  // Walks back from the newest batch. A quad with the key of batch A may join it past batch B if
  // it does not overlap B; if it does, joining would put it beneath B, so it gets a batch of its
  // own. A depth clear stops meshes and depth-tested draws but lets others pass.
  for (auto batch = _ordered.rbegin(); batch != _ordered.rend() && !found; ++batch) {
    if (batch->key == key) {
      found = &*batch;
    } else if (batch->key.kind == Kind::ClearDepth ? needsDepth : batch->Overlaps(shown)) {
      break;
    }
  }
  if (!found) found = &_ordered.emplace_back(Batch{std::move(key)});
  // The batch's area grows with each draw that joins, since later overlap tests rely on it.
  found->Cover(shown);
  return *found;
}

Batch& DrawList::OpaqueBatch(BatchKey key) {
  key.scissor = _view.WholeArea();
  // Narrows the search to batches of the same mesh and material, so that few full keys are
  // compared.
  std::vector<Batch*>& alike = _opaqueByMesh[{&key.mesh.Data(), &key.material.State()}];
  const auto found = std::ranges::find_if(alike, [&](const Batch* batch) { return batch->key == key; });
  if (found != alike.end()) return **found;
  // The pointer is kept, so `_opaque` must not move its elements as it grows.
  return *alike.emplace_back(&_opaque.emplace_back(Batch{std::move(key)}));
}

// A mesh in a canvas must not be hidden by the world, nor by a mesh that a graphic has since covered.
void DrawList::MakeDepthUsable(const Rect& area) {
  // Overlapping a patch that no graphic has covered needs no clear: those meshes share their depth
  // and hide each other by it.
  const auto blocks = [&](const DepthPatch& patch) { return patch.covered && patch.area.Overlaps(area); };
  if (std::ranges::any_of(_depthPatches, blocks)) {
    _ordered.push_back({.key = {.kind = Kind::ClearDepth, .scissor = _view.WholeArea()}});
    // The clear takes in the whole view, so no older patch has depth left to guard against.
    _depthPatches.clear();
  }
  _depthPatches.push_back({area});
}

}  // namespace render
