/*
 * Draws a blocker as a body with breakable parts and ties those parts to its health. Dress builds
 * the nodes and animator states, Init shows the parts that a given health calls for and stores a
 * callback, and Hit breaks parts off or, at 0, plays the break effect and runs that callback.
 * PieceLayerPartsBlocker passes DisableLayer as the callback, so showing the break is what takes
 * the layer away.
 */
#include "pieces/layers/blockers/piece_layer_parts_renderer.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/rendering/piece_layer_life_part.h"

Node& PieceLayerPartsRenderer::Dress(const BlockerArt& art, Vec3 scale) {
  Node& model = GetNode().AddChild("Model").SetLocalScale(scale);
  SetMainRenderer(MeshRenderer::AddChild(model, "Body", art.body));
  if (art.glass) _glass = MeshRenderer::AddChild(model, "Glass", art.glass, Material::LitTransparent());
  for (const Mesh& part : art.lifeParts)
    _healthPieces.emplace_back(PieceLayerLifePart::AddChild(model, part));
  _brokenRendererTemplate = BrokenTemplate::Chips(art.chips, 10, Vec2(scale));

  _animator = GetNode().Add<Animator>();
  _animator->State("Idle");
  // Entry 0 is left out because the hit that kills plays none of these states. Three parts give
  // hit_1 to hit_3, and the span allows five parts at most.
  for (const char* trigger : std::span(HIT_ANIM_TRIGGERS).subspan(1, _healthPieces.size())) {
    _animator->State(trigger, blocker_effects::Hit(model)).OnTrigger(trigger);
  }
  return model;
}

void PieceLayerPartsRenderer::Init(int health, Action onDeathAnimationDone) {
  _renderer->SetEnabled(true);
  if (_glass) _glass->SetEnabled(true);
  // The last life has no part of its own: at health 3, parts 0 and 1 are shown.
  for (int i = 0; i < std::ssize(_healthPieces); ++i) _healthPieces[i]->Enable(i < health - 1);
  _onDeathAnimationDone = std::move(onDeathAnimationDone);
}

void PieceLayerPartsRenderer::DeInit() {
  _renderer->SetEnabled(false);
  for (const auto& part : _healthPieces) part->Enable(false);
  _onDeathAnimationDone = nullptr;
}

void PieceLayerPartsRenderer::Hit(int currentHealth, float size) {
  if (currentHealth == 0) {
    _brokenRendererTemplate.CreateEffect(GetNode(), size);
    // The callback is emptied before it runs, so it fires at most once for each Init.
    CallIfSet(std::exchange(_onDeathAnimationDone, nullptr));
    DeInit();
    return;
  }
  if (currentHealth >= std::ssize(HIT_ANIM_TRIGGERS)) return;

  _animator->SetTrigger(HIT_ANIM_TRIGGERS[currentHealth]);
  // A booster takes several lives at once.
  for (const auto& part : _healthPieces | std::views::drop(currentHealth - 1)) {
    // Parts from index currentHealth - 1 up have to go: falling from 4 to 2 breaks parts 1 and 2,
    // and those lost earlier are skipped.
    if (!part->IsIntact()) continue;
    part->Explode(size, _explosionForce, _explosionForceUpwards, false);
    part->Shrink(size, 0.3f, 0.35f);
  }
}

PieceLayerPartsRenderer& PieceLayerPartsBlocker::PartsRenderer() const {
  // The cast holds only if the kind's Build has added a PieceLayerPartsRenderer or a subclass of
  // it.
  return static_cast<PieceLayerPartsRenderer&>(*_pieceLayerRenderer);
}

void PieceLayerPartsBlocker::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  PieceLayerBlockerBase::OnEnableLayer();
  // Clamped before Init, so that the first hit already has a part to break.
  ClampHealth(PartsRenderer().HealthPiecesCount());
  PartsRenderer().Init(Health(), [this] { DisableLayer(); });
}

void PieceLayerPartsBlocker::OnInitForUi(UIType uiType) {
  PieceLayerBlockerBase::OnInitForUi(uiType);
  PartsRenderer().Init(1, nullptr);
}

bool PieceLayerPartsBlocker::TakeDamage(int damage) {
  if (!PieceLayerBlockerBase::TakeDamage(damage)) return false;
  PartsRenderer().Hit(Health(), BlockerDef().Size());
  SoundsSystem::Play(GetSound());
  return true;
}

std::string_view PieceLayerPartsBlocker::GetSound() const { return SoundIds::BoxTakeDamage(Health()); }
