#include "pieces/layers/blockers/animals.h"

#include "core/sound/sound_ids.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "look/theme.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"

void PieceLayerButterflyRenderer::Build(Node&) {
  Node& model = Dress(blocker_art::ButterflyJar());
  Node& butterfly = MeshRenderer::AddChild(model, "Butterfly", blocker_art::Butterfly()).GetNode();
  butterfly.Add<Animator>().State(
      "Flap", Clip(0.9f).Stretch(butterfly, {{0, Vec3(1)}, {0.16f, {0.45f, 1, 1}}, {0.34f, Vec3(1)}}).Loop());
}

void PieceLayerButterflyRenderer::OnInitForUi() {
  _renderer->SetEnabled(false);
  _glass->SetEnabled(false);
}

void PieceLayerButterfly::Build(Node& root) {
  AddRenderer<PieceLayerButterflyRenderer>(root);
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
}

void PieceLayerButterfly::OnInitForUi(UIType uiType) {
  PieceLayerPartsBlocker::OnInitForUi(uiType);
  static_cast<PieceLayerButterflyRenderer&>(PartsRenderer()).OnInitForUi();
}

std::string_view PieceLayerButterfly::GetSound() const { return SoundIds::KegExplode; }

void PieceLayerBirdCageRenderer::Build(Node& node) {
  Node& model = Dress(blocker_art::BirdCage());
  Node& bird = MeshRenderer::AddChild(model, "Bird", blocker_art::Bird()).GetNode();
  _feather = blocker_effects::AddPuff(node, "particles/drop", {look::Blue, look::White});

  _birdAnimator = bird.Add<Animator>();
  _birdAnimator->State("Perch", Clip().Roll(bird, {{0, 0}, {0.6f, 7}, {1.8f, -7}, {2.4f, 0}}).Loop());
  _birdAnimator
      ->State(BIRD_IMPACT,
              blocker_effects::Hit(bird).Offset(bird, {{0, Vec3(0)}, {0.1f, {0, 0.16f, 0}}, {0.3f, Vec3(0)}}))
      .OnTrigger(BIRD_IMPACT)
      .Then("Perch");
  _birdAnimator
      ->State(
          BIRD_FREE,
          Clip().Stretch(bird, {{0, Vec3(1.3f)}, {0.08f, {1.6f, 1.2f, 1.3f}}, {0.16f, Vec3(1.3f)}}).Loop())
      .OnTrigger(BIRD_FREE);
}

void PieceLayerBirdCageRenderer::Hit(int currentHealth, float size) {
  PieceLayerPartsRenderer::Hit(currentHealth, size);
  if (currentHealth > 0) _birdAnimator->SetTrigger(BIRD_IMPACT);
}

void PieceLayerBirdCageRenderer::OnCollision() {
  if (_feather->IsPlaying()) return;
  _birdAnimator->SetTrigger(BIRD_IMPACT);
  _feather->Play();
}

void PieceLayerBirdCageRenderer::OnInitForUi() {
  _renderer->SetEnabled(false);
  _birdAnimator->SetTrigger(BIRD_FREE);
  _feather->Stop();
}

void PieceLayerBirdCage::Build(Node& root) {
  _fullBoxRenderer = AddRenderer<PieceLayerBirdCageRenderer>(root);
  _collider = AddCollider<BoxCollider>(root);
}

void PieceLayerBirdCage::OnEnableLayer() {
  PieceLayerPartsBlocker::OnEnableLayer();
  Stack<PiecePropertyKinematic>(Physics());
}

void PieceLayerBirdCage::OnInitForUi(UIType uiType) {
  PieceLayerPartsBlocker::OnInitForUi(uiType);
  _fullBoxRenderer->OnInitForUi();
}

void PieceLayerBirdCage::OnCollision(const Contact& contact) {
  if (glm::length(contact.relativeVelocity) > _velocityBallForCollision) _fullBoxRenderer->OnCollision();
}
