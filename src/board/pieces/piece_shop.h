#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

// A piece that is only for show: it has a look, and no layers, body or id.
class PieceShop : public Component {
 public:
  explicit PieceShop(MeshRenderer& meshRenderer) : _meshRenderer(meshRenderer) {}

  void SetMaterial(Material material) { _meshRenderer->SetMaterial(std::move(material)); }
  void SetMesh(Mesh mesh) { _meshRenderer->SetMesh(std::move(mesh)); }

 private:
  Ref<MeshRenderer> _meshRenderer;
};
