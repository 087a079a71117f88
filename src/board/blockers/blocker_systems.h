#pragma once

#include "level/systems/gameplay_system.h"

class PieceLayerDivisibleBlockerBase;

// Replaces a rock or a yarn ball that was hit by its two halves.
class PieceDivisibleBlockerSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  using GameplaySystemBasedOnReadyToAct::GameplaySystemBasedOnReadyToAct;

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;
  void Split(const PieceLayerDivisibleBlockerBase& blocker);
};

// Makes one of the gold bars glint now and then.
class PieceBrickSystem : public GamePlaySystem {
 public:
  static constexpr float MinShineTime = 2;
  static constexpr float MaxShineTime = 4;

  using GamePlaySystem::GamePlaySystem;

 private:
  void OnUpdate() override;

  float _shineElapsedTime = 0;
  float _shineTime = 0;
};
