#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pieces/model/piece_definition.h"

// Where a piece stands in the game: free, in the launcher, falling, or held by somebody.
class PieceLogic {
 public:
  enum class States {
    IDLE = 0,
    IN_SHOOTER = 1,  // Or in a spawner's preview.
    RESERVED = 2,
    UI = 3,
    FALLING_AFTER_SHOOT = 4,  // Until it first touches a piece or a border.
    DISAPPEAR = 5,
    EATEN = 6,
  };
  enum class StickStates { REGULAR = 0, STICKED = 1, UNSTICKING = 2 };

  static constexpr std::string_view ReservedReason = "LoadingLevel";

  // The definition must outlive the logic.
  explicit PieceLogic(const PieceDefinition& def);

  PieceValue GetPieceValue() const { return _def->GetPieceValue(); }
  int PieceId() const { return _def->Id(); }
  int PieceTier() const { return GetPieceValue().GetTierGlobal(); }
  // When it was made or last shot, in game seconds.
  double BornTime() const { return _bornTime; }
  float TimeAlive() const;

  States CurrentState() const { return _currentPieceState; }
  std::string GetCurrentStateAsString() const;
  bool IsIdle() const { return _currentPieceState == States::IDLE; }
  bool IsInShooter() const { return _currentPieceState == States::IN_SHOOTER; }
  bool IsReserved() const { return _currentPieceState == States::RESERVED; }
  bool IsUI() const { return _currentPieceState == States::UI; }
  bool IsFalling() const { return _currentPieceState == States::FALLING_AFTER_SHOOT; }
  bool WasFalling() const { return _lastPieceState == States::FALLING_AFTER_SHOOT; }
  bool IsEaten() const { return _currentPieceState == States::EATEN; }
  bool IsPlayable() const { return !IsUI() && _currentPieceState != States::DISAPPEAR; }
  bool IsReadyToCompleteLevel() const { return IsIdle() || IsInShooter(); }
  // Whether it may merge, be raised or fire its power-up.
  bool CanAct() const { return (IsIdle() || IsFalling()) && !GetPieceValue().IsTopOfScale(); }

  void SetState(States state);
  void InShooter() { SetState(States::IN_SHOOTER); }
  void SetFalling();
  void FinishFalling() { SetState(States::IDLE); }
  void InitForUi() { SetState(States::UI); }
  void ResetFromUi() { SetState(States::IDLE); }
  void SetDisappearState() { SetState(States::DISAPPEAR); }
  void SetEatenState() { SetState(States::EATEN); }

  // Holds the piece out of play until every reason is released. It then returns to the state it had before
  // the first, unless it has been given another meanwhile. Releasing a reason that is not held does nothing.
  void Reserve(std::string_view reason);
  void UnReserve(std::string_view reason);
  void EnterLoadingState() { Reserve(ReservedReason); }
  void ExitLoadingState() { UnReserve(ReservedReason); }

  StickStates LastStickState() const { return _lastStickState; }
  void SetStickState(StickStates state) { _lastStickState = state; }

 private:
  const PieceDefinition* _def;
  States _currentPieceState = States::IDLE;
  States _lastPieceState = States::IDLE;
  States _stateBeforeReserved = States::IDLE;
  std::vector<std::string> _reservedReasons;  // Oldest first.
  double _bornTime;
  StickStates _lastStickState = StickStates::REGULAR;
};
