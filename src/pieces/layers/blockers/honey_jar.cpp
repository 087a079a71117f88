/*
 * Runs a jar of honey that cracks under hits and breaks at zero health. TakeDamage lets the base
 * class lower the health, marks the jar ready to act under "Explode" once none is left, and then
 * has the renderer show the hit. The layer is not disabled there but through a callback handed to
 * the renderer, which leaves time for the break clip. GenerateProjectile makes one blob of honey,
 * detached from the jar.
 */
#include "pieces/layers/blockers/honey_jar.h"

#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/physics/collider.h"
#include "look/animation/transform_animator.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"

namespace {

constexpr Color kHoney = Color::Hex(0xffb21f);

}  // namespace

void PieceLayerHoneyJarDef::Fields(Archive& archive) {
  PieceLayerBlockerDef::Fields(archive);
  archive("_projectileAmount", _projectileAmount);
}

void PieceLayerHoneyJarRenderer::Build(Node&) {
  Node& model = Dress(blocker_art::HoneyJar());
  // The model swells to 1.25 and shrinks to nothing by 0.2 seconds, the moment at which the event
  // fires.
  _animator
      ->State("Break", Clip()
                           .Scale(model, {{0, 1}, {0.06f, 1.25f}, {0.2f, 0, Ease::InQuad}})
                           .Event(0.2f, *this, &PieceLayerHoneyJarRenderer::OnDeathAnimationFinished))
      .OnTrigger(HIT_ANIM_TRIGGERS[0]);
}

void PieceLayerHoneyJarRenderer::Hit(int currentHealth, float size) {
  // With two life parts and health 5, the hits that leave 4, 3 or 2 show nothing, and the one that
  // leaves 1 is the first to be seen.
  if (currentHealth >= HealthPiecesCount()) return;
  if (currentHealth > 0) return PieceLayerPartsRenderer::Hit(currentHealth, size);
  // Zero health is handled here and not in the base method, so that the jar's own break clip plays
  // along with the chips.
  _animator->SetTrigger(HIT_ANIM_TRIGGERS[0]);
  _brokenRendererTemplate.CreateEffect(GetNode(), size);
}

void PieceLayerHoneyJar::Build(Node& root) {
  AddRenderer<PieceLayerHoneyJarRenderer>(root);
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer(30);
  _goToPieceAnimationData = BezierTransformAnimationData{.BezierDownRandomRangeValues = {-3, -2}};
  _stickinessProperties.GooColor = kHoney;
}

// Its health may be more than the art shows.
void PieceLayerHoneyJar::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyPhysicAngularDrag>(Physics(), _angularDrag);
  // The layer has to outlast its last hit, so disabling it is left to the renderer.
  PartsRenderer().Init(Health(), [this] { DisableLayer(); });
  PieceLayerBlockerBase::OnEnableLayer();
}

bool PieceLayerHoneyJar::TakeDamage(int damage) {
  if (!PieceLayerBlockerBase::TakeDamage(damage)) return false;
  if (Health() == 0) {
    // Reached only if the base class accepted the hit, so a refused one neither sounds nor acts.
    SoundsSystem::Play(GetSound());
    SetReadyToAct("Explode");
  }
  PartsRenderer().Hit(Health(), Def().Size());
  return true;
}

std::string_view PieceLayerHoneyJar::GetSound() const { return SoundIds::BottleActivated; }

// Where the jar is drawn and as it is turned; the blob itself stays in front of the board however the jar
// has rolled.
TransformAnimator& PieceLayerHoneyJar::GenerateProjectile() const {
  const Node& jar = PartsRenderer().GetNode();
  // The node is created without a parent, so its local placement is its place in the world and the
  // jar's world values fit.
  Node& projectile = Node::Create("Honey").SetLocalPosition(jar.Position()).SetLocalRotation(jar.Rotation());
  MeshRenderer& blob = MeshRenderer::AddChild(projectile, "Blob", Mesh::Sphere());
  blob.SetColor(kHoney);
  // Set in world space after the projectile is turned, so the offset of -1 in z points at the
  // player and not along the jar's own axis.
  blob.GetNode().SetPosition(jar.Position() + Vec3(0, 0, -1)).SetLocalScale(0.4f);
  // The projectile is no child of the piece and would not go away with it, so it is handed over
  // for clearing up.
  AutoDestroyGameplaySceneObjects::Instance().Add(projectile);
  return projectile.Add<TransformAnimator>();
}
