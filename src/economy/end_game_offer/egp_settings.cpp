/*
 * Holds what the offer sells and picks boosters that suit the goals still open. The first access
 * subscribes to remote updates and copies the packages and video settings; later updates repeat
 * the copy. For pre-level boosters, the unfinished goals become a list of types, that list selects
 * a chance table, and the table is drawn from once per unit. The in-game booster skips the tables
 * and compares amounts instead.
 */
#include "economy/end_game_offer/egp_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"

using Orvalis::ServiceLocator;
using PreLevelBoosterType = PreLevelBoosterDef::PreLevelBoosterType;

void GoalTypesPowerUpsChance::PowerUpsChance::Fields(Archive& archive) {
  archive("Type", Type);
  archive("Chance", Chance);
}

// Order doesn't matter, but the number of entries does: two open Collect goals give two entries,
// so they can't match a list with one. No missing goals match only an empty list.
bool GoalTypesPowerUpsChance::MatchGoals(const std::vector<ChanceType>& missing) const {
  const auto isListed = [this](ChanceType type) { return std::ranges::count(_goalTypes, type) > 0; };
  return missing.size() == _goalTypes.size() && std::ranges::all_of(missing, isListed);
}

// Walks the list, taking each chance off the roll until nothing is left. With chances of 40 and
// 30, a roll of 40 picks the first entry, 55 drops to 15 and then -15 and picks the second, and 85
// still has 15 left and falls through to the firework.
PreLevelBoosterType GoalTypesPowerUpsChance::GetRandomPrelevelBoosterType(int i) const {
  int roll = rng::Range(1, 101);
  for (const PowerUpsChance& entry : i == 1 ? firstPowerUpList : multiplePowerUpsList) {
    roll -= entry.Chance;
    if (roll <= 0) return entry.Type;
  }
  return PreLevelBoosterType::Firework;
}

void GoalTypesPowerUpsChance::Fields(Archive& archive) {
  archive("_goalTypes", _goalTypes);
  archive("firstPowerUpList", firstPowerUpList);
  archive("multiplePowerUpsList", multiplePowerUpsList);
}

EgpSettings& EgpSettings::Get() {
  EgpSettings& settings = tuning::Get<EgpSettings>("EgpSettings");
  // The subscription doubles as the mark that the setup is done, so later calls neither subscribe
  // again nor copy again.
  if (!settings._remoteUpdated) {
    Event<>& updated = ServiceLocator::GetService<RemoteSettingsSystem>()->OnRemoteSettingsUpdated();
    settings._remoteUpdated = updated.Subscribe([&settings] { settings.SyncFromRemote(); });
    settings.SyncFromRemote();
  }
  return settings;
}

void EgpSettings::SyncFromRemote() {
  // Cleared before the record is looked up, so without a record there are no packages, while the
  // two video settings keep their values.
  _egpPackages.clear();
  const auto* record =
      ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_EgpSettings>();
  if (!record) return;
  for (const rcm::RCM_Product* product : record->products) {
    if (product) _egpPackages.push_back(std::make_shared<ProductPackageDefinition>(*product));
  }
  _movesForRvEGP = record->movesForRvEGP;
  _staggeredRVEGP = record->staggeredRVScreen;
}

ProductPtr EgpSettings::GetPackageByEGP(int egpCount) const {
  if (_egpPackages.empty()) return nullptr;
  // With three packages, counts 0, 1 and 2 take their own and a count of 7 takes the third. The
  // check above is needed because size() - 1 would wrap around on an empty list.
  return _egpPackages[std::min<size_t>(egpCount, _egpPackages.size() - 1)];
}

std::vector<RewardDefinition> EgpSettings::GetPrelevelBoostersForCurrentGoals(
    int amount, const GoalList& currentGoals) const {
  std::vector<RewardDefinition> boosters;
  const GoalTypesPowerUpsChance& table = GetGoalChancesFromMissingGoals(currentGoals);
  // Starts at 1 because the table uses its first list for draw 1 and the other list for later
  // draws. An amount of zero or less gives no boosters.
  for (int i = 1; i <= amount; ++i) {
    const PreLevelBoosterType type = table.GetRandomPrelevelBoosterType(i);
    RewardDefinition::AddTo(boosters, PreLevelBoosterDef::GetRewardFromPreLevelBooster(type, /*timed=*/false),
                            1);
  }
  return boosters;
}

std::optional<RewardDefinition> EgpSettings::GetIngameBoosterForCurrentGoals(int amount,
                                                                             const GoalList& currentGoals) {
  if (amount <= 0) return std::nullopt;
  int toMerge = 0;
  int toBreak = 0;
  for (const auto& goal : currentGoals) {
    const bool merges =
        goal->PieceDef().HasLayer(PieceLayerTypes::Merge) || goal->PieceDef().HasLayer(PieceLayerTypes::Goal);
    (merges ? toMerge : toBreak) += goal->Amount();
  }
  // With 6 pieces on the merge side and 9 on the other, the hammer is chosen; a tie, even at zero,
  // gives the wand.
  return RewardDefinition(toMerge < toBreak ? ERewardType::BoosterHammer : ERewardType::BoosterMagicWand,
                          amount);
}

const GoalTypesPowerUpsChance& EgpSettings::GetGoalChancesFromMissingGoals(const GoalList& goals) const {
  const std::vector<ChanceType> missing = GetMissingGoals(goals);
  // The first match wins, so the order of the tables matters when two of them fit.
  for (const GoalTypesPowerUpsChance& table : _goalsChances) {
    if (table.MatchGoals(missing)) return table;
  }
  return _goalsChancesMany;
}

std::vector<ChanceType> EgpSettings::GetMissingGoals(const GoalList& goals) {
  std::vector<ChanceType> missing;
  for (const auto& goal : goals) {
    if (goal->Amount() != 0) missing.push_back(GetMissingGoalType(*goal));
  }
  return missing;
}

ChanceType EgpSettings::GetMissingGoalType(const GoalDefinition& goal) {
  // The order of the tests decides: a piece with both the goal and the grass layer counts as a
  // trophy.
  if (goal.GetGoalType() == GoalType::Reach) return ChanceType::Reach;
  if (goal.PieceDef().HasLayer(PieceLayerTypes::Goal)) return ChanceType::Trophies;
  return goal.PieceDef().HasLayer(PieceLayerTypes::Grass) ? ChanceType::Grass : ChanceType::Collect;
}

void EgpSettings::Fields(Archive& archive) {
  archive("_goalsChances", _goalsChances);
  archive("_goalsChancesMany", _goalsChancesMany);
}
