/*
 * Checks the rules that the player's saved data keeps: coins, shop purchases, boosters, lives and
 * level numbers. Most tests boot the game, change the current profile through its sections and
 * often boot again, so that the values checked have passed through a save and a load. Others work
 * on a record built on the spot or on a pure function, and need no running game.
 */
#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "economy/sheets/economy_records.h"
#include "engine/ui/localization.h"
#include "game_support/game_test.h"

namespace {

constexpr double kHour = 3600;

class Profile : public GameTest {
 protected:
  // Looked up at each call, so that a test which boots again reads the newly loaded profile.
  static PlayerData& Player() { return PlayerData::Current(); }
};

TEST_F(Profile, LeavingTheFirstLevelPaysOnce) {
  Boot();
  Player().GetPlayerProgressionData().SetNextLevel();
  Player().GetPlayerProgressionData().SetLevel(1);
  // Neither going back to level 1 nor jumping ahead from it pays: the 1000 coins come from
  // SetNextLevel alone.
  Player().GetPlayerProgressionData().SetLevel(5);
  EXPECT_EQ(Player().GetCoinsData().Coins(), 1000);
  EXPECT_EQ(localization::FillParameters("{PLEVEL} {PCOINS} {0}"), "5 1000 {0}");

  Boot();
  Player().GetPlayerProgressionData().SetNextLevel();
  Play("expect /coins 1000");
}

TEST_F(Profile, TheWalletRemembersItsPeakAndWhatWasSpent) {
  Boot();
  CoinsData& wallet = Player().GetCoinsData();
  wallet.AddCoins(1500, TransactionInfo::Cheat());
  wallet.SpendCoins(300, TransactionInfo::Cheat());
  EXPECT_EQ(std::tuple(wallet.Coins(), wallet.MaxCoins(), wallet.SpentCoins()), std::tuple(1200, 1500, 300));
  Player().SaveToFile();
  // Adding nothing right after a save must not mark the profile as changed.
  wallet.AddCoins(0, TransactionInfo::Cheat());
  EXPECT_FALSE(Player().IsDirty());
}

TEST_F(Profile, LimitedProductsComeBackAtTheFirstStartOfANewDayOnly) {
  Boot();
  const auto products = Service<RemoteSettingsSystem>().GetAllProducts();
  const auto find = [&](bool limited) {
    // Returns a copy, so the product can still be used after the later boots.
    return **std::ranges::find_if(products, [&](auto* product) {
      return !product->productId.empty() && (product->amount > 0) == limited;
    });
  };
  const rcm::RCM_Product limited = find(true);
  const rcm::RCM_Product unlimited = find(false);
  const auto buy = [](const rcm::RCM_Product& product) {
    Player().GetShopData().AddProductAsBought(product.packageId, product.productId, 1);
    Player().SaveToFile();
  };
  const auto bought = [](const rcm::RCM_Product& product) {
    return Player().GetShopData().GetPurchasedAmount(product.packageId);
  };

  buy(limited);
  buy(unlimited);
  // A day passes before this start: the limited product's count returns to 0, the unlimited one's
  // stays at 1.
  Boot(24 * kHour);
  EXPECT_EQ(bought(limited), 0);
  EXPECT_EQ(bought(unlimited), 1);
  buy(limited);
  Boot(60);
  EXPECT_EQ(bought(limited), 1);
}

TEST_F(Profile, AProductIsBoughtWithItsLastVideo) {
  ShopData shop;
  // With three videos to a purchase, the third call adds the purchase and sets the video count
  // back to 0; the fourth begins the next round.
  for (const auto& [purchases, videos] : {std::pair(0, 1), {0, 2}, {1, 0}, {1, 1}}) {
    shop.AddProductAsBought("pack", "store.pack", 3);
    EXPECT_EQ(shop.GetPurchasedAmount("pack"), purchases);
    EXPECT_EQ(shop.GetPurchasedlookVideoTimes("pack"), videos);
  }
}

TEST_F(Profile, InfiniteBoostersAddUpOutlastARestartAndRunOut) {
  constexpr auto kStar = PreLevelBoosterType::Star;
  const auto inventory = []() -> auto& { return Player().GetPreLevelBoostersInventory(); };
  Boot();
  const int count = inventory().GetBoosterAmountOfType(kStar);
  inventory().AddBooster(kStar, 3600, true);
  Boot();
  inventory().AddBooster(kStar, 3600, true);
  Boot(kHour);
  // Two additions of 3600 s make 7200, and the hour that passed before this boot leaves 3600, give
  // or take 2.
  EXPECT_NEAR(inventory().GetInfinitePreBoosterDurationSeconds(kStar), kHour, 2);
  Play("clock 3600");
  RunFrames();
  EXPECT_FALSE(inventory().GetBoosterData(kStar).IsInfinite());
  EXPECT_EQ(inventory().GetBoosterAmountOfType(kStar), count);
}

TEST_F(Profile, BoostersAndLivesNeverFallBelowZero) {
  constexpr auto kHammer = Boosters::BoosterTypes::HAMMER;
  Boot();
  BoosterInventory& boosters = Player().GetBoosterInventory();
  std::vector<int> seen;
  const Subscription watching = boosters.Subscribe(kHammer, [&](int quantity) { seen.push_back(quantity); });
  boosters.SetInventory({{kHammer, 2}});
  boosters.ConsumeBooster(kHammer, 3);
  // Only the last two notices count, as others may precede them: 2 from SetInventory, then 0, not
  // -1, after consuming 3.
  EXPECT_EQ(std::vector(seen.end() - 2, seen.end()), (std::vector{2, 0}));
  EXPECT_TRUE(boosters.HasUnlockedBoosters(kHammer));

  LivesProgressionData lives(5);
  lives.SpendLive();
  EXPECT_EQ(lives.Lives(), 0);
  // The log shows the result before it is raised to 0.
  EXPECT_TRUE(Logged("SpendLive2:-1"));
}

TEST(LevelCycle, TheTailRepeatsPastTheLastLevel) {
  // Levels 801 to 1000 form a tail of 200, so 1200 plays 1000 and 1201 starts again at 801.
  for (const auto& [level, played] :
       {std::pair(1000, 1000), {1001, 801}, {1200, 1000}, {1201, 801}, {-4, 1}}) {
    EXPECT_EQ(PlayerProgressionData::CycledLevel(level, 1000, 801), played);
  }
  EXPECT_EQ(PlayerProgressionData::CycledLevel(12, 10, 50), 10)
      << "a start beyond the list repeats its last level";
}

}  // namespace
