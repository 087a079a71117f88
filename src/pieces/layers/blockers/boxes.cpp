/*
 * Builds the fixed boxes, breakable and metal, each in a full and a half-high form. Build makes a
 * renderer and a collider for both forms, and OnEnableLayer then picks one pair by the
 * definition's half flag. Both families stack a kinematic property, which keeps physics from
 * moving them. The breakable kinds leave the rest to the parts blocker, while the metal box does
 * its own stacking and answers triggers with a shudder only.
 */
#include "pieces/layers/blockers/boxes.h"

#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"

namespace {

// Scales the art and sizes the collider alike, so that the two stay matched.
constexpr Vec3 kHalfBox{1, 0.5f, 1};

// Hides the one that is not wanted, and returns the other.
Ref<PieceLayerRenderer> ChooseRenderer(PieceLayerRenderer& full, PieceLayerRenderer& half, bool isHalf) {
  (isHalf ? full : half).SetActive(false);
  return isHalf ? half : full;
}

}  // namespace

void PieceLayerBaseBoxDef::Fields(Archive& archive) {
  PieceLayerBlockerDef::Fields(archive);
  archive("_half", _half);
}

std::array<Ref<Node>, 2> PieceLayerBaseBox::BuildBoxes(Node& root, const BlockerArt& art) {
  _halfBoxRenderer = AddRenderer<PieceLayerPartsRenderer>(root);
  _halfBoxCollider = AddCollider<BoxCollider>(root, kHalfBox);
  _fullBoxRenderer = AddRenderer<PieceLayerPartsRenderer>(root);
  _boxCollider = AddCollider<BoxCollider>(root);
  // The full model comes first; both are returned so that a caller can add moving parts to either
  // form.
  return {_fullBoxRenderer->Dress(art), _halfBoxRenderer->Dress(art, kHalfBox)};
}

void PieceLayerBaseBox::OnEnableLayer() {
  // The renderer and collider are chosen before the base method is called, so that it finds this
  // definition's pair in place.
  _pieceLayerRenderer = ChooseRenderer(*_fullBoxRenderer, *_halfBoxRenderer, Def().Half());
  _collider = Def().Half() ? _halfBoxCollider : _boxCollider;
  PieceLayerPartsBlocker::OnEnableLayer();
  Stack<PiecePropertyKinematic>(Physics());
}

void PieceLayerBox::Build(Node& root) { BuildBoxes(root, blocker_art::Box()); }

void PieceLayerPaperBox::Build(Node& root) { BuildBoxes(root, blocker_art::PaperBox()); }

void PieceLayerFan::Build(Node& root) {
  for (const Ref<Node>& model : BuildBoxes(root, blocker_art::Fan())) {
    Node& blades = MeshRenderer::AddChild(*model, "Blades", blocker_art::FanBlades()).GetNode();
    // A full turn ends where it began, and the linear ease keeps the speed even, so the loop shows
    // no seam.
    blades.Add<Animator>().State("Spin", Clip().Roll(blades, {{0, 0}, {1.2f, -360, Ease::Linear}}).Loop());
  }
}

std::string PieceLayerBoxMetalDef::GetName() const {
  // The suffix tells the two forms apart by name.
  return PieceLayerDef::GetName() + (_half ? "Half_" : "");
}

void PieceLayerBoxMetalDef::Fields(Archive& archive) {
  archive("_size", _size);
  archive("_half", _half);
}

void PieceLayerBoxMetalRenderer::Dress(Vec3 scale) {
  Node& model =
      MeshRenderer::AddChild(GetNode(), "Body", blocker_art::MetalBox()).GetNode().SetLocalScale(scale);
  _animator = GetNode().Add<Animator>();
  _animator->State("Idle");
  // The roll swings 3 degrees either way and is back at 0 after 0.22 seconds, so hits leave no
  // lasting tilt.
  _animator->State("Hit", Clip().Roll(model, {{0, 0}, {0.05f, -3}, {0.11f, 3}, {0.17f, -1}, {0.22f, 0}}))
      .OnTrigger(HIT_ANIM_TRIGGER);
}

void PieceLayerBoxMetalRenderer::Hit() { _animator->SetTrigger(HIT_ANIM_TRIGGER); }

void PieceLayerBoxMetal::Build(Node& root) {
  _halfBoxRenderer = AddRenderer<PieceLayerBoxMetalRenderer>(root);
  _halfBoxRenderer->Dress(kHalfBox);
  _halfBoxCollider = AddCollider<BoxCollider>(root, kHalfBox);
  _fullBoxRenderer = AddRenderer<PieceLayerBoxMetalRenderer>(root);
  _fullBoxRenderer->Dress(Vec3(1));
  _boxCollider = AddCollider<BoxCollider>(root);
}

void PieceLayerBoxMetal::RegisterTriggers() {
  using enum TriggerTypes;
  for (TriggerTypes type : {MergeNearby, Active, Explosion}) {
    // The half flag is read when the trigger fires, not when it is registered, so the renderer
    // that shudders is the one for the current definition.
    RegisterTrigger(type, [this] { (Def().Half() ? _halfBoxRenderer : _fullBoxRenderer)->Hit(); });
  }
}

void PieceLayerBoxMetal::OnEnableLayer() {
  _pieceLayerRenderer = ChooseRenderer(*_fullBoxRenderer, *_halfBoxRenderer, Def().Half());
  // There is no parts blocker beneath this layer, so it stacks its own renderer and collider.
  StackRendererAndCollider(Def().Half() ? *_halfBoxCollider : *_boxCollider);
  Stack<PiecePropertyScale>(Def().Size(), PieceNode());
  Stack<PiecePropertyKinematic>(Physics());
}
