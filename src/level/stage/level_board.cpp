/*
 * Stacks a level's rooms downwards and leads play from one to the next. Each long room except the
 * last is closed by a lock piece; its removal opens the bridge and reports through LevelBoard,
 * which then moves its current index on. Once the camera has followed, OnCameraTransitionOver
 * plays the current room's hide animation and calls back at its end. Room offsets count from that
 * shared index.
 */
#include "level/stage/level_board.h"

#include "board/pieces/pieces_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "level/file/level_definition.h"
#include "pieces/layers/ball_eaters/piece_layer_lock.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_collider.h"
#include "pieces/live/piece_physics.h"
#include "pieces/piece_messages.h"

using GlobalGameMessages::GameplayMessages::PieceRemovedMessage;
using LongLevelBoardType = LongLevelBoardPart::LongLevelBoardType;

namespace {

// What a room counts for when a resumed level leaves it out.
constexpr float kSkippedPartLength = 25;
constexpr float kOpenedPartLifetime = 5;
// Between a piece lifted onto a lock and the lock.
constexpr float kLiftClearance = 0.02f;

// First means the first room loaded, not the first of the level: of three rooms resumed at index
// 1, room 1 is FIRST and room 2 is LAST. Resumed at index 2, room 2 is LASTANDONLY.
LongLevelBoardType TypeOfPart(bool isFirst, bool isLast) {
  if (isLast) return isFirst ? LongLevelBoardType::LASTANDONLY : LongLevelBoardType::LAST;
  return isFirst ? LongLevelBoardType::FIRST : LongLevelBoardType::DEFAULT;
}

}  // namespace

void LevelBoard::Init(const std::vector<LevelRoom>& rooms, PiecesManager& piecesManager,
                      Action onLongLevelBoardCompleted, int currentBoardPartIndex) {
  _onLongLevelBoardCompleted = std::move(onLongLevelBoardCompleted);
  _currentBoardPartIndex = currentBoardPartIndex;
  // Empty entries stand for the skipped rooms, so that list indices still match room indices.
  // Resuming at 2 adds two of them and starts the layout at y -50.
  _bottomBoardParts.assign(currentBoardPartIndex, {});

  Vec3 spawnPosition = axis::Down * (kSkippedPartLength * currentBoardPartIndex);
  const int count = static_cast<int>(rooms.size());
  for (int index = currentBoardPartIndex; index < count; ++index) {
    const Ref<LevelBoardPart> part = LoadLevelBoardPart(rooms[index]);
    if (!part) continue;
    part->GetNode().SetLocalPosition(spawnPosition);
    _bottomBoardParts.push_back({part, spawnPosition});

    const auto longPart = part.As<LongLevelBoardPart>();
    if (!longPart) continue;
    // The length moves only the rooms that follow, as this one is already placed. With a length of
    // 16, rooms from the start stand at y 0, -16 and -32.
    spawnPosition.y -= longPart->GetBoardPartLength();
    longPart->Init(
        piecesManager, [this] { OnLongLevelBoardCompleted(); },
        TypeOfPart(index == currentBoardPartIndex, index == count - 1), rooms[index]);
  }
}

void LevelBoard::Rebuild(const std::vector<LevelRoom>& rooms, PiecesManager& piecesManager) {
  DestroyBoard();
  // Play restarts at the first room, whichever was current. The callback is passed by value, so
  // Init can store it again.
  Init(rooms, piecesManager, _onLongLevelBoardCompleted, 0);
}

void LevelBoard::DestroyBoard() {
  for (const BottomPart& bottom : std::exchange(_bottomBoardParts, {})) {
    if (!bottom.part) continue;
    bottom.part->GetNode().SetActive(false);
    bottom.part->GetNode().Destroy();
  }
}

void LevelBoard::LiftPiecesOntoLocks(const PiecesManager& piecesManager) const {
  for (const BottomPart& bottom : _bottomBoardParts) {
    if (const auto part = bottom.part.As<LongLevelBoardPart>()) part->LiftPiecesOntoLock(piecesManager);
  }
}

Ref<LevelBoardPart> LevelBoard::LoadLevelBoardPart(const LevelRoom& room) {
  return Instantiate<LevelBoardPart>(room._levelBoardRef, GetNode());
}

// The offset must lead to a loaded room: at() throws outside the list, but the empty entry of a
// skipped room has no part to return.
LevelBoardPart& LevelBoard::Part(int offset) const {
  return *_bottomBoardParts.at(_currentBoardPartIndex + offset).part;
}

Vec3 LevelBoard::GetLevelBoardPartLocalPosition(int offset) const {
  return _bottomBoardParts.at(_currentBoardPartIndex + offset).localPosition;
}

Bounds LevelBoard::GetBoardTotalBounds() const {
  Bounds bounds = _topBoardPart->GetBounds();
  for (const BottomPart& bottom : _bottomBoardParts) {
    if (bottom.part) bounds.Encapsulate(bottom.part->GetBounds());
  }
  return bounds;
}

Bounds LevelBoard::GetBoardCurrentBounds(int offset) const {
  Bounds bounds = _topBoardPart->GetBounds();
  bounds.Encapsulate(GetBoundsBottomPart(offset));
  return bounds;
}

Bounds LevelBoard::GetBoundsBottomPart(int offset) const { return Part(offset).GetBounds(); }

void LevelBoard::OnLongLevelBoardCompleted() {
  // The callback runs before the index moves, so during it offset 0 is still the finished room and
  // offset 1 the next.
  CallIfSet(_onLongLevelBoardCompleted);
  ++_currentBoardPartIndex;
}

void LevelBoard::OnCameraTransitionOver(Action callback) {
  dynamic_cast<LongLevelBoardPart&>(CurrentLevelBoardPart()).OnCameraTransitionOver(std::move(callback));
}

Bounds LevelBoardPart::GetBounds() const { return _localBounds.Transformed(GetNode().WorldMatrix()); }

void LongLevelBoardPart::Init(PiecesManager& piecesManager, Action onLongLevelBoardCompleted,
                              LongLevelBoardType type, const LevelRoom& room) {
  // A last room returns early, without lock, subscription or callback, as there is no room below
  // to open. A first room goes on, since its trigger only removes the shaft.
  if (type == LongLevelBoardType::LASTANDONLY) return _animator->SetTrigger("LastBoardAndHideInstant");
  if (type == LongLevelBoardType::LAST) return _animator->SetTrigger("LastBoard");
  if (type == LongLevelBoardType::FIRST) _animator->SetTrigger("FirstBoard");

  CreateLock(piecesManager, room);
  _onLongLevelBoardCompleted = std::move(onLongLevelBoardCompleted);
  OwnWhileActive(broker::Subscribe<PieceRemovedMessage>(
      [this](const PieceRemovedMessage& message) { NotifyOfRemoval(message.piece); }));
}

float LongLevelBoardPart::GetBoardPartLength() const { return _lengthIndicator->LocalScale().y; }

void LongLevelBoardPart::CreateLock(PiecesManager& piecesManager, const LevelRoom& room) {
  PieceDefinition definition(-1);
  auto& lock = definition.AddLayerDef<PieceLayerBallEaterDef>();
  lock.SetKinematic(true);
  // A room whose goal is a single plain piece gets a lock that eats that piece's value; otherwise
  // the lock is marked as a room lock.
  if (const PieceDefinition* ball = room.SinglePlainPieceGoal()) {
    lock.AddBallToEat(ball->GetPieceValue());
  } else {
    lock.SetRoomLock(true);
  }
  // The spawn point is read in world space, so the room must already be in place; LevelBoard::Init
  // positions it before calling Init.
  _lockPiece = piecesManager.CreateNoNotifiedPiece(definition, _lockSpawnPoint->Position());
}

void LongLevelBoardPart::LiftPiecesOntoLock(const PiecesManager& piecesManager) const {
  if (!_lockPiece) return;
  const Bounds lock = _lockPiece->GetPiecePhysics().GetPieceCollider().BoundingBox();
  for (const Ref<Piece>& piece : piecesManager.GameplayPieces()) {
    PiecePhysics& physics = piece->GetPiecePhysics();
    if (piece == _lockPiece || physics.GetRigidBody().IsKinematic()) continue;
    const Bounds bounds = physics.GetPieceCollider().BoundingBox();
    if (!bounds.Intersects(lock)) continue;
    // Raises the piece's lowest point just above the lock's top: with the lock's top at 1.4 and
    // the piece's bottom at 1.1, the lift is 0.32. Other pieces in the way are not considered.
    const float lift = lock.Max().y - bounds.Min().y + kLiftClearance;
    physics.SetPosition(piece->Position() + axis::Up * lift);
  }
}

void LongLevelBoardPart::NotifyOfRemoval(Ref<Piece> piece) {
  // Removals of all pieces arrive here. The null test matters once _lockPiece is cleared, because
  // a null piece would then match it and open the room again.
  if (!piece || piece != _lockPiece) return;
  _lockPiece = nullptr;
  _bridgeAnimator->SetTrigger("open");
  _fallGuides->SetActive(true);
  CallIfSet(_onLongLevelBoardCompleted);
  // The delay keeps the room alive while its bridge opens, a clip that ends at 1.
  GetNode().DestroyAfter(kOpenedPartLifetime);
}

void LongLevelBoardPart::OnCameraTransitionOver(Action callback) {
  _onHideAnimationDone = std::move(callback);
  _animator->SetTrigger("Hide");
}

// The callback is cleared before it runs, so it is called once and may itself set a new one.
void LongLevelBoardPart::OnHideAnimationDone() { CallIfSet(std::exchange(_onHideAnimationDone, nullptr)); }
