/*
 * Puts rewards into the player's state. AddReward is the step that the list and product methods
 * share: it tries the built-in kinds, then the grants in _featureGrants, and last the boosters.
 */
#include "economy/rewards/rewards_system.h"

#include "board/boosters/boosters_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "economy/products/product_package_definition.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/lives/lives_system.h"
#include "online/ads/ads_system.h"
#include "online/tavik/halvex_tavik.h"

using Orvalis::ServiceLocator;

namespace {

// Does nothing for a reward that is no booster.
void AddBooster(const RewardDefinition& reward, const TransactionInfo& info) {
  PlayerData& player = PlayerData::Current();
  const auto inLevel = Boosters::BoostersSystem::GetBoosterType(reward.Type);
  // The two lookups are independent, and each inventory is touched only if its own lookup finds a
  // booster.
  if (inLevel != Boosters::BoosterTypes::INVALID)
    player.GetBoosterInventory().AddBooster(inLevel, reward.Amount, info);

  const auto preLevel = PreLevelBoosterDef::GetPreLevelBoosterFromReward(reward.Type);
  if (preLevel != PreLevelBoosterDef::PreLevelBoosterType::None) {
    player.GetPreLevelBoostersInventory().AddPreLevelBooster(
        preLevel, reward.Amount, RewardDefinition::IsInfiniteReward(reward.Type), info);
  }
}

}  // namespace

void RewardsSystem::AddReward(const RewardDefinition& reward, const TransactionInfo& transactionInfo) {
  PlayerData& player = PlayerData::Current();
  switch (reward.Type) {
    using enum ERewardType;
    case Coins:
    case SomeCoins: return player.GetCoinsData().AddCoins(reward.Amount, transactionInfo);
    // The reward's own amount is ignored; what the piggy bank holds at this moment is paid out.
    case PiggyBank: return player.GetCoinsData().AddCoins(player.GetPiggyBankData().Coins(), transactionInfo);
    case Moves: return LevelSnapshot::Get().AddEGPMoves(reward.Amount);
    case FullLives: return ServiceLocator::GetService<LivesSystem>()->RefillLives();
    case OneLive: return ServiceLocator::GetService<LivesSystem>()->AddLive();
    case InfiniteLives: return ServiceLocator::GetService<LivesSystem>()->SetInfiniteLives(reward.Amount);
    case NoAds: return NoAdsBought();
    default: break;
  }
  // A grant found here replaces the booster step, and it is called without the amount or the
  // transaction.
  if (const auto grant = _featureGrants.find(reward.Type); grant != _featureGrants.end())
    return grant->second();
  AddBooster(reward, transactionInfo);
}

void RewardsSystem::AddRewards(const std::vector<RewardDefinition>& rewards,
                               const TransactionInfo& transactionInfo) {
  for (const RewardDefinition& reward : rewards) AddReward(reward, transactionInfo);
}

void RewardsSystem::ApplyProduct(const ProductPackageDefinition& package,
                                 const TransactionInfo& transactionInfo) {
  // A copy, because granting NoAds changes the package's list.
  AddRewards(std::vector(package.Rewards()), transactionInfo);
  // The price of an in-app package is not in coins, so nothing is spent. For other packages the
  // caller must have checked the balance, as the rewards are already granted here.
  if (package.IsInAppPurchase()) return;
  PlayerData::Current().GetCoinsData().SpendCoins(package.WholePrice(), transactionInfo, package.PackageId());
}

void RewardsSystem::NoAdsBought() {
  // Makes a repeated grant harmless: premium is switched on and the product recorded only if the
  // ads service does not yet report it as bought.
  if (ServiceLocator::GetService<Orvalis::AdsSystem>()->NoAdsBought()) return;
  Halvex::Tavik::Internal::IAP::HalvexPremium::SetEnabledPremium(true);
  PlayerData::Current().GetAdsData().AddNoAdsProductAsBought();
}
