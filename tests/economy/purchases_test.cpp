/*
 * Follows purchases, offers and rewards from the request to the player's stored data. A purchase
 * is started through the purchase system and its end is written into a shared string, which the
 * tests read at once or after some game time. The video and network settings are changed between
 * boots to make purchases succeed or fail, and a boot may also move the clock forward to let
 * offers and limits run out. Balances are read from the player's data, so a check after a boot
 * also shows that the result was saved.
 */
#include "core/player/player_data.h"
#include "economy/lives/no_lives_screen_rv.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/no_connection_popup.h"
#include "economy/purchases/purchase_system.h"
#include "economy/rewards/rewards_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "game_support/game_test.h"
#include "level/rules/lives/lives_system.h"
#include "look/kit.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"

namespace {

using Boosters::BoosterTypes;
using UiPackage::UiSystem;

class Economy : public GameTest {
 protected:
  // "ok", the error, or "pending".
  using Outcome = std::shared_ptr<std::string>;

  // Starts a purchase and returns without waiting for its end, so a test can act while it is still
  // "pending".
  Outcome Buy(std::string_view packageId, TransactionLocation location = TransactionLocation::Store) {
    const Outcome outcome = std::make_shared<std::string>("pending");
    auto& purchases = Service<Purchases::PurchaseSystem>();
    const TransactionInfo origin(location, Tracking::TransactionPlacement::iap,
                                 Tracking::TransactionSubPlacement::from_meta);
    // The callbacks hold the string by shared pointer, so a purchase that ends after the caller
    // has dropped it still writes to valid memory.
    purchases.Own(purchases.Buy(origin, Service<PromotionsSystem>().GetProductByPackageId(packageId))
                      .Subscribe([outcome] { *outcome = "ok"; },
                                 [outcome](const std::string& error) { *outcome = error; }));
    return outcome;
  }

  // Four seconds are enough here for a video to be played or to fail.
  std::string BuyAndWait(std::string_view packageId) {
    const Outcome outcome = Buy(packageId);
    Play("wait 4");
    return *outcome;
  }

  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int Count(BoosterTypes type) {
    return PlayerData::Current().GetBoosterInventory().GetBoosterQuantity(type);
  }
  static Offer& RunningOffer() { return PlayerData::Current().GetShopData().CurrentOffer(); }
};

TEST_F(Economy, AnOfferOfSeveralVideosIsGrantedOnceByItsLastVideoAcrossARestart) {
  BootAtLevel(3);
  ASSERT_EQ(RunningOffer().packageId, "starter");
  EXPECT_EQ(BuyAndWait("starter"), "ok");
  EXPECT_FALSE(Service<Purchases::PurchaseSystem>().isShowReward);

  // The setting is in place before the boot that follows, and the purchase made after that boot
  // meets it.
  options.settings["video"] = "cancel";
  Boot();
  EXPECT_EQ(BuyAndWait("starter"), Purchases::VideoFailed);

  options.settings["video"] = "watch";
  Boot();
  EXPECT_EQ(BuyAndWait("starter"), "ok");
  // An "ok" here means one more video watched, not the offer granted. The starter takes three: one
  // before the restarts and two after them, while the cancelled one does not count.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(RunningOffer().packageId, "starter");

  EXPECT_EQ(BuyAndWait("starter"), "ok");
  // Booting before the balances are read shows that the grant was stored, and that loading does
  // not give it a second time.
  Boot();
  EXPECT_EQ(Coins(), 800);
  EXPECT_EQ(Count(BoosterTypes::HAMMER), 2);
  EXPECT_EQ(RunningOffer().packageId, "payer");
}

TEST_F(Economy, OffersFollowEachOtherByTheClockAndAnUnlimitedOneLasts) {
  BootAtLevel(3);
  // Each boot comes four days later, long enough for the running offer to end. The last in the
  // line, "payer", is followed by a fresh "payer" that has not expired.
  for (const char* next : {"conversion", "payer", "payer"}) {
    Boot(4 * 86400);
    EXPECT_EQ(RunningOffer().packageId, next);
    EXPECT_FALSE(RunningOffer().Expired());
  }
  PlayerData::Current().GetShopData().SetCurrentOffer(
      Service<PromotionsSystem>().GetProductByPackageId("small_bundle")->NewOffer());
  EXPECT_FALSE(RunningOffer().Expired());
}

TEST_F(Economy, ALimitedPackageBoughtOutComesBackOnANewDayOnly) {
  BootAtLevel(3);
  const auto consumed = [] {
    return Service<PromotionsSystem>().IsProductConsumed(
        *Service<PromotionsSystem>().GetProductByPackageId("conversion"));
  };
  ASSERT_EQ(BuyAndWait("conversion"), "ok");
  EXPECT_TRUE(consumed());

  Boot(3600);
  EXPECT_TRUE(consumed());
  Boot(86400);
  EXPECT_FALSE(consumed());
  // One more hour shows that the package stays available once the new day has released it.
  Boot(3600);
  EXPECT_FALSE(consumed());
}

TEST_F(Economy, AVideoPurchaseThatCannotBeMadeEndsAndBlocksNoOther) {
  options.settings["video"] = "unavailable";
  BootAtLevel(3);
  const Outcome first = Buy("small_bundle");
  // The second purchase is refused on the spot while the first is under way, and the first still
  // ends with its own error.
  EXPECT_EQ(*Buy("big_bundle"), Purchases::PreviousPurchaseIsNotFinishedException);
  Play("wait 4");
  EXPECT_EQ(*first, Purchases::VideoFailed);
  // The failure is that of the video and no longer of an unfinished purchase, so the first one has
  // let go.
  EXPECT_EQ(BuyAndWait("big_bundle"), Purchases::VideoFailed);
  EXPECT_TRUE(PlayerData::Current().GetShopData().BoughtPackages().empty());

  options.settings["network"] = "off";
  Boot();
  EXPECT_EQ(BuyAndWait("small_bundle"), "");
  Play("tap Ok");
  Play("until gone NoConnectionPopup");
}

TEST_F(Economy, APurchaseThatWaitsForTheShopKeepsItsOwnResult) {
  BootAtLevel(3, 500);
  // The wand's purchase opens the shop by its template, so a bare one is registered if none
  // exists.
  if (!templates::Exists("ShopScreen"))
    templates::Register("ShopScreen", [](Node& root) { look::Screen(root).Add<ShopScreen>(); });
  const Outcome wand = Buy("booster_wand");
  Play("until screen ShopScreen");
  EXPECT_EQ(BuyAndWait("booster_hammer"), "ok");
  // The hammer's success belongs to the hammer alone; the wand goes on waiting for the shop to
  // close.
  EXPECT_EQ(*wand, "pending");

  // The coins are there by the time the shop closes, so the waiting purchase is tried again and
  // goes through: 800 - 750 leaves 50.
  PlayerData::Current().GetCoinsData().SetCoins(800);
  UiSystem::CloseScreen<ShopScreen>();
  EXPECT_EQ(*wand, "ok");
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Count(BoosterTypes::MAGIC_WAND), 3);

  Play("wait 1");
  const Outcome refused = Buy("booster_wand");
  Play("until screen ShopScreen");
  UiSystem::CloseScreen<ShopScreen>();
  // This time the shop closes with only 50 coins in the wallet, so the purchase is refused and
  // nothing is taken.
  EXPECT_EQ(*refused, Purchases::NotEnoughCoinsException);
  EXPECT_EQ(Coins(), 50);
}

TEST_F(Economy, RewardsReachTheirOwnersAndAllFlyBeforeTheCallback) {
  BootAtLevel(3);
  using enum ERewardType;
  const std::vector<RewardDefinition> rewards{
      {BoosterVerticalLineBlast, 1}, {BoosterHorizontalLineBlast, 2}, {SomeCoins, 30}, {InfiniteLives, 60}};
  // The rewards are credited here, before anything flies; the animator further down only shows
  // them.
  Service<RewardsSystem>().AddRewards(rewards, TransactionInfo::Cheat());
  EXPECT_EQ(Count(BoosterTypes::VERTICAL_LINE_BLAST), 1);
  EXPECT_EQ(Count(BoosterTypes::HORIZONTAL_LINE_BLAST), 2);
  EXPECT_EQ(Economy::Coins(), 30);
  EXPECT_TRUE(Service<LivesSystem>().HasInfiniteLives());

  Node& stage = look::Group(UiSystem::Instance()->GetCanvas()->GetNode(), "Stage");
  int finished = 0;
  stage.Add<RewardsAnimator>().AnimateItems(rewards, [&finished] { ++finished; });
  Play("wait 0.8");
  // One item flies for each of the four rewards, whatever their amounts. The callback waits until
  // all have gone, and then runs once.
  EXPECT_EQ(stage.ChildCount(), 4);
  EXPECT_EQ(finished, 0);
  Play("wait 3");
  EXPECT_EQ(stage.ChildCount(), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(Economy, TheLadderOfVideosGivesLivesAndThenUnlimitedOnes) {
  BootAtLevel(3);
  for (int i = 0; i < 4; ++i) Service<LivesSystem>().SpendLive();
  Service<LivesSystem>().ResetPlayingLive();
  bool closed = false;
  UiSystem::ShowScreen<NoLivesScreenRV>()->Init([&closed] { closed = true; });
  Play("wait 1");
  Play("tap Video");
  Play("wait 4");
  // The first video brings the lives to 4, and the second gives unlimited lives instead of one
  // more.
  EXPECT_EQ(Service<LivesSystem>().Lives(), 4);
  Play("tap Video");
  Play("wait 4");
  EXPECT_TRUE(Service<LivesSystem>().HasInfiniteLives());
  Play("tap Continue");
  Play("wait 1");
  EXPECT_TRUE(closed);
}

}  // namespace
