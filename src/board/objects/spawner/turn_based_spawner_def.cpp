/*
 * Holds the data side of the spawn schedule: ties field names to members for the archive, names
 * the concrete cycle types, and picks the piece of a random cycle by weight.
 */
#include "board/objects/spawner/turn_based_spawner_def.h"

#include "core/utils/weighted_randomizer.h"
#include "engine/data/archive.h"

void SpawnCycle::Fields(Archive& archive) {
  archive("_turnsToWaitBeforeSpawn", _turnsToWaitBeforeSpawn);
  archive("_amount", _amount);
  archive("_repetitions", _repetitions);
}

const RecordTypes<SpawnCycle>& SpawnCycle::Subtypes() {
  static const RecordTypes<SpawnCycle> types = [] {
    RecordTypes<SpawnCycle> listed;
    listed.Add<RegularSpawnCycle>("RegularSpawnCycle");
    listed.Add<RandomSpawnCycle>("RandomSpawnCycle");
    return listed;
  }();
  return types;
}

void RegularSpawnCycle::Fields(Archive& archive) {
  SpawnCycle::Fields(archive);
  archive("_pieceDefinition", _pieceDefinition);
}

void RandomSpawnCyclePieceDef::Fields(Archive& archive) {
  archive("_probabilityToBeSpawned", _probabilityToBeSpawned);
  archive("_pieceDefinition", _pieceDefinition);
}

const PieceDefinition* RandomSpawnCycle::GetNextPieceDefinitionToSpawn() const {
  HalvexPackages::Tech::WeightedRandomizer<const PieceDefinition*> picker;
  // Bound by reference, since the returned pointer leads into this list's entry and must outlive
  // the call. The picker is rebuilt for each draw, so earlier draws do not shift the odds: weights
  // 100 and 300 stay at one in four and three in four.
  for (const RandomSpawnCyclePieceDef& entry : _randomPieceDefinitions) {
    picker.AddElement(&entry._pieceDefinition, entry._probabilityToBeSpawned);
  }
  return picker.TakeOne();
}

void RandomSpawnCycle::Fields(Archive& archive) {
  SpawnCycle::Fields(archive);
  archive("_randomPieceDefinitions", _randomPieceDefinitions);
}

void TurnBasedSpawnerDef::Fields(Archive& archive) {
  archive("_turnsBlocked", _turnsBlocked);
  archive("_spawnCycles", _spawnCycles);
  archive("_repeatWhenFinish", _repeatWhenFinish);
}
