/*
 * Runs explosives that count down their last three lives on lamps and blow up through an
 * animation. TakeDamage passes the new health to the renderer, where one integer selects the clip,
 * and reports the layer ready to act at 0. Explode then hands the renderer a callback; the last
 * event of the explosion clip breaks the model and runs it, which shows the blast, disables the
 * layer and tells the caller. Bomb and crate share this path and differ in model, sounds, collider
 * and physics.
 */
#include "pieces/layers/explosives/piece_layer_explosive_blocker.h"

#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"
#include "pieces/layers/powerups/powerup_models.h"
#include "pieces/live/piece.h"

namespace {

constexpr char kLife[] = "life";
constexpr int kLamps = 3;
constexpr Color kIron = Color::Hex(0x23252f);
constexpr Color kSteel = Color::Hex(0x7b86a3);
constexpr Color kCrate = Color::Hex(0xe5353f);
// The mesh ends its fuse at this point and BuildAround puts the sparks there, so one constant
// keeps them together.
constexpr Vec3 kBombFuseTip{0.2f, 0.72f, 0};
constexpr Vec3 kCrateFuseTip{0.14f, 0.66f, -0.3f};

Mesh BombMesh() {
  MeshBuilder mesh;
  mesh.Segments(24).Paint(kIron, kSteel).Sphere(0.5f);
  mesh.Segments(12).Paint(look::Gold).RoundedCylinder(0.15f, 0.16f, 0.04f, {{0, 0.5f, 0}});
  mesh.Paint(look::Sand)
      .Rod({0, 0.55f, 0}, {0.05f, 0.68f, 0}, 0.035f)
      .Rod({0.05f, 0.68f, 0}, kBombFuseTip, 0.035f);
  return mesh.Build();
}

Mesh CrateMesh() {
  constexpr float kFront = -0.43f;
  constexpr float kStroke = 0.065f;
  MeshBuilder mesh;
  mesh.Paint(look::Shade(kCrate), kCrate).RoundedBox({1, 1, 0.8f}, 0.08f);
  mesh.Paint(look::Sand).Rod({0, 0.48f, -0.3f}, kCrateFuseTip, 0.035f);
  // Everything up to Pop is raised by 0.12. The label's front is at z -0.42, half of 0.84, and the
  // strokes lie at -0.43 so that they are not buried in it.
  mesh.Push({{0, 0.12f, 0}}).Paint(look::Cream).Box({0.9f, 0.44f, 0.84f}).Paint(look::Ink);
  // Each pass draws a whole T and one upright of the N between them.
  for (const float side : {-1.f, 1.f}) {
    mesh.Quad({0.23f, kStroke}, {{0.28f * side, 0.12f, kFront}});
    mesh.Quad({kStroke, 0.3f}, {{0.28f * side, 0, kFront}});
    mesh.Quad({kStroke, 0.3f}, {{0.085f * side, 0, kFront}});
  }
  // The slanted stroke of the N: 0.31 long at 33 degrees, it spans about 0.17 across, the gap
  // between the uprights at -0.085 and 0.085.
  mesh.Quad({kStroke, 0.31f}, {{0, 0, kFront}, {0, 0, 33}});
  return mesh.Pop().Build();
}

Mesh LampMesh() { return MeshBuilder().Segments(10).Paint(look::Orange, look::Gold).Sphere(0.1f).Build(); }

}  // namespace

void PieceLayerBombRenderer::Build(Node& node) {
  BuildAround(node, Mesh::Shared("Explosives/Bomb", BombMesh), kBombFuseTip, {0, -0.03f, -0.47f},
              BrokenTemplate::Chips({kIron, kSteel, look::Gold}));
}

void PieceLayerTNTRenderer::Build(Node& node) {
  BuildAround(node, Mesh::Shared("Explosives/TNT", CrateMesh), kCrateFuseTip, {0, -0.29f, -0.4f},
              BrokenTemplate::Chips({kCrate, look::Cream}));
}

void PieceLayerBombRenderer::BuildAround(Node& node, Mesh model, Vec3 fuseTip, Vec3 lamps,
                                         BrokenTemplate broken) {
  _brokenRendererTemplate = std::move(broken);
  Node& body = MeshRenderer::AddChild(node, "Body", std::move(model)).GetNode();
  Node& sparks = ParticleSystem::AddChild(body, "Fuse", powerup_models::Sparks(24, 0.34f))
                     .GetNode()
                     .SetLocalPosition(fuseTip);
  sparks.SetActive(false);
  std::vector<Ref<Node>> lampNodes;
  for (int i = 0; i < kLamps; ++i) {
    Node& lamp = MeshRenderer::AddChild(body, "Lamp", Mesh::Shared("Explosives/Lamp", LampMesh)).GetNode();
    lampNodes.emplace_back(lamp.SetLocalPosition(lamps + Vec3(0.25f * float(i - 1), 0, 0)));
  }
  // Makes the clip for a number of lives left: with 2, lamps 0 and 1 stay on and lamp 2 goes out.
  // The sparks are on in each of these clips, so only Calm shows no fire.
  const auto stage = [&](int life) {
    Clip clip;
    for (int i = 0; i < kLamps; ++i) clip.Active(*lampNodes[i], {{0, i < life}});
    return clip.Active(sparks, {{0, true}});
  };

  _animator = node.Add<Animator>();
  _animator->SetDefault(kLife, kLamps);
  _animator->State("Calm");
  _animator->State("Lit", stage(2).Scale(body, {{0, 1}, {0.08f, 1.18f}, {0.3f, 1, Ease::OutBack}}))
      .OnInteger(kLife, 2);
  // The scale starts and ends at 1, so the loop has no jump.
  _animator->State("Throbbing", stage(1).Scale(body, {{0, 1}, {0.15f, 1.08f}, {0.6f, 1}}).Loop())
      .OnInteger(kLife, 1);
  _animator
      ->State("Explode", stage(0)
                             .Scale(body, {{0, 1}, {0.12f, 0.88f}, {0.35f, 1.5f, Ease::InQuad}})
                             .Event(0.35f, *this, &PieceLayerBombRenderer::AnimationHaveExploded))
      .OnInteger(kLife, 0);
}

void PieceLayerBombRenderer::Init(int health) {
  _onExplosionDone = nullptr;
  _animator->Rebind();
  // At least 1, because 0 would start the explosion at once. Health above 3 matches no other state
  // and stays in Calm.
  _animator->SetInteger(kLife, std::max(health, 1));
}

void PieceLayerBombRenderer::Hit(int currentLHealth) {
  // Health of 3 and more looks the same, so after a start at 5 the value stays 5 until the hit
  // that leaves 2.
  if (currentLHealth < kLamps) _animator->SetInteger(kLife, currentLHealth);
}

void PieceLayerBombRenderer::Explode(Action onExplosionDone, float pieceScaleSize) {
  _animator->SetInteger(kLife, 0);
  _onExplosionDone = std::move(onExplosionDone);
  _size = pieceScaleSize;
}

void PieceLayerBombRenderer::AnimationHaveExploded() {
  _brokenRendererTemplate.CreateEffect(GetNode(), _size);
  // The member is emptied before the call, so the callback runs only once and a new one set during
  // the call is not lost.
  CallIfSet(std::exchange(_onExplosionDone, nullptr));
}

PieceLayerBombRenderer& PieceLayerExplosiveBlocker::GetPieceLayerBombRenderer() const {
  return static_cast<PieceLayerBombRenderer&>(*_pieceLayerRenderer);
}

void PieceLayerExplosiveBlocker::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  GetPieceLayerBombRenderer().Init(Health());
  const PieceParametersData& tuning = GameData::Get().GetPieceParametersData();
  _physicActionRadius = tuning.BombPhysicRadius();
  _damageActionRadius = tuning.BombDamageRadius();
  _shockWaveForce = tuning.BombPhysicPushForce();
  PieceLayerBlockerBase::OnEnableLayer();
}

bool PieceLayerExplosiveBlocker::TakeDamage(int damage) {
  if (!PieceLayerBlockerBase::TakeDamage(damage)) return false;
  GetPieceLayerBombRenderer().Hit(Health());
  SoundsSystem::Play(Health() > 0 ? _fuseSound : _explodeSound);
  if (Health() == 0) SetReadyToAct("Explode");
  return true;
}

void PieceLayerExplosiveBlocker::Explode(Action onExplode) {
  SetActing("Explosion");
  // Copies onExplode, since the clip runs this after Explode has returned. The blast is placed
  // before the layer is disabled, and the caller hears last.
  const auto blowUp = [this, onExplode] {
    PlayEffect(BuildBlastEffect, Position(), _damageActionRadius);
    DisableLayer();
    CallIfSet(onExplode);
  };
  GetPieceLayerBombRenderer().Explode(blowUp, PieceNode().LocalScale().x);
}

void PieceLayerBomb::Build(Node& root) {
  AddRenderer<PieceLayerBombRenderer>(root);
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = GameData::Get().RotationData();
  _fuseSound = "bomb_fuse";
  _explodeSound = "bomb_explode";
}

void PieceLayerTNT::Build(Node& root) {
  AddRenderer<PieceLayerTNTRenderer>(root);
  _collider = AddCollider<BoxCollider>(root);
  _fuseSound = "tnt_box_fuse";
  _explodeSound = "tnt_box_explode";
}

void PieceLayerTNT::OnEnableLayer() {
  // Kinematic, so pushes do not move the crate; the bomb stacks no such property.
  Stack<PiecePropertyKinematic>(Physics());
  PieceLayerExplosiveBlocker::OnEnableLayer();
}
