/*
 * A piece created, a piece removed and a layer removed each lead to at most one notified goal.
 * Creation is matched against Reach goals and the removals against Collect goals, and the first
 * open match in list order wins. Nothing is counted here: the callback has to lower the amount, or
 * the same goal stays open and is found again.
 */
#include "level/rules/goals/goals_checker.h"

#include <algorithm>

#include "engine/async/broker.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

// The scale does not matter: a 64K meets a goal of 64.
bool ValueMatches(const PieceDefinition& wanted, const Piece& piece) {
  // A goal with no layer that needs a value accepts a piece of whatever value.
  return !wanted.HaveLayerThatRequirePieceValue() ||
         wanted.GetPieceValue().PieceValueInScale() == piece.Value().PieceValueInScale();
}

bool LayersMatch(const PieceDefinition& wanted, const Piece& piece) {
  // Equal counts rule out extra layers: a goal of two layers is not met by a piece that has those
  // two and a third.
  const PieceDefinition& definition = piece.GetPieceDefinition();
  return wanted.GetAmountOfLayers() == definition.GetAmountOfLayers() &&
         std::ranges::all_of(wanted.PieceLayerDefinitions(),
                             [&](const auto& layer) { return definition.HasLayer(layer->LayerType()); });
}

std::shared_ptr<GoalDefinition> FirstOpenGoal(const GoalList& goals, GoalType type,
                                              const GoalsChecker::PieceTest& test) {
  for (const auto& goal : goals) {
    if (goal->GetGoalType() == type && goal->Amount() > 0 && test(goal->PieceDef())) return goal;
  }
  return nullptr;
}

}  // namespace

GoalsChecker::GoalsChecker(GoalsSource currentGoals, Notify notifyCallback, LaterGoalsSource laterGoals)
    : _currentGoals(std::move(currentGoals)),
      _laterGoals(std::move(laterGoals)),
      _notifyCallback(std::move(notifyCallback)) {
  // The handlers capture this, so the checker must stay in place while _subscriptions holds them.
  _subscriptions.Add(broker::Subscribe<PieceCreatedMessage>([this](const PieceCreatedMessage& message) {
    if (message.piece) OnPieceCreated(*message.piece);
  }));
  _subscriptions.Add(broker::Subscribe<PieceRemovedMessage>([this](const PieceRemovedMessage& message) {
    if (message.piece) OnPieceRemoved(*message.piece);
  }));
  _subscriptions.Add(
      broker::Subscribe<PieceLayerRemovedMessage>([this](const PieceLayerRemovedMessage& message) {
        if (message.piece && message.layer) OnLayerRemoved(*message.piece, *message.layer);
      }));
}

void GoalsChecker::OnPieceCreated(Piece& piece) {
  if (piece.GetPieceLogic().IsEaten()) return;
  const auto goal = FindOpenGoal(GoalType::Reach, [&](const PieceDefinition& wanted) {
    return ValueMatches(wanted, piece) && LayersMatch(wanted, piece);
  });
  // A piece that counts for a goal is not also announced as the top of the scale.
  if (goal) {
    _notifyCallback(piece, goal);
  } else if (piece.Value().IsTopOfScale()) {
    broker::Publish(Piece2048Created{piece});
  }
}

// A goal of one layer counts that layer's removal instead, and one of none counts nothing.
void GoalsChecker::OnPieceRemoved(Piece& piece) {
  const auto goal =
      FindOpenCollectGoal(piece, [&](const PieceDefinition& wanted) { return LayersMatch(wanted, piece); });
  // LayersMatch ties the goal's layer count to the piece's, so no later match could have more
  // layers than this one.
  if (goal && goal->PieceDef().GetAmountOfLayers() > 1) _notifyCallback(piece, goal);
}

void GoalsChecker::OnLayerRemoved(Piece& piece, const PieceLayer& layer) {
  if (!layer.CountAsCollectableGoal()) return;
  const auto goal = FindOpenCollectGoal(piece, [&](const PieceDefinition& wanted) {
    // Goals of several layers are left to OnPieceRemoved, so that a piece does not count towards
    // them once per layer.
    return wanted.GetAmountOfLayers() == 1 && wanted.HasLayer(layer.LayerType());
  });
  if (goal) _notifyCallback(piece, goal);
}

std::shared_ptr<GoalDefinition> GoalsChecker::FindOpenGoal(GoalType type, const PieceTest& test) const {
  return FirstOpenGoal(CurrentGoals(), type, test);
}

std::shared_ptr<GoalDefinition> GoalsChecker::FindOpenCollectGoal(const Piece& piece,
                                                                  const PieceTest& test) const {
  // The later list is a temporary, but the shared pointer returned from it keeps the goal alive.
  if (auto goal = FirstOpenGoal(CurrentGoals(), GoalType::Collect, test)) return goal;
  return _laterGoals ? FirstOpenGoal(_laterGoals(piece), GoalType::Collect, test) : nullptr;
}
