#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace render {
struct MeshData;
}

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color color = Color::White();
};

// Triangles that never change, usually from a `MeshBuilder`. A cheap shared handle, null by default.
// A triangle's front is the side from which its corners run clockwise.
class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  // The mesh of that key, which `make` builds the first time. Only shared meshes batch.
  static Mesh Shared(std::string_view key, const std::function<Mesh()>& make);
  // White, one unit across, centred on the origin. The quad lies in the xy plane and faces -z.
  static Mesh Quad();
  static Mesh Cube();
  static Mesh Sphere();

  explicit operator bool() const { return _data != nullptr; }
  bool operator==(const Mesh&) const = default;

  std::span<const MeshVertex> Vertices() const;
  std::span<const uint32_t> Indices() const;
  Bounds LocalBounds() const;

  render::MeshData& Data() const;

 private:
  std::shared_ptr<render::MeshData> _data;
};
