/*
 * Switches one life of a blocker between its intact mesh and a broken copy. The first operation
 * that needs the copy makes it through CreateIfNull, which hides the intact mesh, and later ones
 * reach the same copy. Enable(true) undoes this. Subclasses only decide which template the copy is
 * made from.
 */
#include "pieces/rendering/piece_layer_life_part.h"

#include "engine/base/rng.h"

void PieceLayerLifePartBase::Setup() { _meshRenderer = GetNode().GetInChildren<MeshRenderer>(Search::All); }

Ref<MeshRenderer> PieceLayerLifePartBase::GetRenderer() {
  // Looks again if the mesh was not there yet when the component was created.
  if (!_meshRenderer) Setup();
  return _meshRenderer;
}

void PieceLayerLifePartBase::Enable(bool enable) {
  if (enable) {
    GetRenderer()->GetNode().SetActive(true);
    // Only forgotten, not destroyed: the old copy finishes its own short life while the next break
    // makes a new one.
    _createdBrokenRenderer = nullptr;
  }
  GetNode().SetActive(enable);
}

// Breaking switches off the mesh's node but not the part's, so both have to be checked.
bool PieceLayerLifePartBase::IsIntact() { return IsEnabled() && GetRenderer()->GetNode().IsActiveSelf(); }

void PieceLayerLifePartBase::SetTextureOffset(Vec2 coordinate, ShaderId property) {
  GetRenderer()->Values().SetVector(property, {1, 1, coordinate.x, coordinate.y});
}

PieceLayerBrokenRenderer& PieceLayerLifePartBase::CreateIfNull(float size) {
  // The size counts only for the call that creates the copy: after Explode with 2, a Shrink with 1
  // still works on the copy of size 2.
  if (!_createdBrokenRenderer) {
    GetRenderer()->GetNode().SetActive(false);
    _createdBrokenRenderer = GetBrokenTemplate().CreateEffect(GetNode(), size);
  }
  return *_createdBrokenRenderer;
}

void PieceLayerLifePartBase::Show(std::vector<Action> animationEvents) {
  CreateIfNull(1).SetAnimationEvents(std::move(animationEvents));
}

void PieceLayerLifePartBase::SetShaderColors(Color tintColor, Color emissionColor) {
  CreateIfNull(1).SetShaderColors(tintColor, emissionColor);
}

// The copy starts outside the part's tree; this makes it follow the given node.
void PieceLayerLifePartBase::SetParentTransform(Node& parent) { CreateIfNull(1).GetNode().SetParent(parent); }

void PieceLayerLifePartBase::Explode(float size, float explosionForce, float upwardsModifier,
                                     bool calculateAndUseCenter) {
  CreateIfNull(size).Explode(explosionForce, upwardsModifier, calculateAndUseCenter);
}

void PieceLayerLifePartBase::Shrink(float size, float timeBeforeShrink, float shrinkTime) {
  CreateIfNull(size).Shrink(timeBeforeShrink, shrinkTime);
}

void PieceLayerLifePartBase::SetTextureOffsetOfBrokenPiece(float size, Vec2 coordinate) {
  CreateIfNull(size).SetTextureOffset(coordinate.x, coordinate.y);
}

void PieceLayerLifePartBase::SetLocalRotation(Quat rotation) {
  // Unlike the operations above, this does not break an intact part.
  if (_createdBrokenRenderer) _createdBrokenRenderer->GetNode().SetLocalRotation(rotation);
}

PieceLayerLifePart& PieceLayerLifePart::AddChild(Node& parent, Mesh mesh, Material material,
                                                 BrokenTemplate brokenRenderer) {
  Node& node = parent.AddChild("LifePart");
  MeshRenderer::AddChild(node, "Mesh", mesh, material);
  return node.Add<PieceLayerLifePart>(brokenRenderer ? brokenRenderer
                                                     : BrokenTemplate::Whole(mesh, material));
}

PieceLayerWallLifePart& PieceLayerWallLifePart::AddChild(Node& parent, Candidates candidates,
                                                         Material material) {
  Node& node = parent.AddChild("LifePart");
  // The first mesh is a placeholder until Enable picks one. It must be read before the next line
  // moves the candidates away.
  MeshRenderer::AddChild(node, "Mesh", candidates.at(0)._mesh, std::move(material));
  return node.Add<PieceLayerWallLifePart>(std::move(candidates));
}

void PieceLayerWallLifePart::Enable(bool enable) {
  // GetBrokenTemplate reads the same index, so the shards match the mesh chosen here.
  _myCandidate = rng::Cosmetic().Range(0, static_cast<int>(_candidates.size()));
  GetRenderer()->SetMesh(_candidates.at(_myCandidate)._mesh);
  PieceLayerLifePartBase::Enable(enable);
}
