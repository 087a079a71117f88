#pragma once

#include "board/powerups/firework_target_selector.h"
#include "level/systems/gameplay_system.h"

// Launches the rockets of a firework that is ready to act, and steers them.
class PieceFireworkSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  // A rocket without a target bursts somewhere within the bounds.
  PieceFireworkSystem(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                      const LevelSnapshot& levelSnapshot, Bounds boardBounds);

  // Rockets that are still flying activate their targets at once.
  void OnLevelWon() override { DestroyActions(); }
  const FireWorkTargetSelector& TargetSelector() const { return _targetSelector; }

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  FireWorkTargetSelector _targetSelector;
  Bounds _boardBounds;
};
