/*
 * Runs a turf tile that has its own health and shapes itself to the turf around it. TakeDamage
 * lowers the health, and at 0 it reports ready to act and starts the death clip through the
 * animator's integer. The clip's events return through the callbacks stored by Init: the first
 * makes the neighbours look for their shapes again, the second disables the layer. _colleagues,
 * refilled by each neighbour search, holds the pieces to tell about a death.
 */
#include "pieces/layers/blockers/tiles/grass.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "level/effects/particles_manager.h"
#include "pieces/layers/blockers/art/tile_art.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kDeathEffectSeconds = 2;

Task<> PlayDeathEffect(Ref<ParticlesManager> particles, Vec3 position, float size) {
  const Ref<Node> effect = co_await particles->SpawnParticle(ParticlesManager::EParticleType::GRASS_DEATH,
                                                             position, kDeathEffectSeconds);
  if (effect) effect->SetLocalScale(size);
}

}  // namespace

void PieceLayerGrassRenderer::Build(Node&) {
  // Drawn before BuildTile, which already asks GrowthMesh for a mesh and so reads this index.
  _randomLeafsetIndex = rng::Cosmetic().Range(0, tile_art::kLeafSets);
  Node& model = BuildTile();
  _animator
      ->State("Death", Clip()
                           .Scale(model, {{0, 1}, {0.07f, 1.15f}, {0.28f, 0, Ease::InQuad}})
                           .Event(0.07f, *this, &PieceLayerGrassRenderer::SpawnDeathFX)
                           .Event(0.28f, *this, &PieceLayerGrassRenderer::DeathAnimationDone))
      .OnInteger(Life, 0);
  // The speed also stretches the death clip: its 0.28 seconds become about 0.25 at 1.1 and 0.31 at
  // 0.9.
  _animator->SetSpeed(rng::Cosmetic().Range(0.9f, 1.1f));
}

void PieceLayerGrassRenderer::Init(int health, float size, Action onDeathAnimationDone,
                                   Action onDeathAnimationStart) {
  _size = size;
  _onDeathAnimationDone = std::move(onDeathAnimationDone);
  _onDeathAnimationStart = std::move(onDeathAnimationStart);
  // Init runs each time the layer is enabled, so the choice made for an earlier death must not
  // carry over.
  _gonnaFlyToHUD = false;
  SetShape(EVisualType::Solo);
  SetHealth(health);
}

Mesh PieceLayerGrassRenderer::GroundMesh(EVisualType shape) const { return tile_art::Turf(shape); }

Mesh PieceLayerGrassRenderer::GrowthMesh(int stage) const {
  return tile_art::GrassGrowth(stage, _randomLeafsetIndex);
}

void PieceLayerGrassRenderer::SpawnDeathFX() {
  // With the flag set the layer is finished at 0.07 of the clip rather than at 0.28, and before
  // the neighbours are told.
  if (_gonnaFlyToHUD) DeathAnimationDone();
  CallIfSet(_onDeathAnimationStart);
  if (const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>()) {
    particles->Start(PlayDeathEffect(particles, GetNode().Position(), _size));
  }
}

void PieceLayerGrass::Build(Node& root) {
  _grassRenderer = AddRenderer<PieceLayerGrassRenderer>(root);
  _collider = AddCollider<BoxCollider>(root);
}

void PieceLayerGrass::OnEnableLayer() {
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyKinematic>(Physics());
  PieceLayerBlockerBase::OnEnableLayer();
  _colleagues.clear();
  _grassRenderer->Init(
      Health(), Def().Size(), [this] { OnDeathAnimationEnd(); }, [this] { OnDeathAnimationStart(); });
  UpdateVisuals();
}

void PieceLayerGrass::UpdateVisuals() {
  // Dying neighbours call this as well, so a tile that is inactive or dead itself must not start a
  // search.
  if (GetNode().IsActive() && IsAlive()) Start(InitializeAccordingToNeighbours());
}

Task<> PieceLayerGrass::InitializeAccordingToNeighbours() {
  // By then the whole layout exists.
  co_await NextFrame();
  if (GetPiece().IsUI()) co_return;
  _colleagues.clear();
  const auto joins = [this](Piece& piece) {
    const auto grass = piece.GetPieceLayers().GetLayer<PieceLayerGrass>();
    // A tile at 0 health no longer joins, even while its layer is still enabled for the death
    // clip.
    if (!grass || !grass->IsAlive()) return false;
    // The test also collects. FindShape stops at the first piece that joins on a side, so at most
    // four pieces end up here.
    _colleagues.emplace_back(piece);
    return true;
  };
  _grassRenderer->SetShape(PieceLayerTiledRendererHelper::FindShape(Position(), Def().Size(), joins));
}

bool PieceLayerGrass::TakeDamage(int damage) {
  if (!PieceLayerBlockerBase::TakeDamage(damage)) return false;
  if (Health() == 0) SetReadyToAct("ReadyToDie");
  _grassRenderer->Hit(Health());
  SoundsSystem::Play(SoundIds::GrassTakeDamage(Health()));
  return true;
}

void PieceLayerGrass::Die(bool gonnaFlyToHUD) {
  if (gonnaFlyToHUD) _grassRenderer->MarkAsGonnaFlyToHUD();
  // When the tile has reported ready its health is already 0, so this sets the same integer again.
  // What Die adds is the flag, which counts only if it is set before SpawnDeathFX reads it.
  _grassRenderer->Hit(Health());
}

void PieceLayerGrass::OnDeathAnimationStart() {
  // The neighbours search on the next frame and find this tile without health, so they close their
  // sides towards it.
  for (const Ref<Piece>& piece : _colleagues) {
    if (!piece) continue;
    if (const auto grass = piece->GetPieceLayers().GetLayer<PieceLayerGrass>()) grass->UpdateVisuals();
  }
}

void PieceLayerGrass::OnDeathAnimationEnd() {
  SetIdle();
  DisableLayer();
}
