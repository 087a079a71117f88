/*
 * Plays the game through its shop, lives and no-ads screens with scripted taps, drags and waits,
 * then checks the coins, lives, counted videos and screens that result. Tests set their options
 * and asset files before booting, open a screen through a fixture helper or a controller, and let
 * the script run until the screens have settled. Some boot a second time halfway, to go on from
 * saved progress or under another video setting. Purchase callbacks meet in one counter, so a test
 * can tell a missing call from a doubled one.
 */
#include <fstream>

#include "core/player/player_data.h"
#include "economy/end_game_offer/egp_screen_rv.h"
#include "economy/end_game_offer/egp_settings.h"
#include "economy/lives/no_more_lives_screen.h"
#include "economy/no_ads/no_ads_screen.h"
#include "economy/no_ads/no_ads_screen_controller.h"
#include "economy/products/promotions_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "level/rules/lives/lives_system.h"
#include "ui/screens/ui_system.h"

namespace {

using UiPackage::UiSystem;

class Shop : public GameTest {
 protected:
  void OpenShop() {
    UiSystem::ShowScreen<ShopScreen>()->Init({}, /*autoClose=*/false, /*showCloseButton=*/true);
    Play("wait 0.6");
  }

  void OfferLives() {
    // Drains the lives before showing the screen, so a caller can read a later count of lives as
    // what it gained since. The loop ends only if every pass lowers UsableLives.
    auto& lives = Service<LivesSystem>();
    while (lives.UsableLives() > 0) {
      lives.SpendLive();
      lives.ResetPlayingLive();
    }
    UiSystem::ShowScreen<NoMoreLivesScreen>()->SetOnPurchaseAction([this] { ++callbacks; });
    Play("wait 0.6");
  }

  // Taps a button that plays a video, and dismisses the popup that follows.
  void Watch(const std::string& button, const std::string& popup = "ShopPurchaseSuccessPopup") {
    // The name of the popup decides which outcome is expected: the script waits for that screen,
    // so another ending does not pass. The long wait at the end gives the rewards time to arrive,
    // which lets callers check coins straight after.
    Play("tap " + button);
    Play("until screen " + popup);
    Play("wait 0.8");
    Play("tap " + popup + "/Close");
    Play("wait 5");
  }

  static std::vector<std::string> ShelvesOnShow() {
    // The shop must be on the stack, since its screen is dereferenced unchecked. Shelves without a
    // product are passed over, and the rest keep the order of the node tree, so front and back
    // mean the first and last shelf.
    std::vector<std::string> names;
    for (const auto& shelf :
         UiSystem::GetStackedUiScreen<ShopScreen>()->GetNode().GetAllInChildren<ShopShelf>()) {
      if (shelf->Product()) names.push_back(shelf->Product()->PackageId());
    }
    return names;
  }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int Lives() { return Service<LivesSystem>().UsableLives(); }

  // A member rather than a local, because the callbacks capture this and run later, inside Play.
  // Every test gets a fixture of its own and so starts from 0.
  int callbacks = 0;
};

TEST_F(Shop, APackOfTwoVideosIsGrantedByTheSecondAndItsShelfGoes) {
  BootAtLevel(3);
  OpenShop();
  EXPECT_EQ(ShelvesOnShow(),
            (std::vector<std::string>{"beginners", "starter", "small_bundle", "com.tindoral.noadsboost"}));
  Watch("beginners/Buy");
  // One video of two pays nothing yet. The count has to survive the second Boot, or the next video
  // would again be the first and the coins would stay at 0.
  EXPECT_EQ(Coins(), 0);

  Boot();
  OpenShop();
  Watch("beginners/Buy");
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(ShelvesOnShow().front(), "starter");

  Play("drag 0.5 0.3 0.5 0.8");
  Play("wait 1");
  Play("tap MoreOffers");
  Play("wait 0.5");
  // The first listing ended with the no-ads boost, so another product in last place shows that
  // MoreOffers brought in further shelves.
  EXPECT_EQ(ShelvesOnShow().back(), "com.tindoral.coinspack5");
}

TEST_F(Shop, EveryFailureEndsWithItsPopupAndLeavesTheShopUsable) {
  // Each case holds a setting, its value and the popup that must follow.
  const std::array<std::array<std::string, 3>, 3> cases{{{"video", "cancel", "ShopPurchaseFailPopup"},
                                                         {"video", "unavailable", "ShopPurchaseFailPopup"},
                                                         {"network", "off", "NoConnectionPopup"}}};
  for (const auto& [setting, value, popup] : cases) {
    SCOPED_TRACE(value);
    // The loop takes no setting back, so the network case runs with the video setting still at
    // "unavailable" and must show the connection popup all the same.
    options.settings[setting] = value;
    BootAtLevel(3);
    OpenShop();
    Watch("starter/Buy", popup);
    // Closing the shop by its own button shows that the failure left it responding, and clears the
    // stack for the next case.
    Play("tap ShopScreen/Close");
    Play("until gone ShopScreen");
    EXPECT_EQ(PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes("starter"), 0);
  }
}

TEST_F(Shop, ARefillWithTooFewCoinsLeadsThroughTheShopAndBack) {
  BootAtLevel(3, 200);
  OfferLives();
  Play("tap Refill");
  Play("wait 0.6");
  Play("drag 0.5 0.3 0.5 0.8");
  Play("wait 1");
  Play("tap MoreOffers");
  Play("wait 0.5");
  Play("drag 0.5 0.3 0.5 0.4");
  Play("wait 2");
  Watch("com.tindoral.coinspack1/Buy");
  // Refill is tapped once, before the purchase. That the lives screen is gone and the lives are
  // full shows that the refill went through by itself when the coins arrived.
  EXPECT_FALSE(UiSystem::IsTopScreen<NoMoreLivesScreen>());
  // 200 coins plus the pack minus the refill leaves 100, so the refill costs 100 more than the
  // pack pays.
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(Shop, ThePlayPanelLeadsOutOfAShopThatWasOpenedForMissingCoins) {
  BootAtLevel(3, 200);
  OfferLives();
  Play("tap Refill");
  Play("until screen ShopScreen");
  Play("tap Play");
  Play("until gone NoMoreLivesScreen");
  // Leaving this way neither spends coins nor counts as a purchase.
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(callbacks, 0);
  Play("wait 1");
  // There is still no life to play with, so the same button now leads back to the lives screen.
  Play("tap Play");
  Play("until screen NoMoreLivesScreen");
}

TEST_F(Shop, AVideoGivesOneLifeAndLivesThatCameByTheClockAreNoPurchase) {
  BootAtLevel(3);
  OfferLives();
  // Moving the clock on brings lives back, and the screen closes without a tap and without the
  // purchase callback.
  Play("clock 3100");
  Play("until gone NoMoreLivesScreen");
  Play("wait 1");
  EXPECT_EQ(callbacks, 0);

  // Spends what the clock gave, so that the one life found below can only come from the video.
  OfferLives();
  Play("tap Video");
  Play("until screen NoLivesScreenRV");
  Play("wait 1");
  EXPECT_EQ(Lives(), 1);
  Play("tap Close");
  Play("wait 1");
  EXPECT_EQ(callbacks, 1);
}

TEST_F(Shop, ABuyerHearsOfItsPurchaseEvenIfTheShopIsLeftWhileTheRewardsFly) {
  BootAtLevel(3);
  OpenShop();
  // Buys directly instead of tapping a shelf, so that the test can pass a callback of its own.
  UiSystem::GetStackedUiScreen<ShopScreen>()->BuyProduct(
      {}, Service<PromotionsSystem>().GetProductByPackageId("conversion"),
      [this](ProductPtr) { ++callbacks; }, nullptr);
  Play("until screen ShopPurchaseSuccessPopup");
  // Both taps come right after the popup, without the long wait of Watch, so the shop is left
  // before the rewards are in.
  Play("tap Continue");
  Play("tap Play");
  Play("wait 5");
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(callbacks, 1);
}

// The town closes the shop when it takes the screen for building, which may be while a video plays.
TEST_F(Shop, AVideoThatOutlivesItsShopEndsItsWaitingScreenAndCountsOnce) {
  BootAtLevel(3);
  // Taken before the shop opens. Both rounds must come back to this size, which shows that neither
  // the shop nor the waiting screen stays behind.
  const size_t screens = UiSystem::Instance()->Stack().size();
  // A cancelled video first, which must leave nothing pending for the watched one after it.
  for (const auto& [ending, counted] :
       {std::pair("tap Video/Canvas/Window/Footer/Cancel", 0), std::pair("wait 3", 1)}) {
    SCOPED_TRACE(ending);
    OpenShop();
    Play("tap small_bundle/Buy");
    Play("until screen ShopPurchaseLoading");
    // Closed by code, as the waiting screen now lies over the shop.
    UiSystem::CloseScreen<ShopScreen>();
    Play("until gone ShopScreen");
    Play(ending);
    Play("until gone ShopPurchaseLoading");
    EXPECT_EQ(UiSystem::Instance()->Stack().size(), screens);
    EXPECT_EQ(PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes("small_bundle"), counted);
    // Even the watched video, which counts, pays no coins: the bundle needs more than one.
    EXPECT_EQ(Coins(), 0);
  }
}

TEST_F(Shop, TheBundleOfferEndsOnceWhenBoughtAndComesBackAfterAFailure) {
  options.settings["video"] = "cancel";
  BootAtLevel(3);
  NoAdsScreenController offer;
  offer.ShowScreen([this] { ++callbacks; });
  Play("wait 0.6");
  Watch("NoAdsScreen/Buy", "ShopPurchaseFailPopup");
  EXPECT_EQ(UiSystem::GetTopScreen(), UiSystem::GetStackedUiScreen<NoAdsScreen>());
  // The offer is back on top after the failure, so it has not ended and its caller must not go on
  // yet.
  EXPECT_EQ(callbacks, 0);

  options.settings["video"] = "watch";
  Boot();
  NoAdsScreenController second;
  second.ShowScreen([this] { ++callbacks; });
  Play("wait 0.6");
  Watch("NoAdsScreen/Buy");
  EXPECT_FALSE(UiSystem::IsTopScreen<ShopScreen>());
  // Both controllers add to the same counter, so 1 also shows that the failed offer stayed silent
  // through the restart.
  EXPECT_EQ(callbacks, 1);
}

// The plain product has no button in this edition, but it sells as the bundle does, a video at a time, and
// shows the bundle's offer again when it fails.
TEST_F(Shop, ThePlainNoAdsProductSellsThroughTheShop) {
  options.settings["video"] = "cancel";
  BootAtLevel(3);
  NoAdsScreenController offer;
  offer.OnBuy();
  Play("until screen ShopPurchaseFailPopup");
  Play("wait 0.8");
  Play("tap ShopPurchaseFailPopup/Close");
  Play("wait 1");
  EXPECT_EQ(UiSystem::GetTopScreen(), UiSystem::GetStackedUiScreen<NoAdsScreen>());

  options.settings["video"] = "watch";
  Boot();
  NoAdsScreenController second;
  second.OnBuy();
  Play("wait 4");
  // The single video is counted for the product, and the bundle's offer, which follows a failure,
  // stays away.
  EXPECT_EQ(PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes("no_ads"), 1);
  EXPECT_FALSE(UiSystem::GetStackedUiScreen<NoAdsScreen>());
}

// A catalogue without the no-ads products has nothing to offer: the offer ends at once, and whoever opened it
// goes on.
TEST_F(Shop, AnOfferWhoseProductsAreNotInTheCatalogueEndsAtOnce) {
  const std::filesystem::path data = AssetFolder() / "RemoteConfigModel/Data";
  std::filesystem::create_directories(data);
  std::ifstream shipped(platform::ShippedAssetFolder() / "RemoteConfigModel/Data/ProductsSettings.json");
  std::string catalogue{std::istreambuf_iterator<char>(shipped), {}};
  // If a line is not found, erase throws for a position past the end, so a change in the shipped
  // file's wording fails the test instead of leaving the products in. Each line goes with its
  // comma, which keeps the JSON well formed.
  for (const std::string line :
       {"\"noAdsProduct\": \"no_ads\",", "\"noAdsBoostedProduct\": \"no_ads_boosted\","})
    catalogue.erase(catalogue.find(line), line.size());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game boots.
  std::ofstream(data / "ProductsSettings.json") << catalogue;
  BootAtLevel(3);
  NoAdsScreenController offer;
  offer.ShowScreen([this] { ++callbacks; });
  offer.OnBuy();
  Play("wait 1");
  // ShowScreen ends its offer with one call. OnBuy has nothing to sell and adds neither a call nor
  // a screen.
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(UiSystem::GetStackedUiScreen<NoAdsScreen>());
  EXPECT_FALSE(UiSystem::GetStackedUiScreen<ShopScreen>());
}

// The coins' side of the video offer shows the first booster beside the moves, or the moves alone.
TEST_F(Shop, TheVideoOfferShowsItsFirstBoosterOrTheMovesAlone) {
  BootAtLevel(3);
  const ProductPtr package = EgpSettings::Get().GetPackageByEGP(1);
  ASSERT_TRUE(package);
  using Boosters = std::vector<RewardDefinition>;
  for (const Boosters& boosters : {Boosters{}, Boosters{{ERewardType::PreLevelBoosterStar, 1},
                                                        {ERewardType::PreLevelBoosterFirework, 2}}}) {
    const Ref<EGPScreenRV> screen = UiSystem::ShowScreen<EGPScreenRV>([&](EGPScreenRV& offer) {
      offer.SetProductPackageDefinition(package, 3);
      offer.SetBoostersForCoinsPanel(boosters);
    });
    Play("wait 0.6");
    const Node& root = screen->GetNode();
    // The two nodes exclude each other: an empty list shows NoBooster, and a list of two shows
    // Booster.
    EXPECT_EQ(root.FindDescendant("NoBooster")->IsActive(), boosters.empty());
    EXPECT_EQ(root.FindDescendant("Booster")->IsActive(), !boosters.empty());
    UiSystem::InstantCloseScreen<EGPScreenRV>();
    Play("wait 0.1");
  }
}

}  // namespace
