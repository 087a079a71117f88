#pragma once

#include <string>
#include <vector>

#include "core/config/config_model.h"

namespace Halvex::Data::Remote::Config::Model {

// Which level list the game plays.
struct RCM_LevelProgressionPath : IConfigModel {
  std::string path;

  void Fields(Archive& archive) override;
};

// Where play starts again after the last level.
struct RCM_LevelCyclingSetting : IConfigModel {
  int startCycleLevel = 0;

  void Fields(Archive& archive) override;
};

// Overrides for the level whose name is the id.
struct RCM_LevelTweaks : IConfigModel {
  int moves = 0;          // Always replaces the level's own: an absent cell gives no moves.
  int levelLabeling = 0;  // Normal 0, Hard 1, SuperHard 2; -1 keeps the level's own.

  void Fields(Archive& archive) override;
};

// When a booster unlocks, and its tutorial.
struct RCM_BoostersTutorials : IConfigModel {
  std::string affectedBooster;  // The name of an ERewardType.
  bool isAvailable = false;
  int unlockLevel = 0;
  int seedingAmount = 0;     // How many the tutorial gives.
  std::string pieceInBoard;  // The piece that the tutorial points at.

  void Fields(Archive& archive) override;
};

// When the orb and the boosters unlock.
struct RCM_GameplayTutorials : IConfigModel {
  int orbUnlockLevel = 0;
  int unlockAllBoostersLevel = 0;  // For boosters without a seeding amount.
  bool improvedLevelOneTutorial = false;
  std::vector<const RCM_BoostersTutorials*> preboosters;
  std::vector<const RCM_BoostersTutorials*> boosters;

  void Fields(Archive& archive) override;
};

// The points of the score mode.
struct RCM_ClearScore : IConfigModel {
  bool isAvailable = false;
  std::vector<std::string> blockersToIgnoreInScore;  // Configuration names of layer kinds.
  std::vector<std::string> goalsThatScore;
  int mergePoints = 0;
  std::vector<int> comboPoints;
  int blockerDestroyedPoints = 0;
  int goalCollectedPoints = 0;
  int remainingMovesPoints = 0;
  // What a won level pays, by its difficulty label: normal, hard, super hard.
  std::vector<int> levelWonCoins;

  void Fields(Archive& archive) override;
};

}  // namespace Halvex::Data::Remote::Config::Model
