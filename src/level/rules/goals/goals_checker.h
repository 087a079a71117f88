#pragma once

#include <functional>

#include "engine/base/subscription.h"
#include "level/rules/goals/goal_definition.h"

class Piece;
class PieceLayer;

// Listens to the board's messages and says which goal, if any, each piece counts for.
class GoalsChecker {
 public:
  using GoalsSource = std::function<const GoalList&()>;
  using Notify = std::function<void(Piece&, std::shared_ptr<GoalDefinition>)>;

  GoalsChecker(GoalsSource currentGoals, Notify notifyCallback);
  void Deinit() { _subscriptions.Clear(); }

  const GoalList& CurrentGoals() const { return _currentGoals(); }

 private:
  void OnPieceCreated(Piece& piece);
  void OnPieceRemoved(Piece& piece);
  void OnLayerRemoved(Piece& piece, const PieceLayer& layer);
  // The first open goal of that type whose piece passes the test; null if there is none.
  std::shared_ptr<GoalDefinition> FindOpenGoal(GoalType type,
                                               const std::function<bool(const PieceDefinition&)>& test) const;

  GoalsSource _currentGoals;
  Notify _notifyCallback;
  SubscriptionGroup _subscriptions;
};
