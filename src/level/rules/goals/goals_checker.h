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
  // The goals of the later room that the piece lies in; none for a piece of the current room.
  using LaterGoalsSource = std::function<GoalList(const Piece&)>;
  using Notify = std::function<void(Piece&, std::shared_ptr<GoalDefinition>)>;
  using PieceTest = std::function<bool(const PieceDefinition&)>;

  // A piece of a room still to come can be collected before its room is played (balls that fall
  // through while the camera moves on): a removal that no current goal counts goes to the first open
  // collect goal of the room that the piece lies in, so that its goals stay in reach.
  GoalsChecker(GoalsSource currentGoals, Notify notifyCallback, LaterGoalsSource laterGoals = {});
  void Deinit() { _subscriptions.Clear(); }

  const GoalList& CurrentGoals() const { return _currentGoals(); }

 private:
  void OnPieceCreated(Piece& piece);
  void OnPieceRemoved(Piece& piece);
  void OnLayerRemoved(Piece& piece, const PieceLayer& layer);
  // The first open goal of that type whose piece passes the test; null if there is none.
  std::shared_ptr<GoalDefinition> FindOpenGoal(GoalType type, const PieceTest& test) const;
  // The same among the current goals, then among those of the later room that the piece lies in.
  std::shared_ptr<GoalDefinition> FindOpenCollectGoal(const Piece& piece, const PieceTest& test) const;

  GoalsSource _currentGoals;
  LaterGoalsSource _laterGoals;
  Notify _notifyCallback;
  SubscriptionGroup _subscriptions;
};
