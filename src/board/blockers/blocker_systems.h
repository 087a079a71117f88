#pragma once

#include "level/rules/goals/goal_definition.h"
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

// Ties each group of flower boxes to its lead.
class PieceFlowerBoxLeadSystem : public GamePlaySystem {
 public:
  using GamePlaySystem::GamePlaySystem;
  void Init() override;
};

// Lets spent grass die, and tells it whether a goal is waiting for it.
class PieceGrassSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  PieceGrassSystem(PiecesManager& piecesManager, const GoalList& goals);

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  std::shared_ptr<GoalDefinition> _levelGoal;  // Null if no goal asks for grass.
};

// Throws a broken jar's honey at loose pieces, each at most once. The blobs fly on by themselves.
class PieceHoneyJarSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  using GameplaySystemBasedOnReadyToAct::GameplaySystemBasedOnReadyToAct;

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;
};
