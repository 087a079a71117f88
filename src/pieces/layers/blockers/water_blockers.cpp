/*
 * Handles the damage and the break of the two blockers that move the water, both of which report
 * through SetReadyToAct. The bottle reports straight after the hit that uses up its health. The
 * sponge's renderer reports from an event halfway through its death clip, and only at the end of
 * the clip runs the base Hit, which shows the break and disables the layer.
 */
#include "pieces/layers/blockers/water_blockers.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"

bool PieceLayerThatAffectsWater::TakeDamage(int damage) {
  if (Health() <= 0) return false;
  SoundsSystem::Play(GetSound());
  // The health is lowered here and not by the inherited TakeDamage, so the layer is not set acting
  // at 0; the kinds report in their own way.
  BlockerDef().SetHealth(Health() - damage);
  PartsRenderer().Hit(Health(), BlockerDef().Size());
  return true;
}

void PieceLayerWaterBottle::Build(Node& root) {
  AddRenderer<PieceLayerPartsRenderer>(root).Dress(blocker_art::WaterBottle());
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
}

bool PieceLayerWaterBottle::TakeDamage(int damage) {
  if (!PieceLayerThatAffectsWater::TakeDamage(damage)) return false;
  if (Health() == 0) SetReadyToAct("Damaged");
  return true;
}

std::string_view PieceLayerWaterBottle::GetSound() const { return SoundIds::WaterBottlePop; }

void PieceLayerWaterSpongeRenderer::Build(Node&) {
  Node& model = Dress(blocker_art::Sponge());
  _animator
      ->State("Die", Clip()
                         .Scale(model, {{0, 1}, {0.1f, 0.85f}, {0.45f, 1.35f, Ease::OutBack}, {0.6f, 1.4f}})
                         .Event(0.3f, *this, &PieceLayerWaterSpongeRenderer::AffectWater)
                         .Event(0.6f, *this, &PieceLayerWaterSpongeRenderer::OnDeathAnimationFinished))
      .OnTrigger(HIT_ANIM_TRIGGERS[0]);
}

void PieceLayerWaterSpongeRenderer::Hit(int currentHealth, float size) {
  // Kept for OnDeathAnimationFinished, since a clip event passes no size.
  _size = size;
  if (currentHealth == 0) _animator->SetTrigger(HIT_ANIM_TRIGGERS[0]);
}

// The qualified call reaches the base's break; the override would only set the trigger again.
void PieceLayerWaterSpongeRenderer::OnDeathAnimationFinished() { PieceLayerPartsRenderer::Hit(0, _size); }

void PieceLayerWaterSponge::Build(Node& root) {
  AddRenderer<PieceLayerWaterSpongeRenderer>(root).SetAffectWater([this] { SetReadyToAct("Damaged"); });
  _collider = AddCollider<SphereCollider>(root, 0.47f);
  _rotationData = blocker_effects::FacingThePlayer();
}

std::string_view PieceLayerWaterSponge::GetSound() const { return SoundIds::WaterSponge; }
