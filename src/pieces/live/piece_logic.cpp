/*
 * Tracks a piece's state, the one before it and the reasons that hold it out of play, with each
 * change passing through SetState so that the previous state is kept.
 */
#include "pieces/live/piece_logic.h"

#include <algorithm>
#include <utility>

#include "engine/base/frame.h"

PieceLogic::PieceLogic(const PieceDefinition& def) : _def(&def), _bornTime(frame::Time()) {}

float PieceLogic::TimeAlive() const { return static_cast<float>(frame::Time() - _bornTime); }

std::string PieceLogic::GetCurrentStateAsString() const {
  switch (_currentPieceState) {
    case States::IDLE: return "IDLE";
    case States::IN_SHOOTER: return "IN_SHOOTER";
    case States::RESERVED: return _reservedReasons.empty() ? "" : _reservedReasons.back();
    case States::UI: return "UI";
    case States::FALLING_AFTER_SHOOT: return "FALLING";
    case States::DISAPPEAR: return "DISAPPEAR";
    case States::EATEN: return "EATEN";
  }
  return {};
}

// Setting the same state again also copies it into _lastPieceState, so a second IDLE makes
// WasFalling false.
void PieceLogic::SetState(States state) { _lastPieceState = std::exchange(_currentPieceState, state); }

void PieceLogic::SetFalling() {
  _bornTime = frame::Time();
  SetState(States::FALLING_AFTER_SHOOT);
}

void PieceLogic::Reserve(std::string_view reason) {
  _reservedReasons.emplace_back(reason);
  // Later reasons are stored too, but must not overwrite the state to return to with RESERVED.
  if (IsReserved()) return;
  _stateBeforeReserved = _currentPieceState;
  SetState(States::RESERVED);
}

void PieceLogic::UnReserve(std::string_view reason) {
  const auto held = std::ranges::find(_reservedReasons, reason);
  if (held == _reservedReasons.end()) return;
  // Removes a single entry, so a reason reserved twice must be released twice.
  _reservedReasons.erase(held);
  if (_reservedReasons.empty() && IsReserved()) SetState(_stateBeforeReserved);
}
