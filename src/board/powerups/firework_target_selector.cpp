/*
 * Picks the board piece that a rocket flies to. The service looks up a rule by the current game
 * mode; the rule tries the pieces it favours, and the shared GetTarget falls back on any valid
 * target. The answer is added to one list that the rules share and the validity test reads, so a
 * piece is not given out again until ReleaseTarget removes it. The multi-mode rule chooses nothing
 * itself but passes the call on to one of the other three.
 */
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

bool IsNoTrophy(const Piece& piece) { return !piece.GetPieceDefinition().HasLayer(PieceLayerTypes::Goal); }

// Null stands for "no candidate", which the callers use to move on to their next choice.
Ref<Piece> PickFrom(const PieceList& pieces) { return pieces.empty() ? nullptr : rng::Pick(pieces); }

}  // namespace

// The common frame

FireworkTargetGameModeSelector::FireworkTargetGameModeSelector(PiecesManager& piecesManager,
                                                               const GoalsSystem& goalsSystem,
                                                               const LevelSnapshot& levelSnapshot,
                                                               PieceList& targetedPieces)
    : _levelSnapshot(levelSnapshot),
      _piecesManager(piecesManager),
      _goalsSystem(goalsSystem),
      _targetedPieces(targetedPieces) {
  // Without an entry in the tuning, _targetDef keeps its default values.
  if (const auto* tuned = GameData::Get().GetFireworkTargetData().GetFireWorkTargetDef(1))
    _targetDef = *tuned;
}

Ref<Piece> FireworkTargetGameModeSelector::GetTarget(Ref<Piece> firework) {
  // Must be set before any search, since IsValidTarget reads it to keep the rocket from aiming at
  // the piece that launched it.
  _fireworkPiece = firework;
  Ref<Piece> target = _goalsSystem.HaveWon() ? nullptr : GetTargetForMode();
  if (!target) {
    // The condition lets everything through, but Candidates still applies IsValidTarget. Trophies
    // and goal pieces that a rule left out can be chosen here.
    target = Choose([](const Piece&) { return true; });
    Log("No goals available, select random piece");
  }
  if (!target) return nullptr;
  Log("Piece selected: " + target->GetNode().Name());
  // Reserves the piece. Whoever asked must release it, or it stays out of later searches.
  _targetedPieces.push_back(target);
  return target;
}

void FireworkTargetGameModeSelector::Log(std::string_view message) {
  if (const auto logger = Orvalis::ServiceLocator::TryGetService<Logger>()) logger->Log(Tag, message);
}

bool FireworkTargetGameModeSelector::IsTrophy(const Piece& piece) { return !IsNoTrophy(piece); }

PieceList FireworkTargetGameModeSelector::Candidates(const Condition& condition) const {
  // Validity is tested first, so a condition sees valid targets alone and may use their active
  // layer.
  return _piecesManager.GetPieceFinder().GetPiecesByCondition(
      [&](const Piece& piece) { return IsValidTarget(piece) && condition(piece); });
}

Ref<Piece> FireworkTargetGameModeSelector::Choose(const Condition& condition) const {
  return PickFrom(Candidates(condition));
}

bool FireworkTargetGameModeSelector::IsValidTarget(const Piece& piece) const {
  // Compares addresses, and tests the Ref first because a listed piece may be gone by now.
  const auto isThisPiece = [&piece](const Ref<Piece>& other) { return other && &*other == &piece; };
  // The active layer must react to Active, the trigger a rocket sends to its target on arrival.
  // BoxMetal rules a piece out wherever it stands in the definition.
  return !piece.IsDisabled() && piece.GetPieceLogic().CanAct() && !isThisPiece(_fireworkPiece) &&
         std::ranges::none_of(_targetedPieces, isThisPiece) &&
         piece.ActiveLayer()->HasTrigger(TriggerTypes::Active) &&
         !piece.GetPieceDefinition().HasLayer(PieceLayerTypes::BoxMetal) &&
         !_levelSnapshot.GetLevelData()._fireworkData.IsInLayerBlackLists(piece);
}

// A goal's piece without layers stands for any piece.
bool FireworkTargetGameModeSelector::IsTargetForCollection(const Piece& piece) const {
  const auto hasLayer = [&piece](PieceLayerTypes type) { return piece.GetPieceDefinition().HasLayer(type); };
  // The piece must have all the layers of a goal, and may have more: a goal of layers A and B
  // accepts a piece of A, B and C, but not one of A alone.
  return std::ranges::any_of(_goalsSystem.CurrentGoals(), [&](const auto& goal) {
    return goal->GetGoalType() == GoalType::Collect &&
           std::ranges::all_of(goal->PieceDef().GetListOfLayerTypes(), hasLayer);
  });
}

// The rules

Ref<Piece> CollectionModeTargetGameModeSelector::GetTargetForMode() {
  const float draw = rng::Value();
  const double chance = _targetDef.GoalsChance();
  Log(fmt::format("Game mode Collect, chance: {}/1 (goal piece selected with chance < {})", draw, chance));
  std::string reason = "By chance";
  // With a chance of 0.7, a draw of 0.4 tries a goal piece, while 0.7 or 0.85 skips to the other
  // pieces.
  if (chance > draw) {
    if (const Ref<Piece> target =
            Choose([this](const Piece& piece) { return !IsTrophy(piece) && IsTargetForCollection(piece); })) {
      Log("There are goal available (no trophy), will select a random one");
      return target;
    }
    reason = "No goals available";
  }
  Log(reason + " we select a random (no trophy or goal) piece");
  // Null here does not end the search, as GetTarget then tries any valid piece.
  return Choose([this](const Piece& piece) { return !IsTrophy(piece) && !IsTargetForCollection(piece); });
}

Ref<Piece> ReachModeFireworkSelector::GetTargetForMode() {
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

PieceList ReachModeFireworkSelector::TopTierCandidates() const {
  PieceList pieces = Candidates([](const Piece& piece) {
    return piece.ActiveLayer()->LayerType() == PieceLayerTypes::Merge || piece.IsPowerUp();
  });
  // Puts equal values side by side, highest first, which the tier count below relies on.
  std::ranges::stable_sort(pieces, std::greater(), [](const Ref<Piece>& piece) { return piece->Value(); });
  PieceList kept;
  int tiersLeft = _targetDef.EligibleTopTiers();
  for (const Ref<Piece>& piece : pieces) {
    // A value lower than the last one kept opens a new tier. With EligibleTopTiers at 3 and values
    // 9, 9, 7, 5, the counter goes 2, 2, 1, 0, so 9, 9 and 7 are kept. At 1 it drops to 0 on the
    // first piece and the list stays empty.
    if (kept.empty() || piece->Value() < kept.back()->Value()) --tiersLeft;
    if (tiersLeft < 1) break;
    kept.push_back(piece);
  }
  return kept;
}

Ref<Piece> TrophyModeFireworkSelector::GetTargetForMode() {
  // With a limit of 3, four remaining moves rule trophies out here, and three let the draw below
  // decide.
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

Ref<Piece> MultiModeFireworkSelector::GetTarget(Ref<Piece> firework) {
  // This is a copy, so dropping the finished goals leaves the goals system untouched.
  GoalList open = _goalsSystem.CurrentGoals();
  std::erase_if(open, [](const auto& goal) { return goal->Amount() <= 0; });
  if (open.empty()) {
    FireworkTargetGameModeSelector::Log("MultiMode, no goals defined, will not select a target");
    return nullptr;
  }
  const GoalDefinition& goal = *rng::Pick(open);
  if (goal.GetGoalType() == GoalType::Reach) {
    FireworkTargetGameModeSelector::Log("MultiMode - Selected Reach");
    return _reach.GetTarget(firework);
  }
  // A collect goal whose piece has the Goal layer goes by the trophy rule instead.
  const bool isTrophy = goal.PieceDef().HasLayer(PieceLayerTypes::Goal);
  FireworkTargetGameModeSelector::Log(std::string("MultiMode - Selected ") +
                                      (isTrophy ? "Trophy" : "Collect"));
  // Calls the rule's full GetTarget, so its fallback and the reservation apply here too.
  return (isTrophy ? _trophy : _collect).GetTarget(firework);
}

// The service

FireWorkTargetSelector::FireWorkTargetSelector(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                                               const LevelSnapshot& levelSnapshot)
    : _goalsSystem(goalsSystem),
      _collect(piecesManager, goalsSystem, levelSnapshot, _targetedPieces),
      _reach(piecesManager, goalsSystem, levelSnapshot, _targetedPieces),
      _trophy(piecesManager, goalsSystem, levelSnapshot, _targetedPieces),
      _multiMode(_trophy, _collect, _reach, goalsSystem),
      _modeSelector{{EGameMode::None, &_collect},
                    {EGameMode::Collect, &_collect},
                    {EGameMode::Reach, &_reach},
                    {EGameMode::Trophy, &_trophy},
                    {EGameMode::MultiMode, &_multiMode}} {}

Ref<Piece> FireWorkTargetSelector::GetTarget(Ref<Piece> fireworkPiece) {
  // The mode is read on each call. The at() lookup throws for a mode without an entry, so a new
  // mode needs one in the constructor.
  return _modeSelector.at(_goalsSystem.GetCurrentGameMode())->GetTarget(fireworkPiece);
}
