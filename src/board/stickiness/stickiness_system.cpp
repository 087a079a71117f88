#include "board/stickiness/stickiness_system.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/messages/piece_messages.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

constexpr float kImpactEffectSeconds = 1;

// A blob of goo on the side of a stuck piece.
class StickyContactVisual : public PieceAttachedVisual {
 public:
  static StickyContactVisual& AddTo(Piece& piece, Vec3 point, Color color);
  void Disappear() override { DisappearInstant(); }
  std::vector<Ref<Renderer>> Renderers() const override { return {GetNode().Get<MeshRenderer>()}; }
};

// Its origin is on the piece's surface, and up is towards the piece's middle.
Mesh GooMesh() {
  return Mesh::Shared("Goo", [] {
    MeshBuilder goo;
    goo.Segments(10).Sphere(0.2f, {{0, 0.1f, -0.55f}, Vec3(0), {1.5f, 0.75f, 0.5f}});
    for (float x : {-0.3f, 0.3f}) goo.Sphere(0.11f, {{x, 0.2f, -0.55f}});
    return goo.Build();
  });
}

StickyContactVisual& StickyContactVisual::AddTo(Piece& piece, Vec3 point, Color color) {
  MeshRenderer& goo = MeshRenderer::AddChild(piece.GetNode(), "Goo", GooMesh());
  goo.SetColor(color);
  const Vec2 inwards = piece.Position() - point;
  goo.GetNode().SetPose(point, math::Euler(0, 0, std::atan2(-inwards.x, inwards.y) * math::RadToDeg));
  return goo.GetNode().Add<StickyContactVisual>();
}

}  // namespace

StickinessSystem::StickinessSystem(PiecesManager& piecesManager) : GamePlaySystem(piecesManager) {
  Own(broker::Subscribe<StickPieceMessage>([this](const StickPieceMessage& message) {
    if (message.AffectedPiece) Lock(*message.AffectedPiece, *message.Properties, *message.CollisionData);
  }));
  Own(broker::Subscribe<UnStickPieceMessage>(
      [this](const UnStickPieceMessage& message) { Unlock(message.AffectedPieceId); }));
}

std::optional<StickinessProperties> StickinessSystem::GetSticknessPropertiesOfPiece(
    const Piece& piece) const {
  const auto found = _stickedPieces.find(piece.Id());
  return found == _stickedPieces.end() ? std::nullopt : std::optional(found->second);
}

void StickinessSystem::Lock(Piece& piece, const StickinessProperties& properties,
                            const StickinessCollisionData& collision) {
  if (!_stickedPieces.emplace(piece.Id(), properties).second) return;

  Ref<PieceAttachedVisual> visual;
  const Vec3 point = piece.Position() - collision.DirWallToPiece * (piece.PieceScale().x / 2);
  if (piece.GetPieceLogic().LastStickState() == PieceLogic::StickStates::REGULAR) {
    visual = StickyContactVisual::AddTo(piece, point, properties.GooColor);
    piece.GetPieceRenderer().SetSticked();
  }
  piece.LockToStickyWall(properties.PieceDragWhenSticked, properties.PieceAngularDragWhenSticked,
                         properties.PieceMassToAddWhenSticked, visual);

  if (visual && collision.PieceSpeedMagnitude > properties.VelocityBallToShowCollisionContactFX) {
    Start(Orvalis::ServiceLocator::GetService<ParticlesManager>()->SpawnParticle(
        ParticlesManager::EParticleType::IMPACT_WITH_STICKY_WALL, point, kImpactEffectSeconds));
  }
  SoundsSystem::Play(SoundIds::StickyWallBallAttach);
}

void StickinessSystem::Unlock(int pieceId) {
  const auto stuck = _stickedPieces.extract(pieceId);
  const Ref<Piece> piece = _piecesManager.GetPieceFinder().GetPieceById(pieceId);
  if (!stuck || !piece) return;
  const auto& air = GameData::Get().PhysicsData();
  piece->UnLockFromStickyWall(air.airDrag, air.airAngularDrag, stuck.mapped().PieceMassToAddWhenSticked);
}
