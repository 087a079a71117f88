/*
 * Holds pieces to sticky surfaces by changing their drag and mass, and releases them again. Lock
 * and Unlock run from broker messages and share _stickedPieces, whose entries keep the properties
 * each piece was stuck with, because Unlock has to pass back the same added mass. The orb reads
 * that map through a callback, which OnDestroy withdraws. A second system gathers the sticky walls
 * once, in Init, and passes them the pieces that are removed.
 */
#include "board/stickiness/stickiness_system.h"

#include "board/orbs/orb_system.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "board/stickiness/sticky_board_wall_contact_visual.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "pieces/layers/walls/piece_layer_sticky_board_wall.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

constexpr float kImpactEffectSeconds = 1;

// Forward is the world's, up is `up`.
Quat Facing(Vec3 up) {
  return math::SqrLength(up) > 0 ? math::LookRotation(axis::Forward, up) : Quat(1, 0, 0, 0);
}

}  // namespace

StickinessSystem::StickinessSystem(PiecesManager& piecesManager, OrbSystem& orbSystem)
    : GamePlaySystem(piecesManager), _orbSystem(orbSystem) {
  Own(broker::Subscribe<StickPieceMessage>([this](const StickPieceMessage& message) {
    // A message that names a piece must also carry its properties and collision data, since both
    // are dereferenced here.
    if (message.AffectedPiece) Lock(*message.AffectedPiece, *message.Properties, *message.CollisionData);
  }));
  Own(broker::Subscribe<UnStickPieceMessage>(
      [this](const UnStickPieceMessage& message) { Unlock(message.AffectedPieceId); }));
  // The callback holds a Ref and tests it, so an orb that asks after this system is gone gets no
  // properties.
  _orbSystem->SetStickinessAction([self = Ref(this)](const Piece& piece) {
    return self ? self->GetSticknessPropertiesOfPiece(piece) : std::nullopt;
  });
}

void StickinessSystem::OnDestroy() {
  if (_orbSystem) _orbSystem->SetStickinessAction(nullptr);
}

std::optional<StickinessProperties> StickinessSystem::GetSticknessPropertiesOfPiece(
    const Piece& piece) const {
  const auto found = _stickedPieces.find(piece.Id());
  return found == _stickedPieces.end() ? std::nullopt : std::optional(found->second);
}

void StickinessSystem::Lock(Piece& piece, const StickinessProperties& properties,
                            const StickinessCollisionData& collision) {
  // The emplace fails for an id already present, so the first properties stay in force until
  // Unlock.
  if (!_stickedPieces.emplace(piece.Id(), properties).second) return;

  Ref<PieceAttachedVisual> visual;
  // Steps back from the middle by half the piece's width. With a scale of 0.8 and a direction of
  // (0, -1, 0), the point lies 0.4 above the middle.
  const Vec3 spawnPoint = piece.Position() - collision.DirWallToPiece * (piece.PieceScale().x / 2);
  Vec3 towardsPiece = piece.Position() - spawnPoint;
  towardsPiece.z = 0;
  // Normalizing a vector of no length would give NaN; zero makes Facing fall back to the identity.
  towardsPiece = math::SqrLength(towardsPiece) > 1e-10f ? glm::normalize(towardsPiece) : Vec3(0);
  // Without a visual the piece is still locked below, but it gets the sound alone, however fast it
  // came.
  if (piece.GetPieceLogic().LastStickState() == PieceLogic::StickStates::REGULAR &&
      !properties.ContactVisualLayerOptions.empty()) {
    const auto& options = properties.ContactVisualLayerOptions;
    StickyBoardWallContactVisualLayerController& goo =
        options[rng::Cosmetic().Range(0, int(options.size()))](piece.GetNode(), properties.GooColor);
    goo.GetNode().SetPosition(spawnPoint);
    goo.GetNode().SetRotation(Facing(towardsPiece));
    visual = goo;
    piece.GetPieceRenderer().SetSticked();
  }
  piece.LockToStickyWall(properties.PieceDragWhenSticked, properties.PieceAngularDragWhenSticked,
                         properties.PieceMassToAddWhenSticked, visual);

  if (visual && collision.PieceSpeedMagnitude > properties.VelocityBallToShowCollisionContactFX) {
    Start(ShowImpact(spawnPoint, towardsPiece, properties.SticksToBackground));
  } else {
    SoundsSystem::Play(SoundIds::StickyWallBallAttach);
  }
}

// The vectors are taken by value because the coroutine can outlive the caller's locals. It plays
// the attach sound itself, after the wait, so Lock plays it just in the other branch.
Task<> StickinessSystem::ShowImpact(Vec3 spawnPoint, Vec3 towardsPiece, bool sticksToBackground) {
  if (const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>()) {
    const Ref<Node> impact = co_await particles->SpawnParticle(
        ParticlesManager::EParticleType::IMPACT_WITH_STICKY_WALL, kImpactEffectSeconds);
    if (impact) {
      impact->SetPosition(spawnPoint);
      impact->SetRotation(sticksToBackground ? math::Euler(-90, 0, 0) : Facing(towardsPiece));
    }
  }
  SoundsSystem::Play(SoundIds::StickyWallBallAttach);
}

void StickinessSystem::Unlock(int pieceId) {
  // Extracting removes the entry even if the piece no longer exists, and keeps the properties at
  // hand for the release.
  const auto stuck = _stickedPieces.extract(pieceId);
  if (!stuck) return;
  const Ref<Piece> piece = _piecesManager.GetPieceFinder().GetPieceById(pieceId);
  if (!piece) return;
  const auto& air = GameData::Get().PhysicsData();
  // Drag goes back to the game's air values, not to what the piece had before it stuck.
  piece->UnLockFromStickyWall(air.airDrag, air.airAngularDrag, stuck.mapped().PieceMassToAddWhenSticked);
}

void PieceStickyBoardWallSystem::Init() {
  for (const Ref<Piece>& piece : _piecesManager.GameplayPieces()) {
    if (const auto wall = piece->GetPieceLayers().GetActiveLayer<PieceLayerStickyBoardWall>())
      _walls.push_back(wall);
  }
  Own(broker::Subscribe<PieceRemovedMessage>([this](const PieceRemovedMessage& message) {
    if (!message.piece) return;
    // Runs backwards so that erasing a wall doesn't shift those still to be visited. Walls that
    // are gone or disabled are dropped for good here.
    for (auto wall = _walls.size(); wall-- > 0;) {
      if (!_walls[wall] || _walls[wall]->IsDisabled()) {
        _walls.erase(_walls.begin() + std::ptrdiff_t(wall));
      } else {
        _walls[wall]->RemoveFromStoredPieces(*message.piece);
      }
    }
  }));
}
