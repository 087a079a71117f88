#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "board/pieces/piece_creator.h"
#include "core/pools/list_pool.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"

class PieceSystemAction;

// Answers questions about the pieces in play. A list that it returns is lent until the pieces manager's next
// frame, and is not disturbed by other queries; a piece that is destroyed meanwhile turns null in it.
class PieceFinder {
 public:
  using Condition = std::function<bool(const Piece&)>;

  PieceFinder(const PieceList& pieces, PieceCreator& pieceCreator)
      : _pieces(pieces), _pieceCreator(pieceCreator) {}

  // Takes back the lists lent so far.
  void Update() { _listPool.UpdateResultSizeAndClear(); }

  const PieceList& GetPiecesOverlapSphere(Vec3 position, float radius, const Condition& condition = nullptr);
  const PieceList& GetPiecesOverlapCapsule(Vec3 origin, Vec3 end, float radius,
                                           const Condition& condition = nullptr);
  Ref<Piece> GetPieceByCollider(const Collider& collider) const;

  // These look at the launcher's pieces too.
  Ref<Piece> GetPieceById(int pieceId) const;
  Ref<Piece> GetPieceByName(std::string_view pieceName) const;
  const PieceList& GetPiecesByCondition(const Condition& condition);
  const PieceList& GetPowerups();
  const PieceList& GetPiecesWithLayer(PieceLayerTypes type);
  const PieceList& GetMergeablePieces();

  template <class T>
  void GetPiecesBehaviors(std::vector<Ref<T>>& toFill) const {
    for (const Ref<Piece>& piece : _pieces) {
      if (Ref<T> behavior = piece->GetPieceBehaviors().GetPieceBehavior<T>()) toFill.push_back(behavior);
    }
  }

  bool AreAllPiecesSleeping() const;
  int GetAmountOfPiecesSleeping() const;
  // Nothing is falling, merging, acting or flying to a goal.
  bool AreAllPiecesReadyToCompleteLevel();
  // The same, but for pieces that have not landed yet, which some never do.
  bool AreAllPiecesReadyOrFalling();

  // While one is registered the level cannot end.
  void AddSpecialSystem(const PieceSystemAction& action);
  void RemoveSpecialSystem(const PieceSystemAction& action);

 private:
  Ref<Piece> FindFirst(const Condition& condition) const;
  void FindAll(const Condition& condition, PieceList& toFill) const;
  const PieceList& CleanupFoundColliders(std::span<const Ref<Collider>> colliders,
                                         const Condition& condition);
  bool IsAnythingInFlight();

  const PieceList& _pieces;
  PieceCreator& _pieceCreator;
  std::vector<Ref<const PieceSystemAction>> _specialPieces;
  ListPool<Ref<Piece>> _listPool;
};
