#include "board/powerups/firework_target_selector.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/logging/logger.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/goals/goals_system.h"

namespace {

void Log(std::string_view message) {
  if (const auto logger = Orvalis::ServiceLocator::TryGetService<Logger>()) {
    logger->Log(FireWorkTargetSelector::Tag, message);
  }
}

bool IsTrophy(const Piece& piece) { return piece.GetPieceDefinition().HasLayer(PieceLayerTypes::Goal); }
bool IsNoTrophy(const Piece& piece) { return !IsTrophy(piece); }

Ref<Piece> PickFrom(const PieceList& pieces) { return pieces.empty() ? nullptr : rng::Pick(pieces); }

}  // namespace

FireWorkTargetSelector::FireWorkTargetSelector(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                                               const LevelSnapshot& levelSnapshot)
    : _piecesManager(piecesManager), _goalsSystem(goalsSystem), _levelSnapshot(levelSnapshot) {
  if (const auto* tuned = GameData::Get().GetFireworkTargetData().GetFireWorkTargetDef(1))
    _targetDef = *tuned;
}

Ref<Piece> FireWorkTargetSelector::GetTarget(Ref<Piece> fireworkPiece) {
  _fireworkPiece = fireworkPiece;
  const EGameMode mode = _goalsSystem.GetCurrentGameMode();
  return mode == EGameMode::MultiMode ? GetMultiModeTarget() : GetSingleModeTarget(mode);
}

Ref<Piece> FireWorkTargetSelector::GetMultiModeTarget() {
  GoalList open = _goalsSystem.CurrentGoals();
  std::erase_if(open, [](const auto& goal) { return goal->Amount() <= 0; });
  if (open.empty()) {
    Log("MultiMode, no goals defined, will not select a target");
    return nullptr;
  }
  const EGameMode mode = LevelGoalsData::GetGameModeFromGoal(*rng::Pick(open));
  Log("MultiMode - Selected " + ToString(mode));
  return GetSingleModeTarget(mode);
}

Ref<Piece> FireWorkTargetSelector::GetSingleModeTarget(EGameMode mode) {
  Ref<Piece> target;
  if (!_goalsSystem.HaveWon()) {
    target = mode == EGameMode::Reach    ? GetReachTarget()
             : mode == EGameMode::Trophy ? GetTrophyTarget()
                                         : GetCollectTarget();
  }
  if (!target) {
    target = Choose([](const Piece&) { return true; });
    Log("No goals available, select random piece");
  }
  if (!target) return nullptr;
  Log("Piece selected: " + target->GetNode().Name());
  _targetedPieces.push_back(target);
  return target;
}

Ref<Piece> FireWorkTargetSelector::GetCollectTarget() const {
  const float draw = rng::Value();
  const double chance = _targetDef.GoalsChance();
  Log(fmt::format("Game mode Collect, chance: {}/1 (goal piece selected with chance < {})", draw, chance));
  std::string reason = "By chance";
  if (chance > draw) {
    const auto isWanted = [this](const Piece& piece) {
      return !IsTrophy(piece) && IsTargetForCollection(piece);
    };
    if (const Ref<Piece> target = Choose(isWanted)) {
      Log("There are goal available (no trophy), will select a random one");
      return target;
    }
    reason = "No goals available";
  }
  Log(reason + " we select a random (no trophy or goal) piece");
  return Choose([this](const Piece& piece) { return !IsTrophy(piece) && !IsTargetForCollection(piece); });
}

Ref<Piece> FireWorkTargetSelector::GetReachTarget() const {
  const float draw = rng::Value();
  const double chance = _targetDef.Top3TierChance();
  Log(fmt::format("Reach Target Mode with chance {}(Will pick top tier with chance < {})", draw, chance));
  std::string reason = "By chance";
  if (chance > draw) {
    if (const Ref<Piece> target = PickFrom(TopTierCandidates())) {
      Log("We'll pick a top tier target (ball or powerup) by chance ");
      return target;
    }
    reason = "No top tier targets available";
  }
  Log(reason + " we'll pick a random (no trophy) target");
  return Choose(IsNoTrophy);
}

Ref<Piece> FireWorkTargetSelector::GetTrophyTarget() const {
  if (_levelSnapshot.RemainingMoves() > _targetDef.LastMovesForWhiteBalls()) {
    Log("Trophy mode: not in last 3 moves, we'll pick a random no trophy piece");
    return Choose(IsNoTrophy);
  }
  const float draw = rng::Value();
  const double chance = _targetDef.WhiteBallChance();
  Log(fmt::format("Trophy mode: chance {}(trophy pick with chance <{})", draw, chance));
  std::string reason = "By chance ";
  if (chance > draw) {
    if (const Ref<Piece> target = Choose(IsTrophy)) {
      Log("We'll pick a random trophy by chance");
      return target;
    }
    reason = "No trophies available";
  }
  Log(reason + " we'll pick a random no trophy piece");
  return Choose(IsNoTrophy);
}

PieceList FireWorkTargetSelector::Candidates(const Condition& condition) const {
  return _piecesManager.GetPieceFinder().GetPiecesByCondition(
      [&](const Piece& piece) { return IsValidTarget(piece) && condition(piece); });
}

Ref<Piece> FireWorkTargetSelector::Choose(const Condition& condition) const {
  return PickFrom(Candidates(condition));
}

// The tuning counts one tier more than is kept: 3 means the two highest on the board.
PieceList FireWorkTargetSelector::TopTierCandidates() const {
  PieceList pieces = Candidates([](const Piece& piece) {
    return piece.ActiveLayer()->LayerType() == PieceLayerTypes::Merge || piece.IsPowerUp();
  });
  std::ranges::stable_sort(pieces, std::greater(), [](const Ref<Piece>& piece) { return piece->Value(); });
  PieceList kept;
  int tiersLeft = _targetDef.EligibleTopTiers();
  for (const Ref<Piece>& piece : pieces) {
    if (kept.empty() || piece->Value() < kept.back()->Value()) --tiersLeft;
    if (tiersLeft < 1) break;
    kept.push_back(piece);
  }
  return kept;
}

bool FireWorkTargetSelector::IsValidTarget(const Piece& piece) const {
  const auto isThisPiece = [&piece](const Ref<Piece>& other) { return other && &*other == &piece; };
  return !piece.IsDisabled() && piece.GetPieceLogic().CanAct() && !isThisPiece(_fireworkPiece) &&
         std::ranges::none_of(_targetedPieces, isThisPiece) &&
         piece.ActiveLayer()->HasTrigger(TriggerTypes::Active) &&
         !piece.GetPieceDefinition().HasLayer(PieceLayerTypes::BoxMetal) &&
         !_levelSnapshot.GetLevelData()._fireworkData.IsInLayerBlackLists(piece);
}

bool FireWorkTargetSelector::IsTargetForCollection(const Piece& piece) const {
  const auto hasLayer = [&piece](PieceLayerTypes type) { return piece.GetPieceDefinition().HasLayer(type); };
  return std::ranges::any_of(_goalsSystem.CurrentGoals(), [&](const auto& goal) {
    return goal->GetGoalType() == GoalType::Collect &&
           std::ranges::all_of(goal->PieceDef().GetListOfLayerTypes(), hasLayer);
  });
}
