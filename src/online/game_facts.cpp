/*
 * Reads the level snapshot, the score service, the city and the season pass, and hands out plain
 * values. Each call reads its sources afresh and nothing is kept here, so an answer holds for the
 * moment of the call. The city and season pass questions answer false when their source is absent.
 * CurrentAttempt makes no such check on the score service, which must be registered before it is
 * called.
 */
#include "online/game_facts.h"

#include "city/controller/city_controller.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "economy/products/product_package_definition.h"
#include "engine/scene/scenes.h"
#include "level/controller/level_snapshot.h"
#include "level/progression/bonus_levels.h"
#include "level/progression/levels_progression_data.h"
#include "level/progression/progression_override_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/rules/season_pass_terms.h"

namespace game_facts {

Attempt CurrentAttempt() {
  // The counters are read through Value(), so the numbers in the result stay as they are when the
  // player makes another move.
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

bool IsBonusFruitLevel() { return IsBonusLevelOn(); }

Package Describe(const ProductPackageDefinition& package) {
  Package facts{package.PackageId(), package.ProductId(), package.Price()};
  // Without this check every package would carry a localized price; an empty optional is how a
  // reader tells that the package is not an in-app purchase.
  if (package.IsInAppPurchase()) facts.localizedPrice = package.GetLocalizedProductPrice();
  return facts;
}

bool IsCityLevelUpDone() {
  const auto city = scenes::Find<CityBuilder::CityController>();
  return city && city->IsLevelUpDone();
}

bool IsSeasonPremiumClaimed() {
  // A null property counts as not claimed, so callers need not ask first whether there is a pass.
  const Property<bool>* claimed = season_pass::PremiumClaimed();
  return claimed && claimed->Value();
}

}  // namespace game_facts
