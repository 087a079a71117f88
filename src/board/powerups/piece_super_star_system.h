#pragma once

#include "board/pieces/piece_creator.h"
#include "level/systems/gameplay_system.h"

class GoalsSystem;

// Empties a super star that is ready to act over the pieces of its value.
class PieceSuperStarSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  PieceSuperStarSystem(PiecesManager& piecesManager, GoalsSystem& goalsSystem)
      : GameplaySystemBasedOnReadyToAct(piecesManager), _goalsSystem(goalsSystem) {}
  // A piece leaves it when the ball that flies to it is gone, however its flight ended.
  const PieceList& ReservedTargets() const { return _reservedTargets; }

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  GoalsSystem& _goalsSystem;
  PieceList _reservedTargets;  // Those that a ball of any super star flew to and has not upgraded.
};
