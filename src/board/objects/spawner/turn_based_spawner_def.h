#pragma once

#include <vector>

#include "board/objects/editor_template.h"
#include "pieces/model/piece_definition.h"

// One step of a spawner's schedule.
struct SpawnCycle {
  virtual ~SpawnCycle() = default;
  // Null if it has nothing to offer.
  virtual const PieceDefinition* GetNextPieceDefinitionToSpawn() const = 0;
  virtual void Fields(Archive& archive);
  static const RecordTypes<SpawnCycle>& Subtypes();

  int _turnsToWaitBeforeSpawn = 1;
  int _amount = 1;       // Pieces in one release.
  int _repetitions = 1;  // Releases before the next cycle.
};

// Always the same piece.
struct RegularSpawnCycle : SpawnCycle {
  const PieceDefinition* GetNextPieceDefinitionToSpawn() const override { return &_pieceDefinition; }
  void Fields(Archive& archive) override;

  PieceDefinition _pieceDefinition{-1};
};

// One choice of a random cycle.
struct RandomSpawnCyclePieceDef {
  void Fields(Archive& archive);

  int _probabilityToBeSpawned = 100;  // A weight.
  PieceDefinition _pieceDefinition{-1};
};

// Draws each piece anew.
struct RandomSpawnCycle : SpawnCycle {
  const PieceDefinition* GetNextPieceDefinitionToSpawn() const override;
  void Fields(Archive& archive) override;

  std::vector<RandomSpawnCyclePieceDef> _randomPieceDefinitions;
};

// A spawner as data.
struct TurnBasedSpawnerDef : EditorTemplateDef {
  bool IsOK() const override { return !_spawnCycles.empty(); }
  void Fields(Archive& archive) override;

  int _turnsBlocked = 0;
  std::vector<std::shared_ptr<SpawnCycle>> _spawnCycles;
  bool _repeatWhenFinish = true;
};
