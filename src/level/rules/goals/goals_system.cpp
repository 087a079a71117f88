/*
 * The rooms still to be won have one list of goals each, with the current room's at the front.
 * GoalsChecker finds the goal that a piece counts for and calls UpdateAndNotifyGoals, which lowers
 * the amount at once, while the HUD's count follows when the piece's flight lands. Init has to
 * come first, since it creates the checker and sets the pointers that its callbacks use.
 */
#include "level/rules/goals/goals_system.h"

#include <algorithm>

#include "core/logging/test_channel.h"
#include "engine/async/broker.h"
#include "level/controller/level_hud.h"
#include "level/controller/level_snapshot.h"
#include "level/level_messages.h"
#include "pieces/live/piece.h"

void GoalsSystem::Init(LevelHud& hudController, const LevelGoalsData& levelGoalsData,
                       LevelSnapshot& levelSnapshot) {
  _hudController = &hudController;
  _levelSnapshot = &levelSnapshot;
  _goalsData = {levelGoalsData};
  _goalsChecker = std::make_unique<GoalsChecker>(std::bind_front(&GoalsSystem::CurrentGoals, this),
                                                 std::bind_front(&GoalsSystem::UpdateAndNotifyGoals, this),
                                                 std::bind_front(&GoalsSystem::LaterGoals, this));
}

void GoalsSystem::Deinit() {
  if (_goalsChecker) _goalsChecker->Deinit();
  _goalsData.clear();
  _roomOf = nullptr;
  _roomCount = 0;
  _levelSnapshot = nullptr;
  ForgetFlights();
}

void GoalsSystem::Reset() {
  ForgetFlights();
  for (const auto& goal : CurrentGoals()) goal->Reset();
}

void GoalsSystem::AddToGoalsData(const std::vector<LevelGoalsData>& goalsDataToAdd) {
  _goalsData.insert(_goalsData.begin(), goalsDataToAdd.begin(), goalsDataToAdd.end());
  ForgetFlights();
}

void GoalsSystem::SetRooms(int roomCount, RoomOfPiece roomOf) {
  _roomCount = roomCount;
  _roomOf = std::move(roomOf);
}

void GoalsSystem::OnRoomCompleted() {
  // The next room's goals become current with whatever LaterGoals has already let pieces count off
  // them.
  if (!_goalsData.empty()) _goalsData.erase(_goalsData.begin());
  ForgetFlights();
}

// Zeroing the counter alone would not do: an old flight that lands later would take it to -1, and
// the next one to start would bring it to 0 and pass for none running. The new epoch makes old
// landings count for nothing.
void GoalsSystem::ForgetFlights() {
  _animationCounter = 0;
  ++_flightEpoch;
}

const GoalList& GoalsSystem::CurrentGoals() const {
  static const GoalList kNone;
  return _goalsData.empty() ? kNone : _goalsData.front().Goals();
}

// The last list is the last room's, so the lists before it belong to the rooms just above it.
GoalList GoalsSystem::LaterGoals(const Piece& piece) const {
  const std::optional<int> room = _roomOf ? _roomOf(piece) : std::nullopt;
  if (!room) return {};
  // With 3 rooms and 2 lists left, room 2 gives 2 - (3 - 2) = 1, the list after the current one.
  // Room 1 gives 0, the current list, and room 0 gives -1, so both are refused below.
  const int list = *room - (_roomCount - int(_goalsData.size()));
  if (list < 1 || list >= int(_goalsData.size())) return {};
  return _goalsData[list].Goals();
}

bool GoalsSystem::IsCurrent(const GoalDefinition& goal) const {
  return std::ranges::any_of(CurrentGoals(), [&](const auto& current) { return current.get() == &goal; });
}

LevelGoalsData::EGameMode GoalsSystem::GetCurrentGameMode() const {
  return _goalsData.empty() ? LevelGoalsData::EGameMode::None : _goalsData.front().GetCurrentGameMode();
}

bool GoalsSystem::HaveWonCurrentRoom() const {
  // all_of holds for an empty list, so without the first test a system that has no rooms would
  // count as won.
  return !_goalsData.empty() && !HaveGoalAnimationsRunning() &&
         std::ranges::all_of(CurrentGoals(), [](const auto& goal) { return goal->Amount() <= 0; });
}

void GoalsSystem::UpdateAndNotifyGoals(Piece& piece, std::shared_ptr<GoalDefinition> goal) {
  // GoalCollected is true only on the step from 1 to 0, so counting further does not report the
  // goal again.
  if (goal->GoalCollected()) _levelSnapshot->GoalCompleted();
  if (IsCurrent(*goal)) return AnimatePiece(piece, std::move(goal));
  // A later room's goal is not on the HUD yet: it shows the count when its room comes.
  broker::Publish(GlobalGameMessages::GameplayMessages::GoalCollectedMessage{goal.get()});
}

void GoalsSystem::AnimatePiece(Piece& piece, std::shared_ptr<GoalDefinition> goal) {
  // Counted first, since a flight that has nowhere to go lands inside the call.
  ++_animationCounter;
  // The captured goal stays alive during the flight, even if its room's list is dropped meanwhile.
  const auto landed = [self = Ref(this), epoch = _flightEpoch, goal](auto&&...) {
    if (self && self->_flightEpoch == epoch) self->OnPieceToGoalAnimationDone(*goal);
  };
  if (goal->GetGoalType() == GoalType::Collect) {
    _hudController->CreateUiPieceAndMoveToGoal(piece, *goal, landed);
  } else {
    _hudController->MoveToGoal(piece, *goal, landed);
  }
}

void GoalsSystem::OnPieceToGoalAnimationDone(const GoalDefinition& goal) {
  --_animationCounter;
  _hudController->UpdateGoal(goal, true);
  broker::Publish(GlobalGameMessages::GameplayMessages::GoalCollectedMessage{&goal});
}

void GoalsSystem::DEBUG_CompleteGoal(GoalDefinition& goal) {
  if (!test_channel::IsOn()) return;
  // This toggles, so a second call opens the goal again.
  goal.ForceCompleteGoal();
  _hudController->UpdateGoal(goal, true);
}

void GoalsSystem::DEBUG_ForceGameWin() {
  if (!test_channel::IsOn()) return;
  // Only the current room is completed: with another list behind it, HaveWon still returns false.
  for (const auto& goal : CurrentGoals()) goal->SetAmount(0);
  _hudController->UpdateAllGoals();
}
