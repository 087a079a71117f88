#pragma once

#include <functional>
#include <vector>

#include "core/services/system.h"
#include "pieces/model/piece_layer_types.h"

class ClearScoreUi;
class LevelHud;

// The service that knows what everything is worth, from the ClearScore sheet.
class ClearScoreSystem : public AssetSystem {
 public:
  // The debug panel stands above the level, so the app hands in what gives it this system's page, once every
  // service is ready; without it there is none.
  using DebugPageMaker = std::function<void(ClearScoreSystem&)>;
  static void SetDebugPageMaker(DebugPageMaker maker);

  void OnAllSystemsReady() override;

  int MergePoints() const { return _mergePoints; }
  int BlockerDestroyedPoints() const { return _blockerDestroyedPoints; }
  int GoalCollectedPoints() const { return _goalCollectedPoints; }
  int RemainingMovesPoints() const { return _remainingMovesPoints; }
  // What winning that level pays; the last entry serves labels beyond the list.
  int LevelWonCoins(int level) const;
  const std::vector<PieceLayerTypes>& BlockersToIgnoreInScore() const { return _blockersToIgnoreInScore; }
  const std::vector<PieceLayerTypes>& GoalsThatScore() const { return _goalsThatScore; }
  // For a chain of two merges or more.
  int GetComboPoints(int combo) const;
  // Nothing in a level that has 100 moves or more left: those are practically unlimited.
  int GetPointsFromRemainingMoves() const;

  // Null outside a level: whoever sets it clears it again.
  LevelHud* GetHudController() const { return _hudController; }
  void SetHudController(LevelHud* hudController) { _hudController = hudController; }
  void SetDependency(Ref<ClearScoreUi> clearScoreUi) { _clearScoreUi = clearScoreUi; }

  // For the debug page; they change the display, not the score.
  void DEBUG_DoCombo(int comboIndex);
  void SetScoreAndMoves(int score, int moves);

 private:
  void SetupSettings();

  std::vector<PieceLayerTypes> _blockersToIgnoreInScore;
  std::vector<PieceLayerTypes> _goalsThatScore;
  int _mergePoints = 0;
  std::vector<int> _comboPoints;
  int _blockerDestroyedPoints = 0;
  int _goalCollectedPoints = 0;
  int _remainingMovesPoints = 0;
  std::vector<int> _levelWonCoins;
  LevelHud* _hudController = nullptr;
  Ref<ClearScoreUi> _clearScoreUi;
};
