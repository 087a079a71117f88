/*
 * Goes through the products of the shipped configuration and checks that each can be priced, laid
 * out and shown as flying rewards, then that the named offers and the packages at the end of a
 * level are filled in. The records come from the remote settings and are wrapped in a package
 * definition, the same type the promotions hand out. Each record's id goes into the trace, so a
 * failure names the product.
 */
#include "core/config/remote_settings_system.h"
#include "economy/products/product_package_definition.h"
#include "economy/products/promotions_system.h"
#include "economy/sheets/economy_records.h"
#include "game_support/game_test.h"
#include "ui/rewards/animated_reward.h"

namespace {

class Catalogue : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(3);
  }
};

// A fault here shows only to the player who meets that package: a chest sold for videos, a shelf without a
// ribbon's name, a reward that never flies in.
TEST_F(Catalogue, EveryShippedPackageCanBeSoldShownAndFlown) {
  for (const rcm::RCM_Product* record : Service<RemoteSettingsSystem>().GetAllProducts()) {
    SCOPED_TRACE(record->id);
    const ProductPackageDefinition package(*record);
    if (package.IsInAppPurchase()) {
      EXPECT_GE(package.Price(), 1);
      EXPECT_LE(package.Price(), 5);
    } else {
      EXPECT_GT(package.Price(), 0);
    }
    // A price with a fraction, such as 1.5, can never equal a whole number and fails here.
    EXPECT_EQ(package.Price(), float(package.WholePrice()));
    EXPECT_NE(package.GetOfferTag(), OfferTag::Invalid);
    EXPECT_TRUE(record->layoutType == "Big" || record->layoutType == "Small" ||
                record->layoutType == "NoAdsBoosted");
    for (const RewardDefinition& reward : package.Rewards()) {
      EXPECT_NE(reward.Type, ERewardType::None);
      // Empty is allowed in a package but has nothing to fly in, so the lookup below would be
      // wrong for it. None is refused outright.
      if (reward.Type == ERewardType::Empty) continue;
      EXPECT_TRUE(AnimatedReward::ContainsReward(reward.Type)) << int(reward.Type);
    }
  }
}

TEST_F(Catalogue, TheOffersAndTheEndOfLevelPackagesAreComplete) {
  const ProductsSettings& products = Service<PromotionsSystem>().GetProductsSettings();
  for (const ProductPtr& named :
       {products.NoAdsProduct, products.NoAdsBoostedProduct, products.BeginnersProduct,
        products.StarterProduct, products.PayerProduct, products.ConversionProduct})
    EXPECT_TRUE(named);
  EXPECT_EQ(products.AlternativeToOfferProducts.size(), 2u);
  // The expectations above let the test run on after a failure, so this one has to stop it before
  // the pointer is used.
  ASSERT_TRUE(products.StarterProduct);
  EXPECT_GT(products.StarterProduct->AvailableAmount(), 0);
  EXPECT_GT(products.StarterProduct->ExpirationTimeSecs(), 0);

  const auto* egp = Service<RemoteSettingsSystem>().GetConfigModel<rcm::RCM_EgpSettings>();
  ASSERT_TRUE(egp);
  ASSERT_FALSE(egp->products.empty());
  for (const rcm::RCM_Product* record : egp->products) {
    SCOPED_TRACE(record->id);
    const ProductPackageDefinition package(*record);
    // Stops the test on an empty list, on which front() would be undefined.
    ASSERT_FALSE(package.Rewards().empty());
    EXPECT_EQ(package.Rewards().front().Type, ERewardType::Moves);
  }
}

}  // namespace
