#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "level/rules/goals/goal_definition.h"
#include "level/rules/goals/goals_checker.h"

class LevelHud;
class LevelSnapshot;

// Counts the goals down. A piece counts when it matches, but a room is won only once it has flown to the HUD.
class GoalsSystem : public Component {
 public:
  // The HUD controller and the snapshot must last until Deinit.
  void Init(LevelHud& hudController, const LevelGoalsData& levelGoalsData, LevelSnapshot& levelSnapshot);
  void Deinit();
  // Gives the current room's goals their starting amounts back.
  void Reset();

  // Puts the goals of the earlier rooms, in order, before the level's own.
  void AddToGoalsData(const std::vector<LevelGoalsData>& goalsDataToAdd);
  // Which of the level's rooms, counted from the first, a piece lies in; none between them. Without it a
  // piece counts for the current room's goals only. It must last until Deinit.
  using RoomOfPiece = std::function<std::optional<int>(const Piece&)>;
  void SetRooms(int roomCount, RoomOfPiece roomOf);
  void OnRoomCompleted();

  // Empty outside a level.
  const GoalList& CurrentGoals() const;
  LevelGoalsData::EGameMode GetCurrentGameMode() const;
  bool HaveWonCurrentRoom() const;
  bool HaveWon() const { return _goalsData.size() < 2 && HaveWonCurrentRoom(); }
  bool HaveGoalAnimationsRunning() const { return _animationCounter > 0; }

  void UpdateAndNotifyGoals(Piece& piece, std::shared_ptr<GoalDefinition> goal);

  // On the test channel only.
  void DEBUG_CompleteGoal(GoalDefinition& goal);
  void DEBUG_ForceGameWin();

 private:
  // The goals of the room after the current one that the piece lies in.
  GoalList LaterGoals(const Piece& piece) const;
  bool IsCurrent(const GoalDefinition& goal) const;
  void AnimatePiece(Piece& piece, std::shared_ptr<GoalDefinition> goal);
  void OnPieceToGoalAnimationDone(const GoalDefinition& goal);
  void ForgetFlights();

  std::unique_ptr<GoalsChecker> _goalsChecker;
  LevelHud* _hudController = nullptr;
  LevelSnapshot* _levelSnapshot = nullptr;
  std::vector<LevelGoalsData> _goalsData;  // The current room's first; the last room's last.
  int _roomCount = 0;
  RoomOfPiece _roomOf;
  int _animationCounter = 0;
  int _flightEpoch = 0;  // A flight that began in an earlier one no longer counts when it lands.
};
