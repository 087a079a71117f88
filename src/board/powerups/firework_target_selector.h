#pragma once

#include <functional>

#include "board/pieces/piece_creator.h"
#include "core/tuning/piece_tuning.h"
#include "level/rules/goals/goal_definition.h"

class GoalsSystem;
class LevelSnapshot;
class PiecesManager;

// Chooses what rockets fly to, by the kind of goals that the room has. No two rockets share a target.
class FireWorkTargetSelector {
 public:
  static constexpr char Tag[] = "[FireWorkTarget]";

  FireWorkTargetSelector(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                         const LevelSnapshot& levelSnapshot);

  // Null if nothing is worth it. The piece is taken until it is released.
  Ref<Piece> GetTarget(Ref<Piece> fireworkPiece);
  void ReleaseTarget(Ref<Piece> piece) { std::erase(_targetedPieces, piece); }

 private:
  using EGameMode = LevelGoalsData::EGameMode;
  using Condition = std::function<bool(const Piece&)>;

  Ref<Piece> GetMultiModeTarget();
  Ref<Piece> GetSingleModeTarget(EGameMode mode);
  Ref<Piece> GetCollectTarget() const;
  Ref<Piece> GetReachTarget() const;
  Ref<Piece> GetTrophyTarget() const;

  // These look at valid targets only.
  PieceList Candidates(const Condition& condition) const;
  Ref<Piece> Choose(const Condition& condition) const;
  PieceList TopTierCandidates() const;

  bool IsValidTarget(const Piece& piece) const;
  bool IsTargetForCollection(const Piece& piece) const;

  PiecesManager& _piecesManager;
  const GoalsSystem& _goalsSystem;
  const LevelSnapshot& _levelSnapshot;
  FireWorkTargetDef _targetDef;
  PieceList _targetedPieces;
  Ref<Piece> _fireworkPiece;
};
