#pragma once

#include <string>
#include <vector>

#include "core/config/config_model.h"

namespace Halvex::Data::Remote::Config::Model {

// One reward of a product, a chest or a feature.
struct RCM_Reward : IConfigModel {
  std::string type;  // A reward kind's configuration name, such as "Coins" or "Hammer".
  int amount = 0;

  void Fields(Archive& archive) override;
};

// A variant that replaces a product's store id, limit and duration while it runs.
struct RCM_Offer : IConfigModel {
  std::string productId;
  int amount = 0;
  int expirationTime = 0;

  void Fields(Archive& archive) override;
};

// Something the player can buy.
struct RCM_Product : IConfigModel {
  std::string packageId;
  std::string productId;  // The store's id; empty for a product that is paid in coins.
  float price = 0;        // In videos if there is a store id, else in coins.
  std::string name;       // A localisation term, as is the description.
  std::string description;
  std::vector<const RCM_Reward*> rewards;
  std::string offerTag;  // None, Offer, BestOffer or MostPopular.
  std::vector<const RCM_Offer*> offers;
  int amount = 0;  // How many may be bought.
  int expirationTime = 0;
  std::string layoutType;  // Big, Small or NoAdsBoosted.

  void Fields(Archive& archive) override;
};

// The shop's catalogue.
struct RCM_ProductsSettings : IConfigModel {
  std::vector<const RCM_Product*> defaultShop;  // In display order.
  std::vector<const RCM_Product*> alternativeToOfferProducts;
  const RCM_Product* noAdsProduct = nullptr;
  const RCM_Product* noAdsBoostedProduct = nullptr;
  const RCM_Product* begginersProduct = nullptr;
  const RCM_Product* starterProduct = nullptr;
  const RCM_Product* payerProduct = nullptr;
  const RCM_Product* conversionProduct = nullptr;

  void Fields(Archive& archive) override;
};

// The range of a chest's budget, in cost units.
struct RCM_RewardAmountPerChest : IConfigModel {
  int minReward = 0;
  int maxReward = 0;

  void Fields(Archive& archive) override;
};

// One entry in a chest's pool of random rewards.
struct RCM_RewardWeight : IConfigModel {
  std::string type;
  int minLevel = 0;
  int count = 0;
  float weight = 0;
  int costPerUnit = 0;
  int timeInSeconds = 0;  // Given in place of the count when above 0.

  void Fields(Archive& archive) override;
};

// The fixed contents of one chest.
struct RCM_PredefinedChests : IConfigModel {
  std::vector<const RCM_Reward*> predefinedChest;

  void Fields(Archive& archive) override;
};

// A fixed set of rewards: one card of the daily bonus.
struct RCM_PredefinedRewards : IConfigModel {
  std::vector<const RCM_Reward*> predefinedRewards;

  void Fields(Archive& archive) override;
};

// What a kind of chest holds; the id is the chest's name.
struct RCM_ChestReward : IConfigModel {
  int coinsMultipleValue = 0;  // Drawn coins are made a multiple of this, if above 0.
  std::vector<const RCM_RewardAmountPerChest*> rewardAmountPerChest;  // The last serves every later chest.
  std::vector<const RCM_RewardWeight*> chestRewards;
  std::vector<const RCM_PredefinedChests*> predefinedRewards;  // The first chests that are opened.

  void Fields(Archive& archive) override;
};

// The offer of extra moves at the end of a lost level.
struct RCM_EgpSettings : IConfigModel {
  std::vector<const RCM_Product*> products;  // In the order they are offered.
  int movesForRvEGP = 0;
  bool staggeredRVScreen = false;

  void Fields(Archive& archive) override;
};

// When interstitials (FS) and rewarded videos (RV) may show.
struct RCM_AdsSettings : IConfigModel {
  int noAdsScreenAfterXFSShown = 0;  // At least 1.
  float showNoAdsInBundleAboveXPrice = 0;
  int secondsBetweenFS = 0;
  int secondsBetweenRVAndFS = 0;
  int fsGracePeriodTime = 0;
  int inGameRVGracePeriodLevel = 0;
  std::vector<int> fsPlacements;  // Codes of FSType.
  std::vector<int> rvPlacements;  // Codes of RvType.
  std::vector<int> ballsForAdEPG;
  int swapBallsRvCooldown = 0;
  int swapBallUnlockLevel = 0;

  void Fields(Archive& archive) override;
};

// The shop's free and premium chests.
struct RCM_ShopChest : IConfigModel {
  int freeChestDailyAmount = 0;
  int freeChestCooldownTimeSeconds = 0;
  const RCM_Product* product = nullptr;
  const RCM_ChestReward* freeChest = nullptr;
  const RCM_ChestReward* premiumChest = nullptr;

  void Fields(Archive& archive) override;
};

// How the piggy bank fills and what breaks it.
struct RCM_PiggyBank : IConfigModel {
  int coinsPiggyFloor = 0;
  int coinsPiggyCap = 0;
  std::vector<int> coinsGivenByNormalLevel;  // These three are indexed by the stars earned.
  std::vector<int> coinsGivenByHardLevel;
  std::vector<int> coinsGivenBySuperHardLevel;
  const RCM_Product* product = nullptr;
  int rvWaitNextSecs = 0;

  void Fields(Archive& archive) override;
};

// One step in a chain of promotions. Times are seconds.
struct RCM_PromoIAPPackage : IConfigModel {
  const RCM_Product* promoPackage = nullptr;
  int offerMultiplier = 0;
  int expirationTime = 0;
  int delayBetweenPurchasedPromos = 0;
  int delayBetweenMissedPromos = 0;
  const RCM_PromoIAPPackage* nextPromo = nullptr;
  const RCM_PromoIAPPackage* previousPromo = nullptr;

  void Fields(Archive& archive) override;
};

// The promotions on offer.
struct RCM_PromoIAP : IConfigModel {
  std::vector<const RCM_PromoIAPPackage*> promoPackages;

  void Fields(Archive& archive) override;
};

// The offer that is unlocked by collecting tickets.
struct RCM_AchievementOffer : IConfigModel {
  int expirationTime = 0;
  int tiketsToBuy = 0;
  std::vector<int> ticketsByLabel;  // Indexed by the level's difficulty label.
  const RCM_Product* firstBuyPackage = nullptr;
  const RCM_Product* nextBuyPackage = nullptr;
  int rvTicketsToGive = 0;
  bool showRV = false;

  void Fields(Archive& archive) override;
};

}  // namespace Halvex::Data::Remote::Config::Model
