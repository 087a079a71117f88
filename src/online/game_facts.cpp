#include "online/game_facts.h"

#include "city/controller/city_controller.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "economy/products/product_package_definition.h"
#include "engine/scene/scenes.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/season_pass/season_pass_system.h"
#include "level/controller/level_snapshot.h"
#include "level/progression/levels_progression_data.h"
#include "level/progression/progression_override_system.h"
#include "level/rules/score/game_score_system.h"

namespace game_facts {

Attempt CurrentAttempt() {
  const LevelSnapshot& snapshot = LevelSnapshot::Get();
  const auto score = Orvalis::ServiceLocator::GetService<GameScoreSystem>();
  return {
      .levelName = snapshot.LevelName(),
      .gameMode = ToString(snapshot.GoalsData().GetCurrentGameMode()),
      .isRandomLevel = snapshot.IsRandomLevel(),
      .definedMoves = snapshot.GetLevelData()._availableMoves,
      .originalMoves = snapshot.OriginalMoves(),
      .additionalMoves = snapshot.AdditionalMoves(),
      .movesAvailable = snapshot.MovesAvailableInLevel().Value(),
      .movesDone = snapshot.MovesCounter().Value(),
      .goalsLeft = snapshot.GetGoalsLeft(),
      .coinsEgpsDone = snapshot.CoinsEgpsDone().Value(),
      .rvEgpsDone = snapshot.RvEgpsDone().Value(),
      .coinsSpent = snapshot.CoinsInLevel(),
      .score = score->CurrentScore().Value(),
      .stars = score->GetFinalStars(),
      .levelEndContext = snapshot.GetLevelEndContextData(),
  };
}

bool IsBonusFruitLevel() { return BonusFruitLevels::BonusFruitLevelsFeature::IsReSkinOn(); }

Package Describe(const ProductPackageDefinition& package) {
  Package facts{package.PackageId(), package.ProductId(), package.Price()};
  if (package.IsInAppPurchase()) facts.localizedPrice = package.GetLocalizedProductPrice();
  return facts;
}

bool IsCityLevelUpDone() {
  const auto city = scenes::Find<CityBuilder::CityController>();
  return city && city->IsLevelUpDone();
}

bool IsSeasonPremiumClaimed() {
  const auto seasonPass = Orvalis::ServiceLocator::TryGetService<SeasonPassSystem>();
  return seasonPass && seasonPass->Data()->PremiumClaimed();
}

}  // namespace game_facts
