#pragma once

#include <vector>

#include "engine/base/object.h"

class Material;
class MeshRenderer;
class Node;

// The shell that marks a piece as a booster's possible target: the meshes named "highlight" below a layer's
// renderer or, where there are none, a slightly larger copy of its main mesh.
class PieceHighlightComponent {
 public:
  static constexpr char kNodeName[] = "highlight";

  PieceHighlightComponent(Node& layerRenderer, const Material& highlightMaterial,
                          Ref<MeshRenderer> meshFilter);

  void StartEffect() { EnableHighlight(true); }
  void EndEffect() { EnableHighlight(false); }
  void EnableHighlight(bool on);

 private:
  std::vector<Ref<MeshRenderer>> _shells;
};
