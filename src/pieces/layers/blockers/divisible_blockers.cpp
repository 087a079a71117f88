/*
 * Drives rocks and yarn balls, whose size is looked up from their health. A hit lowers the health,
 * throws chips and marks the piece ready to act under "Damaged", but does not itself create the
 * halves. Each enabled piece is invulnerable for a while, and one born from another rock also
 * starts with a small collider that grows to full size. The goal methods turn health into the
 * number of smallest pieces it stands for.
 */
#include "pieces/layers/blockers/divisible_blockers.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/art/blocker_art.h"

void PieceLayerDivisibleBlockerDef::UpdateFromDef(const PieceLayerDef& otherLayerDef) {
  PieceLayerBlockerDef::UpdateFromDef(otherLayerDef);
  // The cast to a reference throws std::bad_cast if the other definition is not of a divisible
  // blocker.
  _createdFromOtherRock =
      dynamic_cast<const PieceLayerDivisibleBlockerDef&>(otherLayerDef)._createdFromOtherRock;
}

float RockGameData::RockSize(int health) const {
  // Health 1 reads entry 0. With three sizes, health 5 reads entry 2. An empty table makes at()
  // throw.
  return _rockSizes.at(math::Clamp(health - 1, 0, int(_rockSizes.size()) - 1));
}

void RockGameData::Fields(Archive& archive) { archive("_rockSizes", _rockSizes); }

void PieceLayerRockRenderer::Dress(const BlockerArt& art, const Material& material) {
  MeshRenderer::AddChild(GetNode(), "Body", art.body, material);
  _brokenRendererTemplate = BrokenTemplate::Chips(art.chips, 6);
}

void PieceLayerDivisibleBlockerBase::BuildDivisible(Node& root, const BlockerArt& art,
                                                    const Material& material) {
  _rockRenderer = AddRenderer<PieceLayerRockRenderer>(root);
  _rockRenderer->Dress(art, material);
  _collider = AddCollider<SphereCollider>(root);
}

void PieceLayerDivisibleBlockerBase::OnEnableLayer() {
  _invulnerable = true;
  Start(StopInvulnerabilityLater());
  // Undoes a smaller scale that an unfinished Grow may have left behind.
  _collider->GetNode().SetLocalScale(1);
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyPhysicMass>(Physics(), _physicMass);

  auto& def = static_cast<PieceLayerDivisibleBlockerDef&>(BlockerDef());
  // Worked out on each enable, so the size follows the health the piece has now.
  def.SetSize(tuning::Get<RockGameData>("RockGameData").RockSize(Health()));
  ClampHealth(_rockRenderer->HealthPiecesCount());
  PieceLayerBlockerBase::OnEnableLayer();
  // Comes after the reset of the scale above, which would otherwise undo its starting value.
  if (def.CreatedFromOtherRock()) Start(Grow());
}

Task<> PieceLayerDivisibleBlockerBase::StopInvulnerabilityLater() {
  co_await Seconds(_timeInvulnerableOnSpawn);
  _invulnerable = false;
}

// The two halves are born overlapping; small colliders keep them from shooting apart.
Task<> PieceLayerDivisibleBlockerBase::Grow() {
  _collider->GetNode().SetLocalScale(_initialScaleFactor);
  co_await Seconds(_initialWait);
  for (float elapsed = 0; elapsed < _scaleAnimationDuration;) {
    // The collider changes in step with the physics. Halfway, at 0.125 seconds, its scale is 0.9.
    co_await NextPhysicsStep();
    elapsed += frame::kPhysicsStep;
    _collider->GetNode().SetLocalScale(
        math::Lerp(_initialScaleFactor, 1.f, elapsed / _scaleAnimationDuration));
  }
}

bool PieceLayerDivisibleBlockerBase::TakeDamage(int damage) {
  if (_invulnerable || Health() <= 0) return false;
  // Nothing here clears this after a hit except a spawn timer still running, so further hits in
  // the same moment do not split the piece twice.
  _invulnerable = true;
  BlockerDef().SetHealth(Health() - damage);
  _rockRenderer->Hit(GetSize());
  SetReadyToAct("Damaged");
  SoundsSystem::Play(SoundIds::RockTakeDamage(Health()));
  return true;
}

int PieceLayerDivisibleBlockerBase::GetAmountToCollectInSilentRemoval() const {
  // Health 3 is worth 4 smallest pieces. The test for zero also avoids a shift by a negative
  // amount.
  return Health() > 0 ? 1 << (Health() - 1) : 0;
}

int PieceLayerDivisibleBlockerBase::ModifyToCountAsCollectableGoalAndGetMissingGoals() {
  // Read before the health is cleared, because it would be 0 afterwards.
  const int worth = GetAmountToCollectInSilentRemoval();
  BlockerDef().SetHealth(0);
  // The piece itself counts as one: from health 3 it is worth 4, so 3 are reported missing. A
  // piece already at 0 reports none.
  return std::max(worth - 1, 0);
}

void PieceLayerRock::Build(Node& root) { BuildDivisible(root, blocker_art::Rock(), Material::Matte()); }

void PieceLayerRock::OnEnableLayer() {
  Stack<PiecePropertyPhysicAngularDrag>(Physics(), _angularDrag);
  PieceLayerDivisibleBlockerBase::OnEnableLayer();
}

void PieceLayerYarnBall::Build(Node& root) {
  BuildDivisible(root, blocker_art::YarnBall(), Material::Matte());
}
