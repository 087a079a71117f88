#pragma once

#include <vector>

#include "core/tuning/level_tuning.h"
#include "core/utils/weighted_randomizer.h"
#include "level/file/level_definition.h"
#include "pieces/model/piece_value.h"

// The values that the launcher hands out: those that the level scripts move by move, then draws from a
// weighted bag of consecutive tiers.
class ShooterData {
 public:
  explicit ShooterData(LevelShooterData levelShooterData);

  const LevelShooterData& GetLevelShooterData() const { return _levelShooterData; }
  // The last value drawn from the bag; scripted ones do not count.
  PieceValue GetShooterPieceData() const { return _lastPieceData; }

  // Moves count from 0.
  PieceValue GetNextShooterPieceValue(int currentMove);

  void GenerateBag(int startTier, const std::vector<int>& weights);
  // Follows a board that holds those tiers, never downwards. The bag's top stays `tiersToAdapt.x` - 1 below
  // the board's, and does not follow a leap of `tiersToAdapt.y` or more.
  void UpdateBag(int minTier, int maxTier, Vec2Int tiersToAdapt);
  void Reset();

  // For level tools: how many pieces of each weight that many moves bring.
  static std::vector<int> GetAmountOfPiecesAccordingToWeightsAndMoves(const std::vector<int>& weights,
                                                                      int moves);

 private:
  static std::vector<int> GetAmountOfPiecesForLittleMoves(const std::vector<int>& weights, int moves,
                                                          int totalWeight);

  HalvexPackages::Tech::WeightedRandomizer<PieceValue> _shooterPieceDataWeight;
  LevelShooterData _levelShooterData;
  int _minTier = 0;
  int _maxTier = 0;  // One above the bag's highest.
  PieceValue _lastPieceData;
};
