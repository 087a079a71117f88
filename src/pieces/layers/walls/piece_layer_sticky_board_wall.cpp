/*
 * Holds pieces that touch the sticky face of a wall segment and lets them go again. Enter and stay
 * contacts both run through HandleContact, which works out the side that was hit, stores the piece
 * and publishes a stick message. An exit starts a short wait in Release, and a piece is let go
 * only if it is still unsticking at the end. The stick state kept in each piece's logic links
 * these steps, while _stickedPieces records which pieces this segment holds. Breaking the segment
 * frees them all at once.
 */
#include "pieces/layers/walls/piece_layer_sticky_board_wall.h"

#include "core/sound/sound_ids.h"
#include "engine/async/broker.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

constexpr float kNearlyZero = 1e-5f;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec3 UnitOrZero(Vec3 vector) {
  const float length = glm::length(vector);
  return length < kNearlyZero ? Vec3(0) : vector / length;
}

Ref<Piece> PieceOf(const Contact& contact) {
  if (!contact.otherCollider) return nullptr;
  const Ref<RigidBody> body = contact.otherCollider->Body();
  return body ? body->GetNode().Get<Piece>() : nullptr;
}

}  // namespace

void PieceLayerStickyBoardWall::Build(Node& root) {
  BuildShapes<PieceLayerBoardWallRenderer>(root, board_wall_art::Look::Candy);
  _stickinessProperties.GooColor = Color::Hex(0xa6f03c);
  _stickinessProperties.VelocityBallToShowCollisionContactFX = 4;
}

void PieceLayerStickyBoardWall::OnEnableLayer() {
  // The base goes first, since it picks the segment whose end and renderer are read below.
  PieceLayerDestructibleBoardWallBase::OnEnableLayer(Def());
  _lastCollisionData = {};
  const Vec3 along = UnitOrZero(EndPosition() - Position());
  // This is the segment's direction turned 90 degrees counter-clockwise in the xy plane: a segment
  // running up (0, 1, 0) gets the normal (-1, 0, 0), its left side.
  _normal = {-along.y, along.x, along.z};
  _pieceLayerBoardWallRenderer = _pieceLayerRenderer.As<PieceLayerBoardWallRenderer>();
  const PieceLayerStickyBoardWallDef& def = Def();
  _pieceLayerBoardWallRenderer->Init(def.Health(), def.StraightWallWithRotation(), def.RevertVisuals(),
                                     def.InvertCurve());
}

void PieceLayerStickyBoardWall::OnDisableLayer() { _stickedPieces.clear(); }

// For a segment running up, a piece on its left gives d = 1, which is sticky unless the visuals
// are reverted. A direction of zero or one along the wall gives d = 0, which counts as sticky only
// when reverted.
bool PieceLayerStickyBoardWall::IsCollisionInTheStickySide(Vec3 dirWallToPiece) const {
  const float d = glm::dot(dirWallToPiece, _normal);
  return Def().RevertVisuals() ? d <= 0 : d > 0;
}

Ref<Piece> PieceLayerStickyBoardWall::PieceAlreadyStored(const Collider& collider) const {
  for (const Ref<Piece>& piece : _stickedPieces) {
    if (!piece || !piece->IsValid()) continue;
    const Ref<Collider> own = piece->GetPiecePhysics().GetPieceCollider().GetCollider();
    // Nodes are compared, not colliders, so another collider on the same node also finds the
    // piece.
    if (own && &own->GetNode() == &collider.GetNode()) return piece;
  }
  return nullptr;
}

void PieceLayerStickyBoardWall::RemoveFromStoredPieces(const Piece& piece) {
  // Walking backwards means that an erase shifts only entries already visited.
  for (auto entry = _stickedPieces.size(); entry-- > 0;) {
    const Ref<Piece>& stored = _stickedPieces[entry];
    if (stored && stored->IsValid() && stored->Id() == piece.Id()) {
      _stickedPieces.erase(_stickedPieces.begin() + std::ptrdiff_t(entry));
    }
  }
}

void PieceLayerStickyBoardWall::HandleContact(const Contact& contact) {
  if (Def().Health() <= 0 || !contact.otherCollider || !contact.otherCollider->Body()) return;
  if (const Ref<Piece> stored = PieceAlreadyStored(*contact.otherCollider)) {
    // A held piece that touches again while Release is waiting is marked as stuck once more, and
    // Release then leaves it alone. No second message is published for it.
    if (stored->GetPieceLogic().LastStickState() == PieceLogic::StickStates::UNSTICKING) {
      stored->GetPieceLogic().SetStickState(PieceLogic::StickStates::STICKED);
    }
    return;
  }

  Vec3 closest(0);
  for (const ContactPoint& point : contact.points) closest += point.position;
  // Contacts at x = 0 and x = 2 give a middle of x = 1.
  if (!contact.points.empty()) closest /= float(contact.points.size());
  _lastCollisionData.ClosestPoint = closest;
  _lastCollisionData.DirWallToPiece =
      UnitOrZero(contact.otherCollider->Body()->GetNode().Position() - closest);
  if (!IsCollisionInTheStickySide(_lastCollisionData.DirWallToPiece)) return;

  const Ref<Piece> piece = PieceOf(contact);
  // A piece that is stuck but not in this list is held elsewhere, so this segment must not claim
  // it too.
  if (!piece || !piece->IsValid() ||
      piece->GetPieceLogic().LastStickState() == PieceLogic::StickStates::STICKED) {
    return;
  }
  // The speed is read before the message goes out, because Piece::LockToStickyWall resets the
  // velocity.
  _lastCollisionData.PieceSpeedMagnitude = glm::length(piece->GetPiecePhysics().Velocity());
  // Puts the centre half the piece's width from the contact point, so a piece 1.2 wide ends 0.6
  // away, just touching.
  piece->GetPiecePhysics().SetPosition(closest +
                                       _lastCollisionData.DirWallToPiece * (piece->PieceScale().x / 2));
  _stickedPieces.push_back(piece);
  // Both pointers lead to members of this layer, and later contacts overwrite _lastCollisionData,
  // so a listener that needs the values later has to copy them.
  broker::Publish(StickPieceMessage{piece, &_stickinessProperties, &_lastCollisionData});
}

void PieceLayerStickyBoardWall::OnCollisionExxit(const Contact& contact) {
  if (!contact.otherCollider || !PieceAlreadyStored(*contact.otherCollider)) return;
  const Ref<Piece> piece = PieceOf(contact);
  if (!piece) return;
  // Looping over a copy keeps the loop valid should the list change while a task starts.
  for (const Ref<Piece>& stored : std::vector(_stickedPieces)) {
    if (stored && stored->IsValid() && stored->Id() == piece->Id()) Start(Release(stored));
  }
}

Task<> PieceLayerStickyBoardWall::Release(Ref<Piece> piece) {
  piece->GetPieceLogic().SetStickState(PieceLogic::StickStates::UNSTICKING);
  co_await Seconds(_timeWithNoCollisionToUnstick);
  // During the wait the piece may have left play, been caught again or been freed by the wall
  // breaking, so everything is checked anew.
  if (!piece || !piece->IsValid() ||
      piece->GetPieceLogic().LastStickState() != PieceLogic::StickStates::UNSTICKING) {
    co_return;
  }
  broker::Publish(UnStickPieceMessage{piece->Id()});
  std::erase(_stickedPieces, piece);
}

void PieceLayerStickyBoardWall::TakeDamage(int damage) {
  PieceLayerStickyBoardWallDef& def = Def();
  if (def.Health() <= 0) return;
  def.SetHealth(def.Health() - damage);
  const int health = def.Health();
  if (health == 0) {
    // The list is emptied before any message goes out, so a listener that calls
    // RemoveFromStoredPieces cannot disturb this loop. It has to happen before the base takes the
    // damage, as the layer may go there and OnDisableLayer clears the list.
    for (const Ref<Piece>& piece : std::exchange(_stickedPieces, {})) {
      if (piece && piece->IsValid()) broker::Publish(UnStickPieceMessage{piece->Id()});
    }
  }
  PieceLayerDestructibleBoardWallBase::TakeDamage(*_pieceLayerBoardWallRenderer, health,
                                                  SoundIds::StickyWallTakeDamage(health));
}

Vec3 PieceLayerStickyBoardWall::GetCenterForChainToConnect() const {
  return PieceLayerDestructibleBoardWallBase::GetCenterForChainToConnect(Def());
}

Ref<RigidBody> PieceLayerStickyBoardWall::GetRigidBodyForChainConnect() {
  return PieceLayerDestructibleBoardWallBase::GetRigidBodyForChainConnect(Def());
}
