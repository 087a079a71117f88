#pragma once

#include <optional>
#include <vector>

#include "economy/boosters/pre_level_booster_def.h"
#include "economy/products/product_package_definition.h"
#include "engine/base/subscription.h"
#include "level/rules/goals/goal_definition.h"

// The kind of a goal that is still missing.
enum class ChanceType { Reach = 0, Collect = 1, Trophies = 2, Grass = 3, Many = 4 };

// Which pre-level boosters help with one set of missing goals.
class GoalTypesPowerUpsChance {
 public:
  struct PowerUpsChance {
    PreLevelBoosterDef::PreLevelBoosterType Type = PreLevelBoosterDef::PreLevelBoosterType::None;
    int Chance = 0;  // In percent; what a list leaves of 100 goes to the firework.
    void Fields(Archive& archive);
  };

  const std::vector<ChanceType>& GoalTypes() const { return _goalTypes; }
  bool MatchGoals(const std::vector<ChanceType>& missing) const;
  // `i` counts the draws of one offer, from 1.
  PreLevelBoosterDef::PreLevelBoosterType GetRandomPrelevelBoosterType(int i) const;

  void Fields(Archive& archive);

 private:
  std::vector<ChanceType> _goalTypes;
  std::vector<PowerUpsChance> firstPowerUpList;
  std::vector<PowerUpsChance> multiplePowerUpsList;
};

// What the end-of-game offer sells: packages from the sheet, and the tuning that picks their boosters.
class EgpSettings {
 public:
  // In step with the sheets.
  static EgpSettings& Get();

  void SyncFromRemote();
  bool ShowRvScreen() const { return _movesForRvEGP > 0; }
  // Every offer has the video, not only a level's first.
  bool StaggeredRvegp() const { return _staggeredRVEGP; }
  int MovesForRvEGP() const { return _movesForRvEGP; }
  // By the number of offers already taken; the last package repeats. Null if there are none.
  ProductPtr GetPackageByEGP(int egpCount) const;

  // One draw for each unit, pooled by kind.
  std::vector<RewardDefinition> GetPrelevelBoostersForCurrentGoals(int amount,
                                                                   const GoalList& currentGoals) const;
  static std::optional<RewardDefinition> GetIngameBoosterForCurrentGoals(int amount,
                                                                         const GoalList& currentGoals);
  const GoalTypesPowerUpsChance& GetGoalChancesFromMissingGoals(const GoalList& goals) const;
  static std::vector<ChanceType> GetMissingGoals(const GoalList& goals);
  static ChanceType GetMissingGoalType(const GoalDefinition& goal);

  void Fields(Archive& archive);

 private:
  std::vector<GoalTypesPowerUpsChance> _goalsChances;
  GoalTypesPowerUpsChance _goalsChancesMany;
  ProductList _egpPackages;
  bool _staggeredRVEGP = false;
  int _movesForRvEGP = 0;
  std::optional<Subscription> _remoteUpdated;
};
