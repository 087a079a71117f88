#pragma once

#include <optional>
#include <string>

#include "core/player/level_labeling_type.h"
#include "core/transactions/event_params.h"

class ProductPackageDefinition;

// All that analytics and the ad rules read of the level, the shop, the city and the season pass.
namespace game_facts {

// The attempt that is being played, from the level snapshot and the score service.
struct Attempt {
  std::string levelName;
  std::string gameMode = "None";  // The name of the goals' game mode.
  bool isRandomLevel = false;

  int definedMoves = 0;   // By the level's file.
  int originalMoves = 0;  // That the attempt started with.
  int additionalMoves = 0;
  int movesAvailable = 0;  // Extra moves included.
  int movesDone = 0;

  int goalsLeft = 0;
  int coinsEgpsDone = 0;
  int rvEgpsDone = 0;
  int coinsSpent = 0;
  int score = 0;
  int stars = 0;
  EventParams levelEndContext;  // The booster counts and the goals' amounts.
};

struct Package {
  std::string packageId;
  std::string productId;
  float price = 0;
  std::optional<std::string> localizedPrice;  // Store purchases only.
};

Attempt CurrentAttempt();
bool IsBonusFruitLevel();
Package Describe(const ProductPackageDefinition& package);
// False while no city is loaded.
bool IsCityLevelUpDone();
bool IsSeasonPremiumClaimed();

}  // namespace game_facts
