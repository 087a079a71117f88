/*
 * Checks how the next promotion is picked: by price, by what the player has bought before, and by
 * whether the last one was bought or missed. The rules controller reads the promotion's saved data
 * and the purchases noted in the tracking status, and SetupPromotion starts a promotion only when
 * the gap after the last one is over. The fixture boots at level 12 and resets the promotion data,
 * so each test starts as a player's first promotion.
 */
#include "core/utils/game_time.h"
#include "economy/purchases/purchase_system.h"
#include "economy/sheets/economy_records.h"
#include "features/promo/promo_iap_feature.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"

namespace {

// The sheets chain three promotions priced 2, 3 and 5 videos: small, medium and big.
class Promotions : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(12);
    Promo().Data().Reset();  // A player who has never had a promotion.
  }

  static PromoIAPFeature& Promo() { return *Service<FeaturesSystem>().GetFeature<PromoIAPFeature>(); }
  static PromoIAPRulesController& Rules() { return *Promo().RulesController(); }
  static Orvalis::TrackingStatusData& Status() {
    return Service<GameTrackingSystem>().GetTrackingData().StatusData();
  }
  // A missing package gets a readable name, so a failed comparison prints it and no null pointer
  // is read.
  static std::string Id(const PromoPackage* package) { return package ? package->id : "none"; }
};

TEST_F(Promotions, APriceFindsTheFirstThatCostsAsMuchOrElseTheDearest) {
  // At 2.5 the small one at 2 is too cheap, so the medium one at 3 is taken. Nothing costs 9, so
  // the dearest is used.
  for (const auto& [price, id] : std::vector<std::pair<float, std::string>>{{0, "promo_small"},
                                                                            {2, "promo_small"},
                                                                            {2.5f, "promo_medium"},
                                                                            {5, "promo_big"},
                                                                            {9, "promo_big"}}) {
    EXPECT_EQ(Id(Rules().GetPromoPackage(price)), id) << price;
  }
  // An unknown id falls back to the first package and does not give null.
  EXPECT_EQ(Id(Rules().GetPromoPackageById("nothing")), "promo_small");
}

TEST_F(Promotions, TheFirstIsMatchedToTheDearestPastPurchase) {
  Status().PurchaseDone("com.tindoral.coinspack2", "com.tindoral.coinspack2");
  Status().PurchaseDone("com.tindoral.coinspack4", "com.tindoral.coinspack4");
  // The match with past purchases is made for the first promotion only, and setting it up clears
  // this flag.
  ASSERT_TRUE(Promo().Data().FirstPromotion());
  Rules().SetupPromotion();
  EXPECT_EQ(Promo().Data().CurrentPromoId(), "promo_big");
  EXPECT_FALSE(Promo().Data().FirstPromotion());
  EXPECT_TRUE(Promo().IsPromoActive());
}

TEST_F(Promotions, TheChainGoesOnByPurchaseOrMissAndADearerPurchaseRaisesIt) {
  struct Step {
    bool bought;
    std::string regularPurchase;
    std::string next;
  };
  Rules().SetupPromotion();
  ASSERT_EQ(Promo().Data().CurrentPromoId(), "promo_small");
  // A purchase moves one up the chain and a miss one down: small, medium, big, then back to
  // medium. The fourth step is a miss as well, but the dearer regular purchase made meanwhile
  // lifts it to big. The last miss returns to medium, so that purchase is not used again.
  for (const Step& step :
       {Step{true, "", "promo_medium"}, Step{true, "", "promo_big"}, Step{false, "", "promo_medium"},
        Step{false, "com.tindoral.coinspack4", "promo_big"}, Step{false, "", "promo_medium"}}) {
    SCOPED_TRACE(step.next);
    PromoIAPData& data = Promo().Data();
    if (step.bought) data.OnPromoPurchased(60);
    if (!step.regularPurchase.empty()) Status().PurchaseDone(step.regularPurchase, step.regularPurchase);
    // Called before time has passed, to show that asking early leaves the old promotion in place.
    Rules().SetupPromotion();
    EXPECT_NE(data.CurrentPromoId(), step.next) << "nothing starts during the gap";
    data.DEBUG_PassHours(7 * 86400);
    Rules().SetupPromotion();
    EXPECT_EQ(data.CurrentPromoId(), step.next);
    // Starting the next promotion clears the mark of the last purchase, which would otherwise
    // count again in the following step.
    EXPECT_EQ(data.LastPromoPurchasedId(), "");
  }
  EXPECT_EQ(Status().LastNoPromoProductPurchased(), "") << "a raise is made once";
}

// Marked bought where the package is granted, so that no kill between that and the popups can sell it twice.
TEST_F(Promotions, OnlyTheVideoThatCompletesThePriceBuysIt) {
  Rules().SetupPromotion();
  auto& purchases = Service<Purchases::PurchaseSystem>();
  const TransactionInfo origin(TransactionLocation::PromoIAP, Tracking::TransactionPlacement::iap,
                               Tracking::TransactionSubPlacement::promo_iap_from_button);
  // The small promotion costs two videos: after the first nothing is marked as bought, after the
  // second it is.
  for (const std::string bought : {"", "promo_small"}) {
    purchases.Own(purchases.Buy(origin, Promo().CurrentProduct()).Subscribe([] {}));
    Play("wait 3");
    EXPECT_EQ(Promo().Data().LastPromoPurchasedId(), bought);
  }
  EXPECT_FALSE(Promo().IsPromoActive());
  Boot();
  EXPECT_EQ(Promo().Data().LastPromoPurchasedId(), "promo_small");
  // After a purchase there is nothing to sell until the next promotion starts, so callers must
  // expect a null product.
  EXPECT_EQ(Promo().CurrentProduct(), nullptr);
}

}  // namespace
