#pragma once

#include <functional>
#include <map>
#include <memory>

#include "board/pieces/piece_creator.h"
#include "core/tuning/piece_tuning.h"
#include "level/rules/goals/goal_definition.h"

class GoalsSystem;
class LevelSnapshot;
class PiecesManager;

// Answers the piece a rocket should fly to, by one rule of the goals.
class IFireworkGameModeSelector {
 public:
  virtual ~IFireworkGameModeSelector() = default;
  // Null if nothing is worth it.
  virtual Ref<Piece> GetTarget(Ref<Piece> firework) = 0;
};

// What the collect, reach and trophy rules share: the pieces they may choose, and the fallback to any of
// them. A piece it answers is marked as targeted in the list that all the rules share.
class FireworkTargetGameModeSelector : public IFireworkGameModeSelector {
 public:
  static constexpr char Tag[] = "[FireWorkTarget]";

  FireworkTargetGameModeSelector(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                                 const LevelSnapshot& levelSnapshot, PieceList& targetedPieces);
  Ref<Piece> GetTarget(Ref<Piece> firework) final;
  // Under the tag, on the test channel only.
  static void Log(std::string_view message);

 protected:
  using Condition = std::function<bool(const Piece&)>;

  virtual Ref<Piece> GetTargetForMode() = 0;
  // Among the valid targets that meet the condition.
  PieceList Candidates(const Condition& condition) const;
  Ref<Piece> Choose(const Condition& condition) const;
  bool IsTargetForCollection(const Piece& piece) const;
  static bool IsTrophy(const Piece& piece);

  const LevelSnapshot& _levelSnapshot;
  PiecesManager& _piecesManager;
  const GoalsSystem& _goalsSystem;
  FireWorkTargetDef _targetDef;

 private:
  bool IsValidTarget(const Piece& piece) const;

  PieceList& _targetedPieces;
  Ref<Piece> _fireworkPiece;
};

// Favours the pieces that collect goals ask for.
class CollectionModeTargetGameModeSelector : public FireworkTargetGameModeSelector {
 public:
  using FireworkTargetGameModeSelector::FireworkTargetGameModeSelector;

 private:
  Ref<Piece> GetTargetForMode() override;
};

// Favours the highest balls and power-ups.
class ReachModeFireworkSelector : public FireworkTargetGameModeSelector {
 public:
  using FireworkTargetGameModeSelector::FireworkTargetGameModeSelector;

 private:
  Ref<Piece> GetTargetForMode() override;
  // The tuning counts one tier more than is kept: 3 means the two highest on the board.
  PieceList TopTierCandidates() const;
};

// Favours white balls, in the last moves only.
class TrophyModeFireworkSelector : public FireworkTargetGameModeSelector {
 public:
  using FireworkTargetGameModeSelector::FireworkTargetGameModeSelector;

 private:
  Ref<Piece> GetTargetForMode() override;
};

// Draws one of the open goals and follows its rule; with none open, it answers null at once.
class MultiModeFireworkSelector : public IFireworkGameModeSelector {
 public:
  MultiModeFireworkSelector(IFireworkGameModeSelector& trophy, IFireworkGameModeSelector& collect,
                            IFireworkGameModeSelector& reach, const GoalsSystem& goalsSystem)
      : _trophy(trophy), _collect(collect), _reach(reach), _goalsSystem(goalsSystem) {}
  Ref<Piece> GetTarget(Ref<Piece> firework) override;

 private:
  IFireworkGameModeSelector& _trophy;
  IFireworkGameModeSelector& _collect;
  IFireworkGameModeSelector& _reach;
  const GoalsSystem& _goalsSystem;
};

// Chooses what rockets fly to, by the kind of goals that the room has. No two rockets share a target.
class FireWorkTargetSelector {
 public:
  FireWorkTargetSelector(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                         const LevelSnapshot& levelSnapshot);

  // Null if nothing is worth it. The piece is taken until it is released.
  Ref<Piece> GetTarget(Ref<Piece> fireworkPiece);
  void ReleaseTarget(Ref<Piece> piece) {
    if (piece) std::erase(_targetedPieces, piece);
  }
  const PieceList& TargetedPieces() const { return _targetedPieces; }

 private:
  using EGameMode = LevelGoalsData::EGameMode;

  const GoalsSystem& _goalsSystem;
  PieceList _targetedPieces;
  CollectionModeTargetGameModeSelector _collect;
  ReachModeFireworkSelector _reach;
  TrophyModeFireworkSelector _trophy;
  MultiModeFireworkSelector _multiMode;
  std::map<EGameMode, IFireworkGameModeSelector*> _modeSelector;
};
