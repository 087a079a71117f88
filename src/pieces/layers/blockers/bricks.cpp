/*
 * Runs a gold bar through two states, told apart by whether its rigid body is kinematic. Enabling
 * the layer makes the bar kinematic, the first hit turns that off and throws the bar with an
 * explosion force, and a later hit goes to the base class and can collect it. The renderer holds
 * the bar, its sparkle and the helper that reacts to the bar coming loose.
 */
#include "pieces/layers/blockers/bricks.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/data/archive.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece_physics.h"

namespace {

constexpr float kExplosionRadius = 5;
constexpr Vec3 kExplosionOffset{0, -0.5f, 0};

}  // namespace

void PieceLayerBricksDef::Fields(Archive& archive) {
  PieceLayerBlockerDef::Fields(archive);
  archive("scale", _scale);
}

void PieceLayerBricksRenderer::Build(Node& node) {
  SetMainRenderer(MeshRenderer::AddChild(node, "Bar", blocker_art::GoldBar()));
  _shineFx = blocker_effects::AddPuff(node, "particles/spark", {Color::White()});
  ParticleSettings& shine = _shineFx->Settings();
  shine.duration = 1.3f;
  // One spark every 0.4 seconds, the last at 1.2, just inside the duration of 1.3.
  shine.bursts = {{1, 0}, {1, 0.4f}, {1, 0.8f}, {1, 1.2f}};
  shine.radius = 0.3f;
  // With neither speed nor gravity the sparks stay where they appear, and only swell and fade in
  // size.
  shine.speed = 0;
  shine.gravity = Vec3(0);
  shine.size = {0.4f, 0.6f};
  shine.sizeOverLife = {0, 1, 0};
}

void PieceLayerBricksRenderer::Init(Vec3 scale) {
  _renderer->GetNode().SetLocalScale(scale);
  _pieceAffectedByStarRendererHelper.Init(GetNode(), _renderer);
}

void PieceLayerBricksRenderer::Shine() {
  if (GetNode().IsActive()) _shineFx->Play();
}

void PieceLayerBricks::Build(Node& root) {
  _bricksRenderer = AddRenderer<PieceLayerBricksRenderer>(root);
  _collider = AddCollider<BoxCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
}

void PieceLayerBricks::OnEnableLayer() {
  PieceLayerBlockerBase::OnEnableLayer();
  // Drops the origin of an earlier use, so SetExplosionOrigin has to be called after the layer is
  // enabled.
  _explosionOrigin.reset();
  _bricksRenderer->Init(Def().Scale());
  _collider->SetSize(Def().Scale());
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyKinematic>(Physics());
  Stack<PiecePropertyPhysicMass>(Physics(), _brickMass);
  // This flag is set directly rather than stacked, so OnDisableLayer has to clear it by hand.
  Physics().SetModifyExplosionForceByMass(true);
}

void PieceLayerBricks::OnDisableLayer() {
  _bricksRenderer->DeInit();
  Physics().SetModifyExplosionForceByMass(false);
}

bool PieceLayerBricks::TakeDamage(int damage) {
  // Still held in place: the hit costs no health, and false tells the caller that no damage was
  // taken.
  if (Physics().GetRigidBody().IsKinematic()) {
    Explode();
    return false;
  }
  if (PieceLayerBlockerBase::TakeDamage(damage)) {
    DisableLayer();
    SoundsSystem::Play(SoundIds::GoldenBricksCollect);
  }
  return true;
}

void PieceLayerBricks::Explode() {
  RigidBody& body = Physics().GetRigidBody();
  // Has to come before the force, since a kinematic body does not respond to forces.
  body.SetKinematic(false);
  // With no origin set, the blast starts half a unit below the bar: one at (2, 3, 0) is pushed
  // from (2, 2.5, 0), and so upwards.
  body.AddExplosionForce(_explosionForce, _explosionOrigin.value_or(Position() + kExplosionOffset),
                         kExplosionRadius, _explosionUpwardsModifier);
  _bricksRenderer->OnAffectedByStar();
  SoundsSystem::Play(SoundIds::GoldenBricksBreak);
}
