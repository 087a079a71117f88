/*
 * Follows the piggy bank from earning coins, through its floor and cap, to being bought with
 * videos and replaced by a new pig. The tests set the saved amounts directly and let the feature
 * work out its state from them, then add coins or buy through the purchase system. Results are
 * read from the pig's data, the player's coins and the main screen's command queue. The fixture
 * boots at level 8 and waits for the town.
 */
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/piggy_bank/piggy_bank_ui_controller.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "ui/level_end/level_won_screen.h"
#include "ui/screens/ui_system.h"

namespace {

using Labeling = DifficultyLevelLabeling::LevelLabelingType;
using PigState = PiggyBankFeature::PiggyBankState;

// The sheets: a floor of 500, a cap of 1500, and a day's wait after a purchase.
class PiggyBank : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(8);
    Play("until screen CityMainScreen");
  }

  static PiggyBankFeature& Pig() { return *Service<FeaturesSystem>().GetFeature<PiggyBankFeature>(); }
  static PiggyBankData& Data() { return PlayerData::Current().GetPiggyBankData(); }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

  // Writes the amount without applying the cap, so a test can start above it. The state is not
  // derived on reading, so it has to be updated after the coins are set.
  static void Fill(int coins) {
    Data().SetCoins(coins);
    Data().SetCoinsLost(0);
    Pig().UpdateState();
  }

  // Buys the pig by its videos, as the shop would, without the shop's screens.
  void BuyThePig() {
    auto& purchases = Service<Purchases::PurchaseSystem>();
    const TransactionInfo origin(TransactionLocation::PiggyBank, Tracking::TransactionPlacement::iap,
                                 Tracking::TransactionSubPlacement::piggy_from_events);
    // The price is a number of videos and each Buy plays one, so the loop goes on until the price
    // is met. The wait lets one video finish before the next begins.
    for (int video = 0; video < Pig().Product()->WholePrice(); ++video) {
      purchases.Own(purchases.Buy(origin, Pig().Product()).Subscribe([] {}));
      Play("wait 3");
    }
  }
};

TEST_F(PiggyBank, KeepsItsCoinsUnderTheCapAndCountsTheRestAsLost) {
  struct Case {
    int before, added, coins, lost;
    PigState state;
  };
  // For example, 1480 + 50 makes 1530, of which 1500 stay and 30 are lost. Reaching the floor of
  // 500 exactly already counts as loaded. The pig that starts over the cap loses its old excess
  // too: 1600 + 10 - 1500 = 110.
  for (const Case& c : {Case{1480, 50, 1500, 30, PigState::Full}, Case{1480, 20, 1500, 0, PigState::Full},
                        Case{480, 20, 500, 0, PigState::Loaded}, Case{100, 50, 150, 0, PigState::AlmostEmpty},
                        Case{1600, 10, 1500, 110, PigState::Full}}) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.added);
    Fill(c.before);
    Pig().AddCoins(c.added);
    EXPECT_EQ(Data().Coins(), c.coins);
    EXPECT_EQ(Data().CoinsLost(), c.lost);
    EXPECT_EQ(Pig().State(), c.state);
  }
}

TEST_F(PiggyBank, EachStarEarnsByTheLevelsLabelAndNothingOutsideTheSheet) {
  struct Case {
    int star;
    Labeling label;
    int coins;
  };
  // Stars are counted from zero, so 0 to 2 earn coins, while -1, 3 and a level without a label
  // earn nothing.
  for (const Case& c :
       {Case{0, Labeling::Normal, 60}, Case{2, Labeling::Hard, 150}, Case{1, Labeling::SuperHard, 160},
        Case{-1, Labeling::Normal, 0}, Case{0, Labeling::None, 0}, Case{3, Labeling::Normal, 0}}) {
    EXPECT_EQ(Pig().CoinsEarnedInLevel(c.star, c.label), c.coins) << c.star << " " << int(c.label);
  }
}

TEST_F(PiggyBank, ABadgeAnnouncesAPigThatBecameReadyOnly) {
  Fill(100);
  Data().SetShowBadgeIfNeeded(false);
  // Goes from 100 to 1500 in one step, never resting in the loaded state between, and must still
  // raise the badge.
  Pig().AddCoins(1400);
  EXPECT_TRUE(Data().ShowBadgeIfNeeded()) << "straight from below the floor to the cap";

  Fill(800);
  Data().SetShowBadgeIfNeeded(false);
  // The pig was past the floor at 800, so becoming full is not news, even though its state
  // changes.
  Pig().AddCoins(1000);
  EXPECT_EQ(Pig().State(), PigState::Full);
  EXPECT_FALSE(Data().ShowBadgeIfNeeded()) << "it could be bought already";
}

// The coins are granted and the pig emptied in one step, so that no kill between the two can grant twice.
TEST_F(PiggyBank, ItsLastVideoGrantsTheCoinsOnceAndEmptiesThePigAtOnce) {
  Fill(900);
  const int before = Coins();
  auto& purchases = Service<Purchases::PurchaseSystem>();
  const TransactionInfo origin(TransactionLocation::PiggyBank, Tracking::TransactionPlacement::iap,
                               Tracking::TransactionSubPlacement::piggy_from_events);
  purchases.Own(purchases.Buy(origin, Pig().Product()).Subscribe([] {}));
  Play("wait 3");
  EXPECT_FALSE(purchases.isShowReward);
  // Delivers the purchase callback by hand after a single video: the callback alone must neither
  // pay out nor empty the pig.
  Pig().OnPurchasePurchased(Pig().Product());
  EXPECT_EQ(Data().Coins(), 900) << "a video that does not complete the price buys nothing";
  EXPECT_EQ(Coins(), before);

  BuyThePig();
  EXPECT_EQ(Coins(), before + 900);
  EXPECT_EQ(Data().Coins(), 0);
  EXPECT_GT(Data().TimeNextSecs(), Now());
  // Booting again reads the saved game, which must hold both the coins and the emptied pig, with
  // no second grant on loading.
  Boot();
  EXPECT_EQ(Coins(), before + 900);
  EXPECT_EQ(Pig().State(), PigState::WaitingNext);
}

TEST_F(PiggyBank, ANewPigIsPresentedOnceTheWaitEndsInTheSameRun) {
  Fill(900);
  // With no wait the next pig starts immediately, so there is no later moment at which to present
  // it and no command is queued.
  Pig().SetRVWaitNextSecs(0);
  BuyThePig();
  Pig().OnPurchasePurchased(Pig().Product());
  EXPECT_EQ(Pig().State(), PigState::AlmostEmpty) << "without a wait";
  EXPECT_FALSE(MainScreenCommandQueue::Main().Exists(PiggyBankUiController::PiggyBankCommandId));

  Fill(900);
  Pig().SetRVWaitNextSecs(3600);
  BuyThePig();
  Pig().OnPurchasePurchased(Pig().Product());
  EXPECT_EQ(Pig().State(), PigState::WaitingNext);
  // Ends the wait without moving the clock. The update after it notices the change and queues the
  // presentation.
  PiggyBankFeatureDebug(Pig()).PresentNextPiggyNow();
  Pig().UpdateState();
  EXPECT_TRUE(MainScreenCommandQueue::Main().Exists(PiggyBankUiController::PiggyBankCommandId));
}

// A purchase from a won screen may end after that screen has gone.
TEST_F(PiggyBank, ABuyFromAWonScreenThatHasGoneStillEnds) {
  Fill(900);
  PiggyBankUiController& controller = *Pig().UiController();
  const Ref<LevelWonScreen> screen = controller.ShowWinScreen({}, 9, 2, [] {});
  ASSERT_TRUE(screen);
  UiPackage::UiSystem::CloseScreen(*screen);
  Play("wait 2");
  // The reference turns false once the screen is destroyed. The test stops here otherwise, as it
  // would not be testing a screen that has gone.
  ASSERT_FALSE(screen);
  // Ends the purchase as the shop would, with the controller's screen already destroyed; the badge
  // must still be set and no fault counted.
  controller.BuyPiggyBankSuccess();
  EXPECT_TRUE(Data().ShowBadgeIfNeeded());
  EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
