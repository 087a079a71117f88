/*
 * Searches the pieces in play and judges whether the board has settled. Overlap queries turn
 * colliders into pieces, while searches by condition walk the gameplay list; both filter through
 * Passes, and list results are borrowed from a pool until Update takes them back. The checks for
 * the end of a level also compare the gameplay list with PieceCreator's full one and look at the
 * registered special actions.
 */
#include "board/pieces/piece_finder.h"

#include "board/actions/piece_system_action.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

constexpr size_t kMostColliders = 100;
constexpr physics::Filter kPieces{Layers::Mask(Layers::PIECE_INT)};

// Drops null and inactive pieces before the condition sees them; an empty condition accepts the
// rest.
bool Passes(const Ref<Piece>& piece, const PieceFinder::Condition& condition) {
  return piece && piece->GetNode().IsActive() && (!condition || condition(*piece));
}

bool IsAsleep(const Ref<Piece>& piece) { return piece->GetPiecePhysics().IsSleeping(); }
bool IsReady(const Ref<Piece>& piece) { return piece->GetPieceLogic().IsReadyToCompleteLevel(); }
bool IsReadyOrFalling(const Ref<Piece>& piece) {
  return IsReady(piece) || piece->GetPieceLogic().IsFalling();
}

}  // namespace

const PieceList& PieceFinder::GetPiecesOverlapSphere(Vec3 position, float radius,
                                                     const Condition& condition) {
  return CleanupFoundColliders(physics::OverlapSphere(position, radius, kPieces), condition);
}

const PieceList& PieceFinder::GetPiecesOverlapCapsule(Vec3 origin, Vec3 end, float radius,
                                                      const Condition& condition) {
  return CleanupFoundColliders(physics::OverlapCapsule(origin, end, radius, kPieces), condition);
}

const PieceList& PieceFinder::CleanupFoundColliders(std::span<const Ref<Collider>> colliders,
                                                    const Condition& condition) {
  PieceList& found = _listPool.GetQueryResultList();
  // With 130 colliders only the first 100 are looked at. The min is needed because first() must
  // not ask for more than the span holds.
  for (const Ref<Collider>& collider : colliders.first(std::min(colliders.size(), kMostColliders))) {
    const Ref<Piece> piece = GetPieceByCollider(*collider);
    if (Passes(piece, condition)) found.push_back(piece);
  }
  return found;
}

Ref<Piece> PieceFinder::GetPieceByCollider(const Collider& collider) const {
  return _pieceCreator.GetPieceByCollider(collider);
}

// The gameplay list is oldest first, so the oldest match wins.
Ref<Piece> PieceFinder::FindFirst(const Condition& condition) const {
  for (const Ref<Piece>& piece : _pieces) {
    if (Passes(piece, condition)) return piece;
  }
  return nullptr;
}

void PieceFinder::FindAll(const Condition& condition, PieceList& toFill) const {
  for (const Ref<Piece>& piece : _pieces) {
    if (Passes(piece, condition)) toFill.push_back(piece);
  }
}

Ref<Piece> PieceFinder::GetPieceById(int pieceId) const {
  return FindFirst([pieceId](const Piece& piece) { return piece.Id() == pieceId; });
}

Ref<Piece> PieceFinder::GetPieceByName(std::string_view pieceName) const {
  return FindFirst([pieceName](const Piece& piece) { return piece.GetNode().Name() == pieceName; });
}

const PieceList& PieceFinder::GetPiecesByCondition(const Condition& condition) {
  PieceList& found = _listPool.GetQueryResultList();
  FindAll(condition, found);
  return found;
}

const PieceList& PieceFinder::GetPowerups() {
  return GetPiecesByCondition([](const Piece& piece) { return !piece.IsDisabled() && piece.IsPowerUp(); });
}

const PieceList& PieceFinder::GetPiecesWithLayer(PieceLayerTypes type) {
  return GetPiecesByCondition(
      [type](const Piece& piece) { return piece.GetPieceLayers().HasLayerByType(type); });
}

const PieceList& PieceFinder::GetMergeablePieces() {
  return GetPiecesByCondition([](const Piece& piece) {
    // Disabled pieces are ruled out first, so ActiveLayer is not dereferenced for them.
    return !piece.IsDisabled() && piece.ActiveLayer()->PiecePropertyMerge().IsAbleToMerge();
  });
}

// True for an empty board as well, since all_of holds when there is nothing to test.
bool PieceFinder::AreAllPiecesSleeping() const { return std::ranges::all_of(_pieces, IsAsleep); }

int PieceFinder::GetAmountOfPiecesSleeping() const {
  return static_cast<int>(std::ranges::count_if(_pieces, IsAsleep));
}

bool PieceFinder::AreAllPiecesReadyToCompleteLevel() {
  return !IsAnythingInFlight() && std::ranges::all_of(_pieces, IsReady);
}

bool PieceFinder::AreAllPiecesReadyOrFalling() {
  return !IsAnythingInFlight() && std::ranges::all_of(_pieces, IsReadyOrFalling);
}

// A restart destroys whatever is flying without a word, so the dead are dropped before counting.
bool PieceFinder::IsAnythingInFlight() {
  _pieceCreator.RemoveNullPieces();
  std::erase(_specialPieces, nullptr);
  // PieceCreator also lists display pieces, such as those turned into UI pieces for a goal. With
  // 12 pieces made and 11 in play the sizes differ and the answer is true, as it is while a
  // special action is registered.
  return _pieces.size() != _pieceCreator.Pieces().size() || !_specialPieces.empty();
}

void PieceFinder::AddSpecialSystem(const PieceSystemAction& action) { _specialPieces.emplace_back(action); }

void PieceFinder::RemoveSpecialSystem(const PieceSystemAction& action) {
  const auto entry = std::ranges::find(_specialPieces, Ref<const PieceSystemAction>(action));
  // Erases one entry only, so an action added twice must be removed twice; one that is not
  // registered is ignored.
  if (entry != _specialPieces.end()) _specialPieces.erase(entry);
}
