/*
 * Ties the economy sheets' field names to the members of the records, and makes the record classes
 * known to the loader. A Fields method hands the archive one pair per field: the name in the data
 * and the member it belongs to. Members that point to other records, such as a product's rewards,
 * join the records together. Ranges, order and null references are left to the code that reads the
 * records.
 */
#include "economy/sheets/economy_records.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

// The string is the name used in the data, so a member can be renamed freely while its string
// stays. A new member needs a line here, or it keeps its default value.
void RCM_Reward::Fields(Archive& archive) {
  archive("type", type);
  archive("amount", amount);
}

void RCM_Offer::Fields(Archive& archive) {
  archive("productId", productId);
  archive("amount", amount);
  archive("expirationTime", expirationTime);
}

void RCM_Product::Fields(Archive& archive) {
  archive("packageId", packageId);
  archive("productId", productId);
  archive("price", price);
  archive("name", name);
  archive("description", description);
  archive("rewards", rewards);
  archive("offerTag", offerTag);
  archive("offers", offers);
  archive("amount", amount);
  archive("expirationTime", expirationTime);
  archive("layoutType", layoutType);
}

void RCM_ProductsSettings::Fields(Archive& archive) {
  archive("defaultShop", defaultShop);
  archive("alternativeToOfferProducts", alternativeToOfferProducts);
  archive("noAdsProduct", noAdsProduct);
  archive("noAdsBoostedProduct", noAdsBoostedProduct);
  // The spelling is part of the data's format, so this string and the sheets have to change
  // together.
  archive("begginersProduct", begginersProduct);
  archive("starterProduct", starterProduct);
  archive("payerProduct", payerProduct);
  archive("conversionProduct", conversionProduct);
}

void RCM_RewardAmountPerChest::Fields(Archive& archive) {
  archive("minReward", minReward);
  archive("maxReward", maxReward);
}

void RCM_RewardWeight::Fields(Archive& archive) {
  archive("type", type);
  archive("minLevel", minLevel);
  archive("count", count);
  archive("weight", weight);
  archive("costPerUnit", costPerUnit);
  archive("timeInSeconds", timeInSeconds);
}

// A record around a single list, so that RCM_ChestReward can hold a list of lists, one for each
// fixed chest.
void RCM_PredefinedChests::Fields(Archive& archive) { archive("predefinedChest", predefinedChest); }

void RCM_PredefinedRewards::Fields(Archive& archive) { archive("predefinedRewards", predefinedRewards); }

void RCM_ChestReward::Fields(Archive& archive) {
  archive("coinsMultipleValue", coinsMultipleValue);
  archive("rewardAmountPerChest", rewardAmountPerChest);
  archive("chestRewards", chestRewards);
  // The same field name as in RCM_PredefinedRewards but another type: these are
  // RCM_PredefinedChests. With three of them, the first three chests have fixed contents.
  archive("predefinedRewards", predefinedRewards);
}

void RCM_EgpSettings::Fields(Archive& archive) {
  archive("products", products);
  archive("movesForRvEGP", movesForRvEGP);
  archive("staggeredRVScreen", staggeredRVScreen);
}

void RCM_AdsSettings::Fields(Archive& archive) {
  archive("noAdsScreenAfterXFSShown", noAdsScreenAfterXFSShown);
  archive("showNoAdsInBundleAboveXPrice", showNoAdsInBundleAboveXPrice);
  archive("secondsBetweenFS", secondsBetweenFS);
  archive("secondsBetweenRVAndFS", secondsBetweenRVAndFS);
  archive("fsGracePeriodTime", fsGracePeriodTime);
  archive("inGameRVGracePeriodLevel", inGameRVGracePeriodLevel);
  // The placements stay plain integers here, so renumbering FSType or RvType would change what
  // existing sheets mean.
  archive("fsPlacements", fsPlacements);
  archive("rvPlacements", rvPlacements);
  archive("ballsForAdEPG", ballsForAdEPG);
  archive("swapBallsRvCooldown", swapBallsRvCooldown);
  archive("swapBallUnlockLevel", swapBallUnlockLevel);
}

void RCM_ShopChest::Fields(Archive& archive) {
  archive("freeChestDailyAmount", freeChestDailyAmount);
  archive("freeChestCooldownTimeSeconds", freeChestCooldownTimeSeconds);
  archive("product", product);
  archive("freeChest", freeChest);
  archive("premiumChest", premiumChest);
}

void RCM_PiggyBank::Fields(Archive& archive) {
  archive("coinsPiggyFloor", coinsPiggyFloor);
  archive("coinsPiggyCap", coinsPiggyCap);
  // Index 0 is for no stars, so a list for up to three stars has four entries.
  archive("coinsGivenByNormalLevel", coinsGivenByNormalLevel);
  archive("coinsGivenByHardLevel", coinsGivenByHardLevel);
  archive("coinsGivenBySuperHardLevel", coinsGivenBySuperHardLevel);
  archive("product", product);
  archive("rvWaitNextSecs", rvWaitNextSecs);
}

void RCM_PromoIAPPackage::Fields(Archive& archive) {
  archive("promoPackage", promoPackage);
  archive("offerMultiplier", offerMultiplier);
  archive("expirationTime", expirationTime);
  archive("delayBetweenPurchasedPromos", delayBetweenPurchasedPromos);
  archive("delayBetweenMissedPromos", delayBetweenMissedPromos);
  // The links run both ways and neighbours can point at each other, so code that walks the chain
  // has to keep to one direction.
  archive("nextPromo", nextPromo);
  archive("previousPromo", previousPromo);
}

void RCM_PromoIAP::Fields(Archive& archive) { archive("promoPackages", promoPackages); }

void RCM_AchievementOffer::Fields(Archive& archive) {
  archive("expirationTime", expirationTime);
  archive("tiketsToBuy", tiketsToBuy);
  // The place in the list is the label, so a value put in the middle moves the later ones to other
  // labels.
  archive("ticketsByLabel", ticketsByLabel);
  archive("firstBuyPackage", firstBuyPackage);
  archive("nextBuyPackage", nextBuyPackage);
  archive("rvTicketsToGive", rvTicketsToGive);
  archive("showRV", showRV);
}

namespace {

// The classes of this folder's sheets, known to the loader before any sheet is read.
void ListClasses(RecordTypes<IConfigModel>& classes) {
  // The names are the classes' own without the RCM_ prefix. A new record class needs an entry here
  // as well as its Fields; the classes that the members above point to are in the list too.
  classes.Add<RCM_Reward>("Reward")
      .Add<RCM_Offer>("Offer")
      .Add<RCM_Product>("Product")
      .Add<RCM_ProductsSettings>("ProductsSettings")
      .Add<RCM_RewardAmountPerChest>("RewardAmountPerChest")
      .Add<RCM_RewardWeight>("RewardWeight")
      .Add<RCM_PredefinedChests>("PredefinedChests")
      .Add<RCM_PredefinedRewards>("PredefinedRewards")
      .Add<RCM_ChestReward>("ChestReward")
      .Add<RCM_EgpSettings>("EgpSettings")
      .Add<RCM_AdsSettings>("AdsSettings")
      .Add<RCM_ShopChest>("ShopChest")
      .Add<RCM_PiggyBank>("PiggyBank")
      .Add<RCM_PromoIAPPackage>("PromoIAPPackage")
      .Add<RCM_PromoIAP>("PromoIAP")
      .Add<RCM_AchievementOffer>("AchievementOffer");
}

// Nothing refers to this object; it exists for its constructor, which is given ListClasses as the
// program starts. Without it these classes would not be made known to the loader.
const SheetRecordClasses kListed(ListClasses);

}  // namespace

}  // namespace Halvex::Data::Remote::Config::Model
