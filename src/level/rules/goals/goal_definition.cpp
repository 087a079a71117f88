/*
 * A goal holds how much is still missing next to the amount it began with, and a level's goals can
 * be copied, loaded and summed up as one game mode. AddGoal refuses a second goal for an equal
 * piece, and Clone builds its copy through it. The mode is worked out afresh from the open goals
 * at each call, so it can change during play.
 */
#include "level/rules/goals/goal_definition.h"

#include <algorithm>

#include "engine/data/archive.h"

namespace {

std::string Prefix(GoalType type) { return type == GoalType::Reach ? "Reach_" : "Collect_"; }

}  // namespace

GoalDefinition::GoalDefinition(GoalType goalType, PieceDefinition pieceDef, int amount)
    : _goalType(goalType), _pieceDef(std::move(pieceDef)), _amount(amount), _startingAmount(amount) {}

GoalDefinition::GoalDefinition(const GoalDefinition& other)
    : GoalDefinition(other._goalType, other._pieceDef, other._amount) {
  _collectAll = other._collectAll;
}

// _lastAmount makes this a toggle: with 7 missing, the first call stores 7 and leaves 0, and the
// second brings 7 back. For a goal that was never forced it is 0, so one completed by play stays
// complete.
bool GoalDefinition::ForceCompleteGoal() {
  if (_amount > 0) {
    _lastAmount = std::exchange(_amount, 0);
  } else {
    _amount = _lastAmount;
  }
  return _amount == 0;
}

std::string GoalDefinition::GetGoalKey() const { return Prefix(_goalType) + _pieceDef.GetNameForTracking(); }

std::string GoalDefinition::ToString() const { return Prefix(_goalType) + _pieceDef.GetName(); }

void GoalDefinition::Fields(Archive& archive) {
  archive("_goalType", _goalType);
  archive("_pieceDef", _pieceDef);
  archive("_collectAll", _collectAll);
  archive("_amount", _amount);
  // The starting amount is not stored, so a loaded goal resets to the amount it was read with.
  if (archive.IsReading()) _startingAmount = _amount;
}

void LevelGoalsData::AddGoal(std::shared_ptr<GoalDefinition> goal) {
  const auto isForSamePiece = [&](const auto& listed) { return listed->PieceDef().Equals(goal->PieceDef()); };
  if (std::ranges::none_of(_goals, isForSamePiece)) _goals.push_back(std::move(goal));
}

LevelGoalsData LevelGoalsData::Clone() const {
  LevelGoalsData copy;
  for (const auto& goal : _goals) copy.AddGoal(std::make_shared<GoalDefinition>(*goal));
  return copy;
}

LevelGoalsData::EGameMode LevelGoalsData::GetCurrentGameMode() const {
  EGameMode mode = EGameMode::None;
  for (const auto& goal : _goals) {
    if (goal->Amount() > 0) mode = UpdateGameMode(mode, *goal);
  }
  return mode;
}

LevelGoalsData::EGameMode LevelGoalsData::UpdateGameMode(EGameMode mode, const GoalDefinition& goal) {
  const EGameMode goalMode = GetGameModeFromGoal(goal);
  // MultiMode sticks once reached, because no single goal has that mode: Reach and then Collect
  // give MultiMode, and a third goal leaves it so.
  return mode == EGameMode::None || mode == goalMode ? goalMode : EGameMode::MultiMode;
}

LevelGoalsData::EGameMode LevelGoalsData::GetGameModeFromGoal(const GoalDefinition& goal) {
  if (goal.GetGoalType() == GoalType::Reach) return EGameMode::Reach;
  return goal.PieceDef().HasLayer(PieceLayerTypes::Goal) ? EGameMode::Trophy : EGameMode::Collect;
}

void LevelGoalsData::Fields(Archive& archive) {
  archive("_goals", _goals);
  // The other methods dereference the entries unchecked, so a null has to stop the load here.
  if (std::ranges::find(_goals, nullptr) != _goals.end()) throw DataError("_goals: a goal is null");
}

std::string ToString(LevelGoalsData::EGameMode mode) {
  static constexpr const char* kNames[] = {"None", "Collect", "Reach", "Trophy", "MultiMode"};
  return kNames[static_cast<int>(mode)];
}
