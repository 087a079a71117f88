/*
 * Makes a group of planter tiles take hits together through one unseen lead piece. A hit on a tile
 * goes to the lead, whose OnNotifyDamage hands the damage to its members through ActFromDamage and
 * then ignores further hits for a short while. Each tile holds its own copy of the health, given
 * by the lead's Setup, and the lead disables itself once no member has any left. Setup has to come
 * after the layers are enabled, because enabling clears both the member list and a tile's link to
 * its lead.
 */
#include "pieces/layers/blockers/tiles/flower_box.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "look/theme.h"
#include "pieces/layers/blockers/art/tile_art.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// In tile sizes, from a tile's middle.
constexpr float kNeighbourReach = 0.75f;

Ref<PieceLayerFlowerBox> FlowerBoxOf(const Ref<Piece>& piece) {
  return piece ? piece->GetPieceLayers().GetLayer<PieceLayerFlowerBox>() : nullptr;
}

}  // namespace

void PieceLayerFlowerBoxLeadDef::Fields(Archive& archive) {
  archive("_health", _health);
  archive("_membersID", _membersID);
}

void PieceLayerFlowerBoxRenderer::Build(Node&) {
  BuildTile();
  _brokenRendererTemplate = BrokenTemplate::Chips({look::Orange, look::Pink, look::Green}, kStages);
}

Mesh PieceLayerFlowerBoxRenderer::GroundMesh(EVisualType shape) const { return tile_art::Planter(shape); }

Mesh PieceLayerFlowerBoxRenderer::GrowthMesh(int stage) const { return tile_art::PlanterGrowth(stage); }

void PieceLayerFlowerBoxLead::RegisterTriggers() {
  using enum TriggerTypes;
  for (TriggerTypes type : {MergeNearby, Active, Explosion, BoosterHammer, BoosterLineBlast}) {
    RegisterTrigger(type, [this](TriggerArgs args) { OnNotifyDamage(args.damage); });
  }
}

void PieceLayerFlowerBoxLead::OnEnableLayer() {
  // It has no collider, and would fall out of the board.
  Stack<PiecePropertyKinematic>(Physics());
  _members.clear();
  _invulnerable = false;
  _highlightActive = false;
}

void PieceLayerFlowerBoxLead::Setup(const std::vector<Ref<Piece>>& members) {
  _members = members;
  // Filtered first, because the loop below dereferences the flower box of every member that
  // remains.
  std::erase_if(_members, [](const Ref<Piece>& member) { return !FlowerBoxOf(member); });
  for (const Ref<Piece>& member : _members) FlowerBoxOf(member)->Setup(GetPiece(), GetHealth());
}

void PieceLayerFlowerBoxLead::OnNotifyDamage(int damage) {
  // One blast can arrive here from several tiles; while BeInvulnerable holds the flag, the later
  // calls end here.
  if (_invulnerable || IsDisabled()) return;
  Start(BeInvulnerable());

  // The healthiest member decides: with 0, 0 and 2 left the group lives on at 2. Members without
  // the layer add nothing, so a lead with no members is disabled by its first hit.
  int healthLeft = 0;
  for (const Ref<Piece>& member : _members) {
    const auto box = FlowerBoxOf(member);
    if (!box) continue;
    box->ActFromDamage(damage);
    healthLeft = std::max(healthLeft, box->Health());
  }
  if (healthLeft == 0) DisableLayer();
  SoundsSystem::Play(SoundIds::FlowerTakeDamage(healthLeft));
}

Task<> PieceLayerFlowerBoxLead::BeInvulnerable() {
  _invulnerable = true;
  co_await Seconds(_timeInvulnerableAfterHit);
  _invulnerable = false;
}

void PieceLayerFlowerBoxLead::ActivateHighlight(const Material& material) {
  // Each tile forwards its own call to the lead, so the flag lets only the first one through.
  // Another material has no effect until the highlight has been switched off.
  if (std::exchange(_highlightActive, true)) return;
  for (const Ref<Piece>& member : _members) {
    if (member) member->GetPieceRenderer().ActivateHighlight(material);
  }
}

void PieceLayerFlowerBoxLead::DeactivateHighlight() {
  if (!std::exchange(_highlightActive, false)) return;
  for (const Ref<Piece>& member : _members) {
    if (member) member->GetPieceRenderer().DeactivateHighlight();
  }
}

void PieceLayerFlowerBox::Build(Node& root) {
  _flowerBoxRenderer = AddRenderer<PieceLayerFlowerBoxRenderer>(root);
  _boxCollider = AddCollider<BoxCollider>(root);
}

void PieceLayerFlowerBox::OnEnableLayer() {
  StackRendererAndCollider(*_boxCollider);
  Stack<PiecePropertyKinematic>(Physics());
  PieceLayerBlockerBase::OnEnableLayer();
  _lead = nullptr;
  _idLead = -1;
  _flowerBoxRenderer->SetShape(PieceLayerTileRenderer::EVisualType::Solo);
  ShowHealth();
  Start(InitializeAccordingToNeighbours());
}

void PieceLayerFlowerBox::ShowHealth() {
  // A health above the count is cut down here, so a tile may hold less than Setup was given.
  ClampHealth(_flowerBoxRenderer->HealthPiecesCount());
  _flowerBoxRenderer->SetHealth(Health());
}

Task<> PieceLayerFlowerBox::InitializeAccordingToNeighbours() {
  // By then the whole layout exists.
  co_await NextFrame();
  if (GetPiece().IsUI()) co_return;
  // Measured from the middle, the tile's edge is at 0.5 of its size, so a ray of 0.75 ends inside
  // an adjoining tile and short of that tile's middle.
  _flowerBoxRenderer->SetShape(PieceLayerTiledRendererHelper::FindShape(
      Position(), kNeighbourReach * Def().Size(), [](Piece& piece) { return bool(FlowerBoxOf(piece)); }));
}

void PieceLayerFlowerBox::Setup(Piece& lead, int health) {
  _lead = lead;
  _idLead = lead.Id();
  Def().SetHealth(health);
  ShowHealth();
}

Ref<PieceLayerFlowerBoxLead> PieceLayerFlowerBox::Lead() const {
  return _lead ? _lead->GetPieceLayers().GetLayer<PieceLayerFlowerBoxLead>() : nullptr;
}

bool PieceLayerFlowerBox::TakeDamage(int damage) {
  if (const auto lead = Lead()) lead->OnNotifyDamage(damage);
  // True says nothing about lost health: it is returned without a lead too, and when the lead
  // ignores the hit.
  return true;
}

void PieceLayerFlowerBox::ActFromDamage(int damage) {
  // The qualified call bypasses this class's own TakeDamage, which would send the hit back to the
  // lead.
  if (!PieceLayerBlockerBase::TakeDamage(damage)) return;
  if (Health() > 0) return _flowerBoxRenderer->Hit(Health());
  _flowerBoxRenderer->Break(Def().Size());
  // The base call left the layer acting at 0 health; that state is ended before the layer is
  // disabled.
  SetIdle();
  DisableLayer();
}

void PieceLayerFlowerBox::ActivateHighlight(const Material& material) {
  if (const auto lead = Lead()) lead->ActivateHighlight(material);
}

void PieceLayerFlowerBox::DeactivateHighlight() {
  if (const auto lead = Lead()) lead->DeactivateHighlight();
}
