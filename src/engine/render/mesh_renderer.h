#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

// Draws a mesh at its node, with `Material::Lit()` unless it is given another.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer();

  // Adds a child of that name that shows the mesh.
  static MeshRenderer& AddChild(Node& parent, std::string name, Mesh mesh,
                                Material material = Material::Lit());

  const Mesh& GetMesh() const { return _mesh; }
  void SetMesh(Mesh mesh) { _mesh = std::move(mesh); }
  // This renderer's "_Color".
  Color GetColor() const;
  void SetColor(Color color);

  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

 private:
  Mesh _mesh;
};
