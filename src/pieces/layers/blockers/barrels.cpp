/*
 * Sets up two blockers that roll on a sphere collider. Each Build hands its art to BuildBarrel and
 * then sets its own mass and drag, which OnEnableLayer stacks onto the physics each time the layer
 * is enabled.
 */
#include "pieces/layers/blockers/barrels.h"

#include "core/sound/sound_ids.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"

void PieceLayerBarrelBase::BuildBarrel(Node& root, const BlockerArt& art) {
  AddRenderer<PieceLayerPartsRenderer>(root).Dress(art);
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
}

void PieceLayerBarrelBase::OnEnableLayer() {
  PieceLayerPartsBlocker::OnEnableLayer();
  Stack<PiecePropertyPhysicMass>(Physics(), _physicMass);
  Stack<PiecePropertyPhysicAngularDrag>(Physics(), _angularDrag);
}

std::string_view PieceLayerBarrelBase::GetSound() const { return SoundIds::KegExplode; }

void PieceLayerBarrel::Build(Node& root) {
  BuildBarrel(root, blocker_art::Barrel());
  // Lighter than the trunk, but with twice its angular drag, so its spin dies away sooner.
  _physicMass = 2;
  _angularDrag = 4;
}

void PieceLayerTrunk::Build(Node& root) {
  BuildBarrel(root, blocker_art::Trunk());
  _physicMass = 3;
  _angularDrag = 2;
}
