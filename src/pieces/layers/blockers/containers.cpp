/*
 * Covers a ball with ice or a cage and shows the ball's own look inside. Enabling the layer moves
 * the renderer of the layer below under a content node, and disabling it moves that renderer back
 * to its former parent. TakeDamage in the shared base lowers the health, disables the layer at
 * zero and then calls ShowHit, where ice and cage play their own sound and effects. Ice leaves the
 * ball free to move, while the cage makes it kinematic.
 */
#include "pieces/layers/blockers/containers.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "pieces/layers/blockers/art/blocker_art.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/rendering/piece_renderer.h"

void RendererWithPieceInside::SetContent(Ref<PieceLayerRenderer> content, float scale) {
  _content = content;
  if (!content) return;
  // Remembered before the move below, as RestoreContent has no other way to find the old parent.
  _contentParent = content->GetNode().Parent();
  _contentRoot->SetLocalScale(scale);
  content->GetNode().SetParent(*_contentRoot, Keep::Local);
  // The content keeps its local values through the change of parent, so they are reset to seat it
  // in the container.
  content->ResetLocalPlacement();
}

void RendererWithPieceInside::RestoreContent() {
  // The field is emptied at once, so a second call finds nothing to restore.
  const Ref<PieceLayerRenderer> content = std::exchange(_content, nullptr);
  // When the whole piece is released, the inner layer may have taken its look home already.
  if (!content || Ref<Node>(content->GetNode().Parent()) != _contentRoot) return;
  content->GetNode().SetParent(_contentParent, Keep::Local);
}

void PieceLayerContainsPieceInside::OnEnableLayer() {
  // Fetched before this layer stacks its own renderer, so that it is the look of the layer below.
  const Ref<PieceLayerRenderer> content = GetPieceRenderer().GetPieceLayerRenderer();
  StackRendererAndCollider(*_collider);
  _commonRenderer.SetContent(content, _scaleOfPieceInside);
}

void PieceLayerContainsPieceInside::OnDisableLayer() {
  _commonRenderer.RestoreContent();
  SetIdle();
}

bool PieceLayerContainsPieceInside::TakeDamage(int damage) {
  if (Health() <= 0) return false;
  BlockerDef().SetHealth(Health() - damage);
  // At health 1, a hit of 1 gives the ball its look back here, and ShowHit then sees health 0 and
  // shows the break.
  if (Health() == 0) DisableLayer();
  ShowHit(PieceNode().LocalScale().x);
  return true;
}

Node& PieceLayerIceRenderer::Dress() {
  const BlockerArt art = blocker_art::Ice();
  Node& model = GetNode().AddChild("Model");
  SetMainRenderer(MeshRenderer::AddChild(model, "Ice", art.glass, Material::LitTransparent()));
  MeshRenderer::AddChild(model, "Glints", art.body);
  for (const Mesh& stage : art.lifeParts)
    _healthPieces.emplace_back(MeshRenderer::AddChild(model, "Stage", stage));
  _brokenRendererTemplate = BrokenTemplate::Chips(art.chips, 10);
  _frostFx = blocker_effects::AddPuff(GetNode(), "particles/shard", art.chips);

  _animator = GetNode().Add<Animator>();
  _animator->State("Idle");
  // Each hit that the ice survives shows the last coat for 0.4 seconds and then hides it, even if
  // it was lost earlier. This needs at least one life part, as back() is not valid on an empty
  // list.
  const Clip hit = blocker_effects::Hit(model).Track(*_healthPieces.back(), &MeshRenderer::SetEnabled,
                                                     {{0, true}, {0.4f, false}});
  for (const char* trigger : {"hit_1", "hit_2"}) _animator->State(trigger, hit).OnTrigger(trigger);
  return model;
}

void PieceLayerIceRenderer::SetHealth(int health) {
  // Health 3 shows coats 0 and 1; health 1 shows none.
  for (int i = 0; i < HealthPiecesCount(); ++i) _healthPieces[i]->SetEnabled(i < health - 1);
}

void PieceLayerIceRenderer::Hit(int currentHealth, float size) {
  if (currentHealth == 0) {
    _brokenRendererTemplate.CreateEffect(GetNode(), size);
    return;
  }
  SetHealth(currentHealth);
  _animator->SetTrigger(PieceLayerPartsRenderer::HIT_ANIM_TRIGGERS.at(currentHealth));
  _frostFx->Restart();
}

void PieceLayerIce::Build(Node& root) {
  _iceRenderer = AddRenderer<PieceLayerIceRenderer>(root);
  // The content node hangs under the model that the hit clip moves, so the ball shakes along with
  // the ice.
  _commonRenderer.Build(_iceRenderer->Dress());
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
}

void PieceLayerIce::OnEnableLayer() {
  PieceLayerContainsPieceInside::OnEnableLayer();
  ClampHealth(_iceRenderer->HealthPiecesCount());
  _iceRenderer->SetHealth(Health());
}

void PieceLayerIce::ShowHit(float size) {
  SoundsSystem::Play(SoundIds::IceTakeDamage(Health()));
  _iceRenderer->Hit(Health(), size);
}

void PieceLayerCage::Build(Node& root) {
  const BlockerArt art = blocker_art::Cage();
  _cageRenderer = AddRenderer<PieceLayerPartsRenderer>(root);
  _commonRenderer.Build(_cageRenderer->Dress(art));
  _woodFx = blocker_effects::AddPuff(_cageRenderer->GetNode(), "particles/shard", art.chips);
  _collider = AddCollider<BoxCollider>(root);
}

void PieceLayerCage::OnEnableLayer() {
  PieceLayerContainsPieceInside::OnEnableLayer();
  Stack<PiecePropertyKinematic>(Physics());
  ClampHealth(_cageRenderer->HealthPiecesCount());
  // No callback is needed for the end of the break, since TakeDamage disables the layer itself.
  _cageRenderer->Init(Health(), nullptr);
}

void PieceLayerCage::OnInitForUi(UIType uiType) {
  PieceLayerContainsPieceInside::OnInitForUi(uiType);
  // In the interface a cage is drawn as on its last life, whatever its health.
  _cageRenderer->Init(1, nullptr);
}

void PieceLayerCage::ShowHit(float size) {
  SoundsSystem::Play(SoundIds::CageTakeDamage(Health()));
  _cageRenderer->Hit(Health(), size);
  // The puff is for hits that the cage survives.
  if (Health() > 0) _woodFx->Restart();
}
