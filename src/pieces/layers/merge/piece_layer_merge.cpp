/*
 * Dresses a ball in the look of its piece's value, reacts to triggers and shows a puff on hard
 * hits. The renderer and collider are made once in Build; OnEnableLayer restyles them for every
 * use, and OnDisableLayer puts the mesh back for the next one. Trigger handlers raise the value,
 * switch the star look or disable the layer. Contacts pass a speed and state filter before they
 * reach the renderer.
 */
#include "pieces/layers/merge/piece_layer_merge.h"

#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr float kBounceSeconds = 1;

}  // namespace

BallBounceFX::BallBounceFX(ParticleSystem& particles) : _myParticleSystem(particles) {}

void BallBounceFX::Setup(Color color) { _myParticleSystem->SetStartColor(color); }

void PieceLayerMergeRenderer::Build(Node& node) { SetMainRenderer(ball_materials::AddBall(node, "Ball")); }

void PieceLayerMergeRenderer::Init(bool affectedByStar) {
  // The last use may have ended during the wait in ShowBounce, with the flag still false.
  _canSpawnBounceFX = true;
  if (affectedByStar) _pieceAffectedByStarRendererHelper.Init(GetNode(), _renderer);
  ResetLocalPlacement();
}

void PieceLayerMergeRenderer::DeInit() {
  _pieceAffectedByStarRendererHelper.DeInit();
  ResetLocalPlacement();
}

void PieceLayerMergeRenderer::OnCollision(Vec3 otherPosition, float mySize) {
  if (!_canSpawnBounceFX) return;
  const Vec3 position = GetNode().Position();
  // The puff sits on the ball's surface: at the origin with size 2 and the other ball at (3, 0,
  // 0), it spawns at (1, 0, 0).
  Start(ShowBounce(position + math::Normalized(otherPosition - position) * (mySize / 2)));
}

Task<> PieceLayerMergeRenderer::ShowBounce(Vec3 spawnPoint) {
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  if (!particles) co_return;
  const Ref<Node> effect = co_await particles->SpawnParticle(
      ParticlesManager::EParticleType::IMPACT_FROM_FALL, spawnPoint, kBounceSeconds);
  // The effect may be absent or already switched off once the await returns. Leaving here keeps
  // the flag true, so a later hit can try again.
  if (!effect || !effect->IsActive()) co_return;
  if (const auto bounce = effect->Get<BallBounceFX>()) bounce->Setup(BounceColor());

  _canSpawnBounceFX = false;
  co_await Seconds(kBounceSeconds);
  _canSpawnBounceFX = true;
}

Color PieceLayerMergeRenderer::BounceColor() const {
  const ShaderValues& values = _renderer->Values();
  return values.Has(TintColor) ? values.GetColor(TintColor) : Color::White();
}

void PieceLayerMerge::Build(Node& root) {
  AddRenderer<PieceLayerMergeRenderer>(root);
  _mergeCollider = AddCollider<SphereCollider>(root);
  _piecePropertyMerge = PieceMergeProperty({1, false}, true);
}

// The cast is unchecked and relies on Build having added exactly this renderer class.
PieceLayerMergeRenderer& PieceLayerMerge::GetPieceLayerMergeRenderer() const {
  return static_cast<PieceLayerMergeRenderer&>(*_pieceLayerRenderer);
}

void PieceLayerMerge::RegisterTriggers() {
  using enum TriggerTypes;
  RegisterTrigger(Merge, [this] { DisableLayer(); });
  RegisterTrigger(Active, [this] { _piecePropertyMerge.IncValue(); });
  RegisterTrigger(AffectedByStar, [this] { GetPieceLayerMergeRenderer().OnAffectedByStar(); });
  RegisterTrigger(UnaffectedByStar, [this] { GetPieceLayerMergeRenderer().OnUnAffectedByStar(); });
  // The handler takes no TriggerArgs, so one blow bursts the ball whatever its damage.
  RegisterTrigger(BoosterHammer, [this] { Explode(); });
  RegisterTrigger(BoosterMagicWand, [this] { _piecePropertyMerge.IncValue(); });
}

void PieceLayerMerge::OnEnableLayer() {
  const PieceValue value = Logic().GetPieceValue();
  const PieceRenderData& look = PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(value);
  PieceLayerMergeRenderer& renderer = GetPieceLayerMergeRenderer();

  // Must be read before a custom mesh replaces it; otherwise a later use whose look has no custom
  // mesh would keep this one's.
  _originalMesh = renderer.MeshFilter()->GetMesh();
  if (const Mesh mesh = look.CustomMesh()) renderer.MeshFilter()->SetMesh(mesh);
  Stack<PiecePropertyParticlesColor>(look.ParticlesColor(), GetPieceRenderer());
  StackRendererAndCollider(*_mergeCollider);
  renderer.SetMaterial(look.GetMaterial());
  renderer.SetPieceProperties(look.MaterialProperties());
  renderer.Init(!value.IsTopOfScale());
}

void PieceLayerMerge::OnDisableLayer() {
  PieceLayerMergeRenderer& renderer = GetPieceLayerMergeRenderer();
  renderer.MeshFilter()->SetMesh(_originalMesh);
  renderer.DeInit();
}

void PieceLayerMerge::Explode() {
  // Played before disabling, while the particle colour stacked in OnEnableLayer is still in force.
  GetPieceRenderer().PlayParticle(ParticlesManager::EParticleType::DESTROY_PIECE);
  DisableLayer();
}

void PieceLayerMerge::OnCollision(const Contact& contact) {
  // Strictly faster: with the limit at 5, a speed of 5 shows nothing and 5.1 does.
  const bool isFast = glm::length(Physics().Velocity()) > _velocityBallForCollision;
  if (!isFast || !Logic().IsIdle() || !contact.otherCollider) return;
  if (contact.otherCollider->GetNode().Tag() == Tags::STICKY_BOARD_WALL) return;
  GetPieceLayerMergeRenderer().OnCollision(contact.otherNode->Position(), Physics().Scale().x);
}
