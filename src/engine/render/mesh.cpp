/*
 * Holds triangle data behind shared handles and keeps a global table of meshes by key. The
 * constructor checks the indices and measures bounds and radius once, before the vertices are
 * moved into the shared data. The stock shapes are built through `Shared` when first asked for.
 */
#include "engine/render/mesh.h"

#include <unordered_map>

#include "engine/base/global.h"
#include "engine/render/gpu/device.h"
#include "engine/render/mesh_builder.h"

namespace {

// Keys are long and share their beginnings ("Walls/Hedge/..."), and a level with walls looks up hundreds of
// them as it is built: a hash finds one without comparing it with its neighbours.
struct KeyHash {
  using is_transparent = void;
  // Strings and string views of equal text hash alike, so a lookup needs no temporary string.
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

struct SharedMeshes {
  std::unordered_map<std::string, Mesh, KeyHash, std::equal_to<>> byKey;
};

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : _data(std::make_shared<render::MeshData>()) {
  // With three vertices the indices 0 to 2 pass and 3 throws.
  if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= vertices.size(); })) {
    throw std::out_of_range("A mesh's triangle names a vertex that it does not have");
  }
  if (!vertices.empty()) _data->bounds.center = vertices.front().position;
  for (const MeshVertex& vertex : vertices) _data->bounds.Encapsulate(vertex.position);
  // A second pass, because the centre is final only when all vertices are in the bounds.
  for (const MeshVertex& vertex : vertices) {
    _data->radius = std::max(_data->radius, glm::distance(vertex.position, _data->bounds.center));
  }
  _data->vertices = std::move(vertices);
  _data->indices = std::move(indices);
}

Mesh Mesh::Shared(std::string_view key, const std::function<Mesh()>& make) {
  auto& byKey = Global<SharedMeshes>().byKey;
  if (const auto found = byKey.find(key); found != byKey.end()) return found->second;
  // `make` finishes before the insertion starts; if it throws, the key stays free.
  return byKey.emplace(key, make()).first->second;
}

Mesh Mesh::Quad() {
  return Shared("Quad", [] { return MeshBuilder().Quad(Vec2(1)).Build(); });
}

Mesh Mesh::Cube() {
  return Shared("Cube", [] { return MeshBuilder().Box(Vec3(1)).Build(); });
}

Mesh Mesh::Sphere() {
  return Shared("Sphere", [] { return MeshBuilder().Segments(20).Sphere(0.5f).Build(); });
}

std::span<const MeshVertex> Mesh::Vertices() const { return Data().vertices; }

std::span<const uint32_t> Mesh::Indices() const { return Data().indices; }

// Unlike the accessors above, this answers for a null mesh too, with default bounds.
Bounds Mesh::LocalBounds() const { return _data ? _data->bounds : Bounds(); }

render::MeshData& Mesh::Data() const {
  if (!_data) throw std::logic_error("A null mesh was used");
  return *_data;
}
