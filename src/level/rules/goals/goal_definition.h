#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pieces/model/piece_definition.h"

class Archive;

// Collect: remove pieces or layers of a kind. Reach: make pieces of a value.
enum class GoalType { Collect = 0, Reach = 1 };

// One goal of a level, and how much of it is still missing.
class GoalDefinition {
 public:
  GoalDefinition() = default;
  GoalDefinition(GoalType goalType, PieceDefinition pieceDef, int amount);
  // The copy starts from the amount that the original has now.
  GoalDefinition(const GoalDefinition& other);
  GoalDefinition& operator=(const GoalDefinition&) = delete;

  GoalType GetGoalType() const { return _goalType; }
  const PieceDefinition& PieceDef() const { return _pieceDef; }
  bool CollectAll() const { return _collectAll; }
  int Amount() const { return _amount; }
  int StartingAmount() const { return _startingAmount; }
  void SetAmount(int amount) { _amount = amount; }

  // Counts one; true if that was the last.
  bool GoalCollected() { return _amount-- == 1; }
  void Reset() { _amount = _startingAmount; }
  // Completes an open goal, or takes that back. True if it is now complete.
  bool ForceCompleteGoal();

  // Such as "Reach_Merge".
  std::string GetGoalKey() const;
  std::string ToString() const;

  void Fields(Archive& archive);

 private:
  GoalType _goalType = GoalType::Collect;
  PieceDefinition _pieceDef{-1};
  bool _collectAll = false;
  int _amount = 10;
  int _startingAmount = 10;
  int _lastAmount = 0;
};

// Goals are shared by those who count, show and fly to them. No entry is null.
using GoalList = std::vector<std::shared_ptr<GoalDefinition>>;

// The goals of a level or of a room. A copy shares the goals themselves.
class LevelGoalsData {
 public:
  enum class EGameMode { None = 0, Collect = 1, Reach = 2, Trophy = 3, MultiMode = 4 };

  const GoalList& Goals() const { return _goals; }
  // Ignored if the list has a goal for an equal piece.
  void AddGoal(std::shared_ptr<GoalDefinition> goal);
  // A list of goals of its own, to count down without touching these.
  LevelGoalsData Clone() const;

  // Of the goals that are still open.
  EGameMode GetCurrentGameMode() const;
  static EGameMode UpdateGameMode(EGameMode mode, const GoalDefinition& goal);
  static EGameMode GetGameModeFromGoal(const GoalDefinition& goal);

  void Fields(Archive& archive);

 private:
  GoalList _goals;
};

std::string ToString(LevelGoalsData::EGameMode mode);
