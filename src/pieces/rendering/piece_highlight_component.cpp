/*
 * Finds or builds the shells once, at construction, and gives them the material; after that it
 * only switches their nodes on and off.
 */
#include "pieces/rendering/piece_highlight_component.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace {

constexpr float kShellScale = 1.05f;

MeshRenderer& AddShell(const MeshRenderer& original) {
  // A quad stands for a ball here, whose shape only its own shader knows.
  const Mesh mesh = original.GetMesh() == Mesh::Quad() ? Mesh::Sphere() : original.GetMesh();
  MeshRenderer& shell = MeshRenderer::AddChild(original.GetNode(), PieceHighlightComponent::kNodeName, mesh);
  // Relative to the original's node, so the shell stands out by 5% whatever the piece's size.
  shell.GetNode().SetLocalScale(kShellScale);
  return shell;
}

}  // namespace

PieceHighlightComponent::PieceHighlightComponent(Node& layerRenderer, const Material& highlightMaterial,
                                                 Ref<MeshRenderer> meshFilter)
    : _shells(layerRenderer.GetAllInChildren<MeshRenderer>(Search::All)) {
  // Going by name also picks up a shell that was added here earlier, instead of stacking a second
  // one.
  std::erase_if(_shells, [](const auto& renderer) { return renderer->GetNode().Name() != kNodeName; });
  if (_shells.empty() && meshFilter) _shells.emplace_back(AddShell(*meshFilter));
  for (const Ref<MeshRenderer>& shell : _shells) shell->SetMaterial(highlightMaterial);
  EnableHighlight(false);
}

void PieceHighlightComponent::EnableHighlight(bool on) {
  for (const Ref<MeshRenderer>& shell : _shells) {
    // An entry that has become empty is skipped.
    if (shell) shell->GetNode().SetActive(on);
  }
}
