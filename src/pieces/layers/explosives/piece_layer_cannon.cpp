/*
 * Turns each accepted hit on a cannon into a shot timed by its animation. TakeDamage lowers the
 * health, shuts out further hits and reports the layer ready; a later call to Shoot starts the
 * clip. Events in that clip call back into the layer, first to spawn the projectile and then to
 * accept hits again. After the last shot a second clip shrinks the cannon away and disables the
 * layer. Build must come before enabling, since Init works on the animator and spares made there.
 */
#include "pieces/layers/explosives/piece_layer_cannon.h"

#include "board/pieces/pieces_manager.h"
#include "board/powerups/cannon_projectile.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"
#include "pieces/live/piece.h"

namespace {

// By the health before the shot, from 1.
constexpr std::array HIT_ANIM_TRIGGERS{"die", "hit_2", "hit_3"};
constexpr float kMuzzle = 0.55f;
constexpr Color kWood = Color::Hex(0xc98548);
constexpr Vec3 kFacing{90, 0, 0};

Mesh BarrelMesh() {
  MeshBuilder mesh;
  mesh.Paint(Color::Hex(0x2a2f45), Color::Hex(0x59628a)).Sphere(0.29f, {{0, -0.08f, 0}});
  mesh.Frustum(0.28f, 0.2f, 0.6f, {{0, 0.22f, 0}});
  mesh.Paint(look::Gold).Torus(0.21f, 0.06f, {{0, 0.52f, 0}});
  mesh.Paint(look::Red).Polygon({{-0.14f, 0}, {0, 0.3f}, {0.14f, 0}}, {{0, 0, -0.31f}});
  return mesh.Build();
}

Mesh PlateMesh() {
  MeshBuilder mesh;
  mesh.Paint(look::Shade(look::Blue), look::Blue).RoundedBox({1, 1, 0.3f}, 0.12f, {{0, 0, 0.2f}});
  mesh.Paint(Color::Hex(0xbfeaff)).RoundedCylinder(0.42f, 0.1f, 0.03f, {{0, 0, 0.05f}, kFacing});
  return mesh.Build();
}

Mesh CartMesh() {
  MeshBuilder mesh;
  mesh.Paint(kWood, look::Sand).RoundedBox({0.96f, 0.9f, 0.3f}, 0.08f, {{0, 0.05f, 0.2f}});
  for (const float x : {-0.3f, 0.3f}) {
    mesh.Paint(look::Brown).RoundedCylinder(0.2f, 0.12f, 0.04f, {{x, -0.3f, -0.05f}, kFacing});
  }
  return mesh.Build();
}

Mesh SpareMesh() { return MeshBuilder().Segments(10).Paint(look::Orange, look::Gold).Sphere(0.13f).Build(); }

}  // namespace

void PieceLayerCannonDef::Fields(Archive& archive) {
  PieceLayerBlockerDef::Fields(archive);
  archive("_rotation", _rotation);
  archive("_turnBasedRotationParams", _turnBasedRotationParams);
}

void PieceLayerPhysicsCannonDef::Fields(Archive& archive) {
  PieceLayerBlockerDef::Fields(archive);
  archive("_initialRotation", _initialRotation);
}

// Nesting keeps the movements apart: the barrel node holds the aim, the tube inside it takes the
// recoil stretch, and the body around both shrinks at death. The recoil therefore follows the
// barrel at its angle without touching its rotation.
void PieceLayerCannonRenderer::BuildOn(Node& node, Mesh mount) {
  Node& body = MeshRenderer::AddChild(node, "Mount", std::move(mount)).GetNode();
  _barrel = body.AddChild("Barrel").SetLocalPosition({0, 0, -0.2f});
  Node& tube = MeshRenderer::AddChild(*_barrel, "Tube", Mesh::Shared("Cannon/Barrel", BarrelMesh)).GetNode();

  _animator = node.Add<Animator>();
  _animator->State("Idle");
  // The shot leaves at 0.2 s, between the squash at 0.18 and the stretch at 0.24, and the layer
  // hears that it is over at 0.45. The die and hit triggers are set together with this one, but
  // their states start only from Idle, so they wait for this clip to end.
  _animator
      ->State("Shoot", Clip()
                           .Stretch(tube, {{0, {1, 1, 1}},
                                           {0.18f, {1.3f, 0.7f, 1.3f}},
                                           {0.24f, {0.85f, 1.25f, 0.85f}},
                                           {0.45f, {1, 1, 1}, Ease::OutBack}})
                           .Event(0.2f, *this, &PieceLayerCannonRenderer::OnShootAnimationEvent)
                           .Event(0.45f, *this, &PieceLayerCannonRenderer::OnShootAnimationFinished))
      .OnTrigger("shoot")
      .Then("Idle");
  // What a shot costs shows after it.
  _animator
      ->State("Die", Clip()
                         .Scale(body, {{0, 1}, {0.3f, 0, Ease::InBack}})
                         .Event(0.3f, *this, &PieceLayerCannonRenderer::OnDeathAnimationFinished))
      .OnTrigger(HIT_ANIM_TRIGGERS[0])
      .From({"Idle"});
  for (const float x : {-0.32f, 0.32f}) {
    MeshRenderer& spare = MeshRenderer::AddChild(body, "Spare", Mesh::Shared("Cannon/Spare", SpareMesh));
    spare.GetNode().SetLocalPosition({x, -0.31f, -0.45f});
    _healthPieces.emplace_back(spare);
    // The list has already grown when the trigger is picked, so the spare at -0.32 gets index 1,
    // hit_2, and the one at 0.32 gets index 2, hit_3. Index 0 is left for the death.
    const char* trigger = HIT_ANIM_TRIGGERS[_healthPieces.size()];
    _animator->State(trigger, Clip().Scale(spare.GetNode(), {{0, 1}, {0.2f, 0, Ease::InBack}}))
        .OnTrigger(trigger)
        .From({"Idle"})
        .Then("Idle");
  }
}

void PieceLayerCannonRenderer::Init(int health, Action onDeathAnimationDone, Action onShootAnimationEvent,
                                    Action onShootAnimationDone) {
  _onDeathAnimationDone = std::move(onDeathAnimationDone);
  _onShootAnimationEvent = std::move(onShootAnimationEvent);
  _onShootAnimationDone = std::move(onShootAnimationDone);
  _isGonnaDie = false;
  _animator->Rebind();
  ShowHealth(health);
}

void PieceLayerCannonRenderer::ShowHealth(int health) {
  // One life is the ball in the barrel and the rest are spares: health 3 shows both, 2 the first,
  // 1 none. Above 3 both simply stay on.
  for (int i = 0; i < std::ssize(_healthPieces); ++i) _healthPieces[i]->SetEnabled(i < health - 1);
}

void PieceLayerCannonRenderer::Shoot(int health) {
  if (health <= 0) return;
  ShowHealth(health);  // A hard hit, or one hit on the heels of another, skips a spare's clip.
  // A hit trigger still waiting for Idle would otherwise play after this shot and shrink the wrong
  // spare.
  for (const char* trigger : HIT_ANIM_TRIGGERS) _animator->ResetTrigger(trigger);
  _animator->SetTrigger("shoot");
  // With 3 lives before the shot, index 2 shrinks the second spare; with 1, index 0 starts the
  // death. From 4 up there is no clip, as both spares are still needed.
  if (health <= std::ssize(HIT_ANIM_TRIGGERS)) _animator->SetTrigger(HIT_ANIM_TRIGGERS[health - 1]);
  _isGonnaDie = health == 1;
}

void PieceLayerCannonRenderer::OnShootAnimationFinished() {
  CallIfSet(_onShootAnimationDone);
  if (_isGonnaDie) SoundsSystem::Play("cannon_disappear");
}

void PieceLayerCannonRenderer::OnDeathAnimationFinished() {
  // The body has shrunk to nothing by now, but this node above it keeps its scale. The effect
  // comes before the callback, which disables the layer.
  PlayEffect(BuildCannonHitEffect, GetNode().Position(), GetNode().WorldScale().x);
  CallIfSet(_onDeathAnimationDone);
}

void PieceLayerCannonBase::BuildOn(Node& root, Mesh mount) {
  auto& renderer = AddRenderer<PieceLayerCannonRenderer>(root);
  renderer.BuildOn(renderer.GetNode(), std::move(mount));
  _boxCollider = AddCollider<BoxCollider>(root);
}

PieceLayerCannonRenderer& PieceLayerCannonBase::GetPieceLayerCannonRenderer() const {
  return static_cast<PieceLayerCannonRenderer&>(*_pieceLayerRenderer);
}

void PieceLayerCannonBase::OnEnableLayer() {
  PieceLayerBlockerBase::OnEnableLayer();
  StackRendererAndCollider(*_boxCollider);
  _readyToShoot = true;
  _piecesManager = nullptr;
  GetPieceLayerCannonRenderer().Init(
      Health(), [this] { DisableLayer(); }, [this] { OnShoot(); }, [this] { OnShootFinished(); });
  _projectileSpeed = GameData::Get().GetPieceParametersData().CannonProyectileSpeed();
}

void PieceLayerCannonBase::Aim(float degrees) {
  GetPieceLayerCannonRenderer().Barrel().SetLocalEulerAngles({0, 0, degrees});
}

bool PieceLayerCannonBase::TakeDamage(int damage) {
  // Both checks are needed: _readyToShoot turns true again even after the last shot, and then only
  // the spent health keeps hits out.
  if (Health() <= 0 || !_readyToShoot) return false;
  CannonDef().SetHealth(Health() - damage);
  _readyToShoot = false;
  SetReadyToAct("ReadyToShoot");
  return true;
}

void PieceLayerCannonBase::Shoot(PiecesManager& piecesManager) {
  // Kept because the projectile is spawned by a clip event, after this call has returned.
  _piecesManager = piecesManager;
  // The damage is already taken off, while the renderer counts from before the shot: 2 left is
  // passed on as 3.
  GetPieceLayerCannonRenderer().Shoot(Health() + 1);
  SetActing("shooting");
  SoundsSystem::Play("cannon_shoot");
}

void PieceLayerCannonBase::OnShoot() {
  // Read at the moment of firing, so a barrel that has turned since the hit shoots where it now
  // points. At size 2 the flash sits 1.1 from the centre and has size 1.
  const Quat aim = GetPieceLayerCannonRenderer().Barrel().LocalRotation();
  const float size = CannonDef().Size();
  CannonProjectile::Spawn(Position(), aim).Init(*_piecesManager, _projectileSpeed, size, false);
  PlayEffect(BuildCannonHitEffect, Position() + aim * axis::Up * (kMuzzle * size), size / 2);
}

// After its last shot it stays reserved, or the level could be lost just before it counts for the goal.
void PieceLayerCannonBase::OnShootFinished() {
  if (Health() > 0) SetIdle();
  _readyToShoot = true;
}

void PieceLayerCannon::Build(Node& root) { BuildOn(root, Mesh::Shared("Cannon/Plate", PlateMesh)); }

void PieceLayerCannon::RegisterTriggers() {
  PieceLayerCannonBase::RegisterTriggers();
  RegisterTrigger(TriggerTypes::TurnBased, [this] {
    if (_turnBasedRotator) _turnBasedRotator->OnTurnDone();
  });
}

void PieceLayerCannon::OnEnableLayer() {
  PieceLayerCannonBase::OnEnableLayer();
  Aim(Def().Rotation());
  Stack<PiecePropertyKinematic>(Physics());
  if (!Def().RotationParams()) return;
  _turnBasedRotator = GetNode().Add<TurnBasedRotator>();
  _turnBasedRotator->Setup(*Def().RotationParams(), GetPieceLayerCannonRenderer().Barrel());
}

void PieceLayerCannon::OnDisableLayer() {
  // Each enabling with rotation params adds a new rotator, so the old one must go or two would
  // turn the same barrel.
  if (const auto rotator = std::exchange(_turnBasedRotator, nullptr)) rotator->Destroy();
}

void PieceLayerPhysicsCannon::Build(Node& root) {
  BuildOn(root, Mesh::Shared("Cannon/Cart", CartMesh));
  records::Read(Json::Parse(R"({"_applyLimits": true})"), _rotationData);
}

void PieceLayerPhysicsCannon::OnEnableLayer() {
  PieceLayerCannonBase::OnEnableLayer();
  Aim(Def().InitialRotation());
}
