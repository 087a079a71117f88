/*
 * Drives the home screen in a booted game and checks what the player would see on it. The tests
 * cover the popup queues, the offer button, the city's name, the coin counter, the star bar, the
 * level label and the conditions of the rating prompt. Most of them change the player's data or a
 * queue directly, tell the widget to refresh, let game time pass and then read the widget or the
 * reported state. Time matters throughout: a check made before any time has passed tells an
 * immediate change from an animated one.
 */
#include <gmock/gmock.h>

#include "city/controller/city_controller.h"
#include "city/stash/building_stash.h"

#include "core/player/player_data.h"
#include "economy/coins/coins_panel.h"
#include "economy/main_screen/main_screen.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/main_screen/panels/play_panel.h"
#include "economy/no_ads/no_ads_tooltip.h"
#include "economy/products/promotions_system.h"
#include "engine/data/archive.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui.h"
#include "features/season_pass/bar/rewards_progress_bar.h"
#include "features/season_pass/bar/season_pass_bar.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "look/kit.h"
#include "online/tavik/app_rater.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/widgets/ui_button.h"

namespace {

class HomeTest : public GameTest {
 protected:
  HomeTest() {
    BootAtLevel(2, 100);
    Play("until screen CityMainScreen");
  }

  static MainScreen& Home() { return *UiPackage::UiSystem::GetStackedUiScreen<MainScreen>(); }
};

struct NotingCommand : MainScreenCommand {
  NotingCommand(std::string id, int priority, std::vector<std::string>& ran)
      : MainScreenCommand(std::move(id), priority), ran(ran) {}
  void OnExecute() override {
    // The id is noted before Finish, so the list keeps the order of the starts even if finishing
    // lets the next command run at once.
    ran.push_back(Id());
    Finish();
  }

  // Held by reference, so the test's vector has to outlive the commands it has queued.
  std::vector<std::string>& ran;
};

TEST_F(HomeTest, PopupsRunByPriorityAndTheIdleOnesAfterThem) {
  std::vector<std::string> ran;
  // The idle command is added first and its priority of 200 beats the -2 of "late", yet it is
  // expected last: which queue a command is in counts before its priority. Within the main queue
  // 1000 goes before -2, whatever the order of adding.
  MainScreenCommandQueue::Idle().AddCommand(std::make_shared<NotingCommand>("idle", 200, ran));
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<NotingCommand>("late", -2, ran));
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<NotingCommand>("early", 1000, ran));
  Home().ExecuteCommandQueue(0);
  RunSeconds(3);
  EXPECT_THAT(ran, testing::ElementsAre("early", "late", "idle"));
}

// What the player opened or started comes first: a popup of the queue waits while a screen stands over the
// home screen and while the town is being built in, and opens once the player is free again.
TEST_F(HomeTest, PopupsWaitWhileThePlayerIsBusy) {
  std::vector<std::string> ran;
  Play("wait 3");
  Play("tap Settings");
  Play("until screen JourneySettingsScreen");
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<NotingCommand>("over settings", 1, ran));
  Home().ExecuteCommandQueue(0);
  RunSeconds(2);
  EXPECT_THAT(ran, testing::IsEmpty());
  Play("tap Close");
  Play("until gone JourneySettingsScreen");
  // The queue is not started again here: the run that was asked for under the settings screen goes
  // on by itself once that screen has gone.
  RunSeconds(1);
  EXPECT_THAT(ran, testing::ElementsAre("over settings"));

  // A building waiting in the stash is what the Stash tap below takes into the town; the QuitBuild
  // button shows that building has begun.
  Service<FeaturesSystem>().GetFeature<BuildingStash>()->AddPendingBuilding(9);
  Play("wait 1");
  Play("tap Stash");
  Play("until button QuitBuild");
  EXPECT_FALSE(Home().IsFreeForPopups());
  MainScreenCommandQueue::Main().AddCommand(std::make_shared<NotingCommand>("over a build", 1, ran));
  Home().ExecuteCommandQueue(0);
  RunSeconds(2);
  // The one entry is still "over settings", so the second command has been held back for the two
  // seconds.
  EXPECT_EQ(ran.size(), 1u);
  Play("wait 0.5");
  Play("tap Build");
  Play("until button Play");
  RunSeconds(3);
  EXPECT_THAT(ran, testing::ElementsAre("over settings", "over a build"));
}

// Play on the pre-level popup leaves for the level: a popup of the home queue that came due meanwhile (here
// the thief's presentation, once a season's welcome, whose season then ran without its clock) waits for the
// next visit, where it opened as the popup went and was taken away with the town unseen.
TEST_F(HomeTest, NoPopupOpensOnTheWayFromThePreLevelPopupToTheLevel) {
  BootAtLevel(15, 100);
  Play("until button Play");
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  // The callback below writes into this list by reference, so it is declared before the
  // subscription and outlives it.
  std::vector<std::string> opened;
  const auto activations = UiPackage::UiSystem::OnScreenActivated().Subscribe(
      [&opened](Ref<UiPackage::UiScreen> screen) { opened.push_back(screen->GetNode().Name()); });
  // The path names the popup's own Play button, as the home screen beneath has a Play of its own.
  Play("tap PreLevelBoostersPopup/Play");
  Play("until state Playing");
  EXPECT_THAT(opened, testing::Not(testing::Contains("CatchTheThiefPresentationScreen")));
}

TEST_F(HomeTest, TheBundleButtonOpensItsOfferAndGreysOutAfterTheThirdPurchase) {
  Play("wait 1");
  Play("tap NoAds");
  Play("until screen NoAdsScreen");
  Play("tap Close");
  Play("until gone NoAdsScreen");

  // The package id is read from the settings, so the test follows whichever product is set up as
  // the boosted offer.
  const std::string bundle =
      Service<PromotionsSystem>().GetProductsSettings().NoAdsBoostedProduct->PackageId();
  NoAdsTooltip& tooltip = *Home().GetNode().GetInChildren<NoAdsTooltip>();
  const UiPackage::UiButton& button = *tooltip.GetNode().GetInChildren<UiPackage::UiButton>();
  for (int bought = 1; bought <= 3; ++bought) {
    // Purchases are written straight into the shop data, with no store involved, and the tooltip
    // looks at them when it is asked to show. The button can be pressed after the first and the
    // second, and no longer after the third, as 3 < 3 is false.
    PlayerData::Current().GetShopData().AddProductAsBought(bundle, bundle, 1);
    tooltip.TryShowTooltip();
    EXPECT_EQ(button.Interactable(), bought < 3) << bought;
  }
  // The sold-out offer is greyed out but not taken off the screen.
  EXPECT_TRUE(tooltip.GetNode().IsActive());
}

TEST_F(HomeTest, AnEditedCityNameGivesWayToTheCitysOwn) {
  TextInput& name = *Home().GetNode().GetInChildren<TextInput>();
  Play("tap EditCityName");
  EXPECT_TRUE(name.IsEditing());
  name.SetText("Gotham");
  name.EndEditing();
  // It is stored under its own name, and shown in the player's language, also when the field is shown again.
  EXPECT_EQ(name.GetText(), "My Town");
  // Hiding and showing the field makes it fill in its text afresh, which must not bring the typed
  // name back.
  name.GetNode().SetActive(false);
  name.GetNode().SetActive(true);
  EXPECT_EQ(name.label->GetText(), "My Town");
  // Counts the cities found, because the check inside the loop would pass unnoticed if no scene
  // root held one.
  int cities = 0;
  for (const Ref<Node>& root : scenes::Roots()) {
    if (const auto city = root->GetInChildren<CityBuilder::CityController>()) {
      EXPECT_EQ(city->State().Name(), "我的城镇");
      ++cities;
    }
  }
  EXPECT_EQ(cities, 1);
}

TEST_F(HomeTest, CoinCounterShowsASpendAtOnceAndFliesTheRestIn) {
  CoinsPanel& counter = Home().GetCoinsPanel();
  CoinsData& wallet = PlayerData::Current().GetCoinsData();
  // Everything is compared with the starting balance, so the test does not depend on how many
  // coins the boot gives.
  const int before = wallet.Coins();
  const TransactionInfo info(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                             Tracking::TransactionSubPlacement::shop_from_meta);
  wallet.AddCoins(250, info);
  bool landed = false;
  counter.RefreshPendingTransactions([&] { landed = true; });
  // The wallet already has the 250 coins, but the counter keeps the old number until the flying
  // coins land and the callback runs.
  EXPECT_EQ(counter.DisplayedCoins(), before);
  ASSERT_TRUE(RunUntil([&] { return landed; }));
  EXPECT_EQ(counter.DisplayedCoins(), before + 250);

  wallet.SpendCoins(50, info);
  counter.RefreshPendingTransactions(nullptr);
  // No time passes between the refresh and this check, so the spend must be shown at once: 250 -
  // 50 leaves 200 above the start.
  EXPECT_EQ(counter.DisplayedCoins(), before + 200);
}

TEST_F(HomeTest, WonScreensStarBarShowsTheNumbersItIsGiven) {
  const look::Widget root = look::Group(Home().GetNode(), "Bar");
  RewardsProgressBar& bar = root.Add<RewardsProgressBar>();
  bar.Build(root);
  bar.Init();
  bar.SetState(2, 8);
  // Two stars on top of 2 of 8 make 4 of 8, hence the text "4 / 8" and a fill of 0.5. Half a
  // second is given for the bar to get there.
  bar.AddStars(2);
  RunSeconds(0.5);
  EXPECT_EQ(root.As<Label>().GetText(), "4 / 8");
  EXPECT_FLOAT_EQ(root->FindDescendant("Fill")->Get<Image>()->FillAmount(), 0.5f);
}

// The star bar's chest tells its reward beside itself, clear of the town's card and its citizens.
TEST_F(HomeTest, TheStarBarsTooltipLeavesTheTownsCardInSight) {
  Node& bar = *Home().GetNode().FindDescendant("StarBar");
  bar.Get<SeasonPassBar>()->ShowTooltips();
  RunSeconds(0.6);
  // Both rectangles are taken in screen space, since the bubble and the card hang under different
  // parents and their local coordinates could not be compared.
  const Rect tooltip = UiRect::Of(*bar.FindDescendant("Tooltip")->FindDescendant("Bubble")).ScreenRect();
  const Rect card = UiRect::Of(*Home().GetNode().Find("Panels/City")).ScreenRect();
  EXPECT_FALSE(tooltip.Overlaps(card));
}

}  // namespace

namespace {

class LevelLabelTest : public GameTest {
 protected:
  // Looks for a text that matches as a whole, so "Level 7" is not found in "Level 70". The state
  // is kept in a local so that it lives as long as the loop over its items.
  bool Shows(const std::string& text) {
    const Json state = State();
    for (const Json& shown : state["texts"].Items()) {
      if (shown["text"].AsString() == text) return true;
    }
    return false;
  }
  static LevelLabel& Label() {
    return *UiPackage::UiSystem::GetStackedUiScreen<MainScreen>()->GetNode().GetInChildren<LevelLabel>();
  }
  // Changes only the player's data; the tests call Init on the label afterwards to make it take up
  // the new level.
  static void RaiseLevel() { PlayerData::Current().GetPlayerProgressionData().SetNextLevel(); }
};

// The number flips to a new level once; while a tutorial runs it changes at once, so as not to draw the eye.
TEST_F(LevelLabelTest, TheFirstShowingFlipsUpFromNoughtAndATutorialChangesTheNumberAtOnce) {
  BootAtLevel(7);
  Play("until screen CityMainScreen");
  EXPECT_TRUE(Shows("Level 0"));
  PassTownGreetings();
  Play("wait 1");
  EXPECT_TRUE(Shows("Level 7"));
  // A second Init at an unchanged level must not start the flip from nought again, so 0.05 s later
  // the number still has to read 7.
  Label().Init();
  Play("wait 0.05");
  EXPECT_TRUE(Shows("Level 7"));

  auto sequence = std::make_unique<TutorialSequence>();
  // A sequence with a single waiting action, so that it is still running when the label is
  // checked.
  records::Read(Json::Parse(R"({"_tutorialID": "Tutorial_Test",
                                "_actions": [{"$type": "TutorialActionDefinition", "actionID": "Wait"}]})"),
                *sequence);
  Service<TutorialSystem>().DEBUG_SetSkipTutorial(false);
  Service<TutorialSystem>().StartTutorialSequence(*sequence, nullptr);
  RaiseLevel();
  Label().Init();
  Play("wait 0.05");
  // Without a tutorial really running, the check on "Level 8" would say nothing about how the
  // label behaves during one.
  ASSERT_TRUE(Service<TutorialSystem>().ActiveTutorialSequence().Value());
  EXPECT_TRUE(Shows("Level 8"));
  // With the tutorial cancelled the next rise is animated again: after 0.05 s the label still
  // reads 8, and a second later 9.
  Service<TutorialSystem>().CancelSequence(*sequence);

  RaiseLevel();
  Label().Init();
  Play("wait 0.05");
  EXPECT_TRUE(Shows("Level 8"));
  Play("wait 1");
  EXPECT_TRUE(Shows("Level 9"));
}

}  // namespace

namespace {

// The rating prompt waits for a player who has come back often enough, over enough days.
TEST(AppRaterConditionsTest, BothTheLaunchesAndTheDaysSinceTheFirstMustBeReached) {
  const AppRaterConditions conditions{.launchesUntilPrompt = 5, .daysUntilPrompt = 3};
  constexpr int64_t kDay = 86400;
  struct Case {
    int launches;
    int64_t seconds;
    bool met;
  };
  // The limits themselves count as reached: 5 launches and exactly 3 days (259200 s) pass. Four
  // launches fail even after 30 days, and 50 launches fail when one second is missing.
  for (const Case& test : {Case{5, 3 * kDay, true}, Case{4, 30 * kDay, false}, Case{50, 3 * kDay - 1, false},
                           Case{0, 0, false}}) {
    EXPECT_EQ(conditions.AreMet(test.launches, test.seconds), test.met)
        << test.launches << " " << test.seconds;
  }
}

class RatingTest : public GameTest {};

// A player at level 60 is still not asked on the first launch, so progress in the game does not
// stand in for launches or days. Five more launches, each a day after the last, meet both
// conditions.
TEST_F(RatingTest, AFirstLaunchIsNoTimeToAskForARating) {
  BootAtLevel(60);
  EXPECT_FALSE(AppRaterConditions::Met());
  for (int launch = 0; launch < 5; ++launch) Boot(86400);
  EXPECT_TRUE(AppRaterConditions::Met());
}

}  // namespace
