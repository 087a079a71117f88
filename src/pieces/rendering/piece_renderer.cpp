/*
 * Turns requests about a piece's appearance into animator triggers, shader values on its layer
 * renderers, and particle effects. `Init` and `DeInit` enclose one use of a piece, and `DeInit`
 * must leave nothing behind that the next user could see. Material, number and highlight go to the
 * current layer renderer, while grey goes to every layer renderer found below this node. Visuals
 * from sticky walls and water are recorded here, so that each kind hangs on the piece once and can
 * be removed later.
 */
#include "pieces/rendering/piece_renderer.h"

#include "core/services/service_locator.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "look/animation/animator_wrapper.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/piece_render_animator_handler.h"

namespace {

constexpr float kDestroySeconds = 3;
constexpr float kMergeSeconds = 2.5f;
constexpr float kOtherSeconds = 5;

// Gives an effect the piece's size, and its layer if one is named, once it has arrived.
Task<> FitEffect(Task<Ref<Node>> spawn, Vec3 scale, std::optional<int> layer) {
  // The effect may arrive late or not at all. Scale and layer were copied when the effect was
  // requested, so the piece is not needed any more at this point.
  const Ref<Node> effect = co_await spawn;
  if (!effect) co_return;
  effect->SetWorldScale(scale);
  if (layer) effect->SetLayerRecursively(*layer);
}

}  // namespace

void PieceAttachedVisual::DisappearInstant() {
  // Hidden first, so that it is out of sight even if the node outlives this call for a while.
  GetNode().SetActive(false);
  GetNode().Destroy();
}

void PieceRenderer::Init() {
  // Undoes what an earlier use may have left: a trail switched off by `InitForUi`, and a death
  // hint flag that would swallow the first hint of this use.
  GetNode().SetActive(true);
  _trail->SetEnabled(true);
  _isDeathHint = false;
}

void PieceRenderer::DeInit() {
  // The effects stop before the pose is reset, since one still running could move or scale the
  // node again afterwards.
  _animationHandler->DeInit();
  GetNode().SetLocalPosition(Vec3(0)).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
  // A visual that is still fading is no longer recorded, and must not be seen on the next user of this piece.
  for (const auto& visual : GetNode().Parent()->GetAllInChildren<PieceAttachedVisual>(Search::All)) {
    visual->DisappearInstant();
  }
  // Emptying both records lets the next use attach its own visuals. Those the search above has
  // already destroyed are skipped here.
  for (auto* recorded : {&_stickyBoardWallContactVisualLayerController, &_waterVFXForPieceController}) {
    const Ref<PieceAttachedVisual> visual = std::exchange(*recorded, nullptr);
    if (visual && !visual->GetNode().IsBeingDestroyed()) visual->DisappearInstant();
  }
}

void PieceRenderer::InitForUi() { _trail->SetEnabled(false); }
void PieceRenderer::ResetFromUi() { _trail->SetEnabled(true); }
void PieceRenderer::AddChild(Node& child) { child.SetParent(GetNode()); }

void PieceRenderer::InShooter() { _animatorWrapper->SetTrigger(ANIM_EVENT_SPAWN); }
void PieceRenderer::GoToDissapear() { _animatorWrapper->SetTrigger(ANIM_EVENT_DISAPPEAR); }
void PieceRenderer::SetSticked() { _animatorWrapper->SetTrigger(ANIM_EVENT_STICKED); }

void PieceRenderer::GoToIdle() {
  _isDeathHint = false;
  _animatorWrapper->SetTrigger(ANIM_EVENT_IDLE);
}

void PieceRenderer::GoToDeathHint() {
  // `exchange` returns the old flag: the first call gets false and fires the trigger, a second
  // gets true and does nothing. This keeps repeated calls from restarting the pulse.
  if (!std::exchange(_isDeathHint, true)) _animatorWrapper->SetTrigger(ANIM_EVENT_DEATH_HINT);
}

// The spawns belong to the particle service, since the piece is often gone before they arrive.
void PieceRenderer::PlayParticle(ParticlesManager::EParticleType type) {
  using enum ParticlesManager::EParticleType;
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  if (!particles) return;
  const auto spawn = [&](Vec3 position, float seconds) {
    return particles->SpawnColorParticle(type, PieceMaterial(), _particlesColor, position, seconds);
  };
  if (type == REWARDED_COINS) {
    // Coins are spawned at the world origin rather than at the piece, but still take its size.
    particles->Start(FitEffect(spawn(Vec3(0), 0), GetNode().WorldScale(), {}));
  } else if (type == DESTROY_PIECE) {
    particles->Start(FitEffect(spawn(GetNode().Position(), kDestroySeconds), GetNode().WorldScale(), {}));
  } else {
    // The other types keep the size they were made with, as they do not pass through `FitEffect`.
    particles->Start(spawn(GetNode().Position(), kOtherSeconds));
  }
}

void PieceRenderer::PlayMergeParticle(EMergeType type, bool onPieceLayer) {
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  if (!particles) return;
  // Position and size come from the parent node, so the burst does not pick up whatever scale an
  // animation has given this node at the moment.
  const Node& piece = *GetNode().Parent();
  auto spawn =
      particles->SpawnMergeParticle(type, PieceMaterial(), _particlesColor, piece.Position(), kMergeSeconds);
  particles->Start(
      FitEffect(spawn, piece.WorldScale(), onPieceLayer ? std::optional(piece.Layer()) : std::nullopt));
}

Material PieceRenderer::PieceMaterial() const {
  // Without a layer renderer this is a default material, and the particle methods still spawn
  // their effect with it.
  return _pieceLayerRenderer ? _pieceLayerRenderer->PieceSharedMaterial() : Material();
}

void PieceRenderer::SetMaterial(const Material& material) {
  if (_pieceLayerRenderer) _pieceLayerRenderer->SetMaterial(material);
}

void PieceRenderer::RotateTo(Quat rotation) {
  if (_pieceLayerRenderer) _pieceLayerRenderer->GetNode().SetRotation(rotation);
}

void PieceRenderer::SetPieceNumber(Ref<PieceLayerRenderer> layerRenderer, int index) {
  // When this does nothing, a number written earlier stays; only `RemovePieceNumber` clears it.
  if (layerRenderer && _pieceLayerRenderer && !IsFruitReSkinEnabled())
    _pieceLayerRenderer->SetNumberIndex(index);
}

void PieceRenderer::RemovePieceNumber() {
  if (_pieceLayerRenderer) _pieceLayerRenderer->ClearNumber();
}

// A ball that shows through ice or a cage turns grey with it.
void PieceRenderer::ActivateGreyScale(float posY) {
  for (const auto& look : GetNode().GetAllInChildren<PieceLayerRenderer>()) look->ActivateGreyScale(posY);
}

void PieceRenderer::UpdateGreyScale(float posY) {
  // The search is repeated on every call, so no list has to be kept in step as layer renderers
  // come and go.
  for (const auto& look : GetNode().GetAllInChildren<PieceLayerRenderer>()) look->UpdateGreyScale(posY);
}

void PieceRenderer::DeactivateGreyScale() {
  for (const auto& look : GetNode().GetAllInChildren<PieceLayerRenderer>()) look->DeactivateGreyScale();
}

void PieceRenderer::ActivateHighlight(const Material& material) {
  if (_pieceLayerRenderer) _pieceLayerRenderer->ActivateHighlight(material);
}

void PieceRenderer::DeactivateHighlight() {
  if (_pieceLayerRenderer) _pieceLayerRenderer->DeactivateHighlight();
}

void PieceRenderer::SetStickyBoardWallContactVisualLayer(Ref<PieceAttachedVisual> visual) {
  if (_stickyBoardWallContactVisualLayerController || !visual) return;
  _stickyBoardWallContactVisualLayerController = visual;
  // From now on the layer renderer writes its values to these renderers too, so they must be taken
  // out again before the visual's node goes.
  if (_pieceLayerRenderer) _pieceLayerRenderer->AddRenderers(visual->Renderers());
}

void PieceRenderer::RemoveStickyBoardWallContactVisualLayer() {
  // The record is emptied at once, so a new contact can attach its visual while this one fades.
  // `DeInit` finds the fading one by searching the piece.
  const auto visual = std::exchange(_stickyBoardWallContactVisualLayerController, nullptr);
  if (!visual) return;
  // Comes before the fade, which ends by removing the node: the layer renderer must not go on
  // writing to renderers that are about to vanish.
  if (_pieceLayerRenderer) _pieceLayerRenderer->RemoveRenderers(visual->Renderers());
  visual->Disappear();
}

void PieceRenderer::SetInWater(Ref<PieceAttachedVisual> effect) {
  // With none recorded, the effect is kept. If the recorded one is passed again, nothing happens;
  // a different one is destroyed at once.
  if (!_waterVFXForPieceController) _waterVFXForPieceController = effect;
  // Nothing else would ever remove it from the piece.
  if (effect && effect != _waterVFXForPieceController) effect->DisappearInstant();
}

void PieceRenderer::SetOutOfWater() {
  // The record is kept during the fade, so `SetInWater` goes on turning away a second effect until
  // this one is gone.
  if (_waterVFXForPieceController) _waterVFXForPieceController->Disappear();
}
