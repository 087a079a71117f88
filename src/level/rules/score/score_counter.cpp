/*
 * Decides which board events score and what they are worth. An event that counts takes its points
 * from the ClearScoreSystem and passes them through AddScore, which applies the boost, reports to
 * the owner and returns the award. The message for the display carries that returned value, so the
 * number shown and the score kept agree.
 */
#include "level/rules/score/score_counter.h"

#include <algorithm>

#include "engine/async/broker.h"
#include "level/rules/goals/goal_definition.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/season_pass_terms.h"
#include "pieces/live/piece.h"

using namespace ClearScoreMessages;

namespace {

constexpr int kSeasonPassBoost = 5;

const PieceLayerDef* TopLayer(const PieceDefinition& definition) {
  const auto& layers = definition.PieceLayerDefinitions();
  return layers.empty() ? nullptr : layers.back().get();
}

bool IsListed(const std::vector<PieceLayerTypes>& types, const PieceLayerDef& layer) {
  return std::ranges::find(types, layer.LayerType()) != types.end();
}

bool EatsBalls(const PieceLayerDef& layer) {
  using enum PieceLayerTypes;
  return layer.LayerType() == Lock || layer.LayerType() == Pig || layer.LayerType() == PresentBox;
}

}  // namespace

ClearScoreCounter::ClearScoreCounter(Ref<ClearScoreSystem> clearScoreSystem,
                                     std::function<void(int)> onScoreAdded)
    : IScoreCounter(std::move(onScoreAdded)), _clearScoreSystem(clearScoreSystem) {}

int ClearScoreCounter::AddScore(int points) {
  const bool isBoosted = season_pass::MoreStars();
  // With the boost on, 20 points become 100.
  const int award = isBoosted ? points * kSeasonPassBoost : points;
  _onScoreAdded(award);
  return award;
}

void ClearScoreCounter::AddScoreForMerge(const Piece& piece) {
  // The first of the two announcements only raises the count to 1; the second reaches 2, clears it
  // and pays, and it is the second piece that the display shows.
  if (++_mergeCounter < 2) return;
  _mergeCounter = 0;
  AddScoreForUpgraded(piece);
}

void ClearScoreCounter::AddScoreForUpgraded(const Piece& piece) {
  broker::Publish(OnMergeMessage{&piece.GetPieceDefinition(), AddScore(_clearScoreSystem->MergePoints())});
}

void ClearScoreCounter::AddScoreForPieceLayerRemoved(const Piece& piece) {
  if (!ScoresWhenRemoved(piece)) return;
  const int award = AddScore(_clearScoreSystem->BlockerDestroyedPoints());
  broker::Publish(OnBlockedRemovedMessage{&piece.GetPieceDefinition(), award});
}

bool ClearScoreCounter::ScoresWhenRemoved(const Piece& piece) const {
  const PieceLayerDef* top = TopLayer(piece.GetPieceDefinition());
  if (!top) return false;
  // A layer still active on the piece must be of the definition's top type, or this removal does
  // not score.
  if (piece.HasActiveLayer() && piece.ActiveLayer()->LayerType() != top->LayerType()) return false;
  if (const auto* blocker = dynamic_cast<const PieceLayerBlockerDef*>(top)) {
    // A blocker pays only with no health left and when its type is not on the ignore list. Other
    // layers pay only if EatsBalls names them.
    return blocker->Health() <= 0 && !IsListed(_clearScoreSystem->BlockersToIgnoreInScore(), *top);
  }
  return EatsBalls(*top);
}

void ClearScoreCounter::AddScoreForGoalCollected(const GoalDefinition& goal) {
  const PieceLayerDef* top = TopLayer(goal.PieceDef());
  if (!top || !IsListed(_clearScoreSystem->GoalsThatScore(), *top)) return;
  broker::Publish(
      OnBlockedRemovedMessage{&goal.PieceDef(), AddScore(_clearScoreSystem->GoalCollectedPoints())});
}

void ClearScoreCounter::OnChainReactionFinished(int step) {
  // A single merge is no combo: step 1 pays nothing, step 2 is the first that does.
  if (step < 2) return;
  broker::Publish(OnComboMessage{step, AddScore(_clearScoreSystem->GetComboPoints(step))});
}
