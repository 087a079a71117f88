/*
 * Takes the season pass through its life: the star bars before a season, the start and welcome,
 * the tiers and their claims, the end with its leftovers and star bank, and the wait for the next
 * season. Most tests boot a game, put a changed copy of the shipped config into the system, set
 * the season's data straight to the state they need and then answer the screens by script. A few
 * work on a bare SeasonPassData without booting. An end is brought about by moving the expiry
 * stamp into the past, and payments are checked as differences in the player's coins.
 */
#include "city/controller/city_controller.h"
#include "city/stash/building_stash.h"
#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/purchases/purchase_system.h"
#include "engine/async/broker.h"
#include "engine/base/platform.h"
#include "features/season_pass/bar/special_progress_bar.h"
#include "features/season_pass/screens/season_pass_screen.h"
#include "features/season_pass/season_pass_config.h"
#include "features/season_pass/season_pass_leftovers.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_ui_controller.h"
#include "game_support/game_test.h"
#include "level/level_messages.h"
#include "level/rules/score/game_score_system.h"
#include "live/features_system.h"
#include "publisher/boot/game_controller.h"
#include "ui/screens/ui_system.h"

namespace {

class SeasonPass : public GameTest {
 protected:
  static SeasonPassSystem& Pass() { return Service<SeasonPassSystem>(); }
  static SeasonPassData& Data() { return *Pass().Data(); }
  // Stars arrive as the broker message rather than by a call to the system, so these tests also
  // cover its subscription.
  static void Earn(int stars) {
    broker::Publish(GlobalGameMessages::GameplayMessages::StarsEarnedMessage{stars, {}});
  }

  // Works on a copy, so the shipped record keeps its values. It needs a booted game to copy from,
  // and has to be called again after a later Boot, as the restart test does.
  void DisableSeasons() {
    config = *Service<RemoteSettingsSystem>().GetConfigModel<rcm::RCM_SeasonPassConfig>();
    config.isAvailable = false;
    Pass().Configure(config);
  }

  // Starts from the shipped record each time, so whatever a test changes in config beforehand is
  // overwritten. Set season lists after this call and then configure again.
  void EnableSeasons() {
    config = *Service<RemoteSettingsSystem>().GetConfigModel<rcm::RCM_SeasonPassConfig>();
    config.isAvailable = true;
    config.gameNotificationDaysLeft = {7, 3, 1};
    Pass().Configure(config);
  }

  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }

  // Four tiers: 100 coins, 250 coins, a special building, and a chest.
  struct FourTierSeason {
    // The records point at one another: the tiers at the rewards beside them, the season at the
    // tiers. A copied or moved struct would still point into the old one, so it has to stay where
    // it was built and outlive any config that lists its season.
    FourTierSeason() {
      const auto reward = [](rcm::RCM_SeasonPassReward& record, std::string type, int amount) {
        record.type = std::move(type);
        record.amount = amount;
      };
      reward(coins100, "Coins", 100);
      reward(coins250, "Coins", 250);
      reward(special, "SpecialBuilding", 1);
      special.specialId = "12";
      tiers[0].freeRewards = {&coins100};
      tiers[1].freeRewards = {&coins250};
      tiers[2].freeRewards = {&special};
      // Tier 3 has a chest as well as coins, and its 100 coins come with the chest. Leftover coins
      // paid directly are therefore 100 + 250 = 350, and the chest brings the total to 450.
      tiers[3].freeRewards = {&coins100};
      tiers[3].freeChestType = "Small";
      season.eventName = "four tiers";
      season.daysActive = 7;
      for (const auto& tier : tiers) season.rewards.push_back(&tier);
    }
    rcm::RCM_SeasonPassReward coins100, coins250, special;
    rcm::RCM_SeasonPassRewards tiers[4];
    rcm::RCM_SeasonPass season;
  };

  // Declared before config, and so destroyed after it, because config's season lists hold pointers
  // into it.
  FourTierSeason fourTiers;
  rcm::RCM_SeasonPassConfig config;
};

TEST_F(SeasonPass, FiveStarsCarryIntoTheNextBarAndSurviveARestart) {
  BootAtLevel(30);
  DisableSeasons();
  EXPECT_FALSE(Pass().StartSeasonPassIfPossible());
  // 100 stars go in, but the bar after the completed one begins with just 5 of them. The reboot
  // then shows that both the carried stars and the step to the next bar were saved.
  Earn(100);
  Pass().AddRewardMilestone();
  Boot();
  DisableSeasons();
  EXPECT_EQ(Data().StarsEarned(), 5);
  EXPECT_EQ(Pass().GetCurrentMilestoneRewards(true).at(0).Type, ERewardType::BoosterHammer);
}

TEST_F(SeasonPass, EveryPreSeasonBarPaysAndGivesWayToTheNext) {
  BootAtLevel(2);
  PlayerData::Current().GetTutorialsData().AddFinishedTutorial(
      std::string(CityBuilder::CityController::kCityTutorialId));
  const auto* shipped = Service<RemoteSettingsSystem>().GetConfigModel<rcm::RCM_SeasonPassConfig>();
  const int bars = int(shipped->preseasonPassRewards.size());
  for (int bar = 0; bar < bars; ++bar) {
    // The need is asked for anew in each round, since bars differ in length. Giving exactly that
    // many leaves nothing to carry, which is why the next bar is expected to stand at 0 once the
    // reboot and the wait have paid this one.
    Earn(Pass().StarsToFinishCurrentBar());
    Boot();
    Play("wait 12");
    ASSERT_EQ(Pass().RewardsMilestoneCount(), bar + 1);
    EXPECT_EQ(Pass().SpecialProgressBar(), 0);
  }
  // The fourth bar brings the fruit stand in place of coins.
  EXPECT_EQ(State()["coins"].AsInt(), 200 + 500 + 200);
}

TEST_F(SeasonPass, AQuitWhileABarsRewardFliesNeitherPaysItAgainNorLosesIt) {
  BootAtLevel(2);
  PlayerData::Current().GetTutorialsData().AddFinishedTutorial(
      std::string(CityBuilder::CityController::kCityTutorialId));
  const int reward = Pass().GetCurrentMilestoneRewards(true).at(0).Amount;
  Earn(Pass().StarsToFinishCurrentBar());
  Boot();
  // Steps a frame at a time, for 900 frames or about 14 seconds at most, and stops at the first
  // one that shows coins. The reboot below thus falls as early as it can after the payment; a
  // longer wait would let the bar finish its work and test nothing.
  for (int frame = 0; frame < 60 * 15 && Coins() == 0; ++frame) Play("wait 0.016");
  ASSERT_EQ(Coins(), reward);
  Boot();
  Play("wait 12");
  // A second payment after the reboot would show twice the reward here, and a lost step would
  // leave the milestone count at 0.
  EXPECT_EQ(Coins(), reward);
  EXPECT_EQ(Pass().RewardsMilestoneCount(), 1);
  EXPECT_EQ(Pass().SpecialProgressBar(), 0);
}

TEST_F(SeasonPass, TheTierJustReachedCountsAsUnclaimed) {
  SeasonPassData data;
  // Milestone 1 means that tiers 0 and 1 are reached. Claiming 0 leaves 1 open; claiming 1
  // finishes the free side even though the season has a third tier, which is not reached yet.
  // Buying the pass then opens the premium side of the same two tiers, so there is something to
  // claim again.
  data.SetRewardMilestone(1);
  data.ClaimMilestoneReward(0, false, 3);
  EXPECT_FALSE(data.AllRewardsHasBeenClaimed());
  data.ClaimMilestoneReward(1, false, 3);
  EXPECT_TRUE(data.AllRewardsHasBeenClaimed());
  data.OnPurchaseSeasonPassPremium();
  EXPECT_FALSE(data.AllRewardsHasBeenClaimed());
}

TEST_F(SeasonPass, ASeasonRunsFromItsWelcomeThroughItsRemindersToItsEnd) {
  BootAtLevel(30);
  EnableSeasons();
  Data().OnSeasonPassStart(0, -1, 1);  // An earlier season lapsed with its end pending: the next one waits.
  EXPECT_FALSE(Pass().StartSeasonPassIfPossible());
  // Settles the earlier season's pending end, which was all that kept the next one from starting.
  Data().OnRewardsGiven();
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  // Between its start and its welcome a season reads as expired, yet does not need to end. Expired
  // alone therefore cannot tell a finished season from one that has not begun.
  EXPECT_FALSE(Pass().NeedsToEnd());
  bool welcomed = false;
  Pass().ShowWelcomeScreen([&welcomed] { welcomed = true; });
  // The season's clock starts when its welcome closes.
  EXPECT_TRUE(Data().Expired());
  Play("until screen SeasonPassWelcomeScreen");
  Play("tap Continue");
  Play("until gone SeasonPassWelcomeScreen");
  EXPECT_TRUE(welcomed);
  ASSERT_FALSE(Data().Expired());

  // The stamp less the remaining time is the current moment on the season's own clock, so this
  // leaves two days to run.
  Data().SetExpiracyTime(Data().ExpiryTimeStampSecs() - Data().GetRemainingTime() + 2 * kSeasonDaySeconds);
  ASSERT_TRUE(Pass().IsReminderDue());
  Pass().ShowGameNotificationReminder(2, nullptr);
  Play("until screen SeasonPassInGameNotificationScreen");
  Play("until text 2 days left!");
  Play("tap Continue");
  Play("until gone SeasonPassInGameNotificationScreen");
  // Of the reminders at 7, 3 and 1 days, the one for 3 also covers 2 days left. Once it has been
  // shown, the next is due at 1.
  EXPECT_EQ(Data().NextDayToShowGameNotification(), 1);
  // The last day is named as one.
  Pass().ShowGameNotificationReminder(1, nullptr);
  Play("until text 1 day left!");
  Play("tap Continue");
  Play("until gone SeasonPassInGameNotificationScreen");

  // A stamp of 1 lies in the distant past, so the season is over at once, without moving the
  // game's clock.
  Data().SetExpiracyTime(1);
  ASSERT_TRUE(Pass().NeedsToEnd());
  bool ended = false;
  Pass().EndCurrentSeasonPass([&ended] { ended = true; });
  Play("until screen SeasonPassComingSoonScreen");
  Play("tap Continue");
  Play("until gone SeasonPassComingSoonScreen");
  EXPECT_TRUE(ended);
  EXPECT_TRUE(Pass().IsSeasonPassWaitingNext());
  EXPECT_FALSE(Pass().NeedsToEnd());
  EXPECT_EQ(Data().SeasonPassCompletedCount(), 1);
}

// The star bar can open the season pass screen between a season's start and its welcome: the season has no
// end yet, and is not over for it.
TEST_F(SeasonPass, ASeasonOpenedBeforeItsWelcomeIsNotEndedByItsScreen) {
  BootAtLevel(30);
  EnableSeasons();
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  int closed = 0;
  // The callback belongs to the closing of the screen, not to its opening: it stays at 0 while the
  // screen is up and reaches 1 after the tap on Close.
  Pass().ShowMainScreen([&closed] { ++closed; });
  Play("wait 2");
  EXPECT_TRUE(UiPackage::UiSystem::GetStackedUiScreen<SeasonPassScreen>());
  EXPECT_TRUE(Pass().IsSeasonPassAvailable());
  EXPECT_EQ(Data().SeasonPassCompletedCount(), 0);
  EXPECT_EQ(Data().SeasonPassIndex(), 0);
  EXPECT_EQ(closed, 0);
  // Nor does a call to end it: it has not begun.
  bool finished = false;
  // With nothing to end, the callback runs within the call itself and no completed season is
  // counted. No frame is played before the check.
  Pass().EndCurrentSeasonPass([&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(Data().SeasonPassCompletedCount(), 0);
  Play("tap Close");
  Play("until gone SeasonPassScreen");
  EXPECT_EQ(closed, 1);
  Pass().ShowWelcomeScreen(nullptr);
  Play("until screen SeasonPassWelcomeScreen");
  Play("tap Continue");
  Play("until gone SeasonPassWelcomeScreen");
  EXPECT_FALSE(Data().Expired());
  EXPECT_TRUE(Pass().IsSeasonPassAvailable());
}

TEST_F(SeasonPass, ALoopSeasonIsStillItselfAfterARestart) {
  rcm::RCM_SeasonPass listed;
  listed.eventName = "listed";
  rcm::RCM_SeasonPass looped;
  looped.eventName = "looped";
  // The looped season is second in this list but first in the loop list. A position remembered
  // from one list and looked up in the other would turn it into the listed season.
  config.seasonPassList = {&listed, &looped};
  config.seasonPassLoopList = {&looped};
  SeasonPassData data;
  for (int run = 0; run < 2; ++run) {
    // Each round builds a new object over the same data, as a restart does, so the season has to
    // be found again from what the data holds.
    SeasonPassConfigNRewards(data, config).UpdateSeasonPass();
    EXPECT_EQ(data.SeasonPassName(), "looped");
  }
}

TEST_F(SeasonPass, TheDebugDateChoosesTheDatedSeasonOfThatDay) {
  rcm::RCM_SeasonPass winter, looped;
  winter.eventName = "winter";
  winter.timePeriodStart = "01-10";
  winter.timePeriodEnd = "01-20";
  looped.eventName = "looped";
  config.seasonPassList = {&winter};
  config.seasonPassLoopList = {&looped};
  SeasonPassData data;
  SeasonPassConfigNRewards seasons(data, config);
  // The periods hold a month and a day but no year, so the test dates are made in the current one.
  // January 15 falls between the 10th and the 20th and gives the dated season; the 25th is past it
  // and falls back to the loop list.
  const std::string year = DateTime::LocalNow().ToString("yyyy");
  for (const auto& [day, expected] : {std::pair{"15", "winter"}, {"25", "looped"}}) {
    seasons.SetDebugDate(DateTime::Parse(year + "-01-" + day + " 00:00:00"));
    seasons.SetNextSeasonPass();
    EXPECT_EQ(data.SeasonPassName(), expected) << "on January " << day;
  }
}

TEST_F(SeasonPass, TheDebugButtonsMoveTheSeasonsEndAndThePremiumPass) {
  BootAtLevel(30);
  EnableSeasons();
  const int64_t now = Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp();
  Data().SetExpiracyTime(now + 3 * kSeasonDaySeconds);
  Pass().PassDay();
  // PassDay shifts the stored stamp by one day, so the result is exact and needs no tolerance for
  // time that passes meanwhile.
  EXPECT_EQ(Data().ExpiryTimeStampSecs(), now + 2 * kSeasonDaySeconds);
  Pass().ForceSeasonPassEnd();
  EXPECT_TRUE(Data().Expired());
  Pass().ForcePremium();
  EXPECT_TRUE(Data().PremiumBought());
  // Marks the pass as claimed too, so that ForceFree has both flags to clear.
  Data().OnClaimedSeasonPassPremium();
  Pass().ForceFree();
  EXPECT_FALSE(Data().PremiumBought() || Data().PremiumClaimed());
  Pass().ForceRewardMilestone(2);
  const std::string season = Data().SeasonPassName();
  Pass().ResetSeason();
  EXPECT_EQ(Data().RewardsMilestoneCount(), 0);
  EXPECT_EQ(Data().SeasonPassName(), season) << "the season itself stays chosen";
}

TEST_F(SeasonPass, TheLeftoversOfAnEndedSeasonIncludeTheTierJustReached) {
  config.seasonPassList = {&fourTiers.season};
  config.seasonPassLoopList = {&fourTiers.season};
  SeasonPassData data;
  SeasonPassConfigNRewards seasons(data, config);
  seasons.SetNextSeasonPass();
  // Tiers 0 to 3 all count as reached, the last one included. No tier of this season has a premium
  // reward, so the premium list adds nothing to what the free side leaves.
  data.SetRewardMilestone(3);
  data.ClaimMilestoneReward(0, true, 4);  // Premium only: the free tier 0 is still to be handed out.

  SeasonPassRewards leftovers(data, seasons);
  // The lists of the two sides are filled first; FillRewardLists comes after them and yields the
  // coins, special rewards and chests that are read below.
  leftovers.FillFreeRewardList();
  leftovers.FillPremiumRewardList();
  leftovers.FillRewardLists();
  ASSERT_EQ(leftovers.RewardsNotClaimed().size(), 1u);
  // The coins of tiers 0 and 1 are merged into one entry, 100 + 250. Tier 3's coins are not in it,
  // because they belong to its chest.
  EXPECT_EQ(leftovers.RewardsNotClaimed()[0].Amount, 350);
  ASSERT_EQ(leftovers.SpecialRewardsNotClaimed().size(), 1u);
  EXPECT_EQ(leftovers.SpecialRewardsNotClaimed()[0].MilestoneId(), 2);
  ASSERT_EQ(leftovers.RewardChestsNotClaimed().size(), 1u);
  EXPECT_EQ(leftovers.RewardChestsNotClaimed()[0].MilestoneId(), 3);

  // Coins, chests and special rewards are each claimed by their own call. All three are needed
  // before the data reports nothing left.
  leftovers.ClaimMilestoneRewards();
  leftovers.ClaimChest(*leftovers.GetNextChest());
  leftovers.ClaimSpecialReward(*leftovers.GetNextSpecialReward());
  EXPECT_TRUE(data.AllRewardsHasBeenClaimed());
}

TEST_F(SeasonPass, AnEndedSeasonHandsOutItsLeftoversOneAfterTheOther) {
  BootAtLevel(30);
  PassTownGreetings(false);
  EnableSeasons();
  config.seasonPassList = {&fourTiers.season};
  config.seasonPassLoopList = {&fourTiers.season};
  // EnableSeasons configured the shipped seasons, so the four-tier list takes effect with this
  // second call.
  Pass().Configure(config);
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  Data().SetRewardMilestone(3);
  // Built over the system's own data, not a copy, so that claiming the leftovers marks the tiers
  // in the record that the running season uses.
  SeasonPassConfigNRewards seasons(Data(), config);
  seasons.UpdateSeasonPass();
  auto leftovers = std::make_unique<SeasonPassRewards>(Data(), seasons);
  leftovers->FillFreeRewardList();
  leftovers->FillRewardLists();

  bool finished = false;
  // The system takes ownership of the leftovers, as they are needed until the last screen closes.
  // Coins are paid within the call, then comes the chest, then the building, and the callback runs
  // after all of them.
  Pass().AddLeftoversRewardsAfterSeasonEnds(std::move(leftovers), [&] { finished = true; });
  EXPECT_EQ(Coins(), 350);
  Play("until screen ChestOpenScreen");
  EXPECT_EQ(Coins(), 350 + 100);  // The chest's rewards are granted before it is shown.
  Play("wait 1");
  Play("tap Open");
  Play("until button Claim");
  Play("tap Claim");
  Play("until screen SpecialBuildingScreen");
  EXPECT_FALSE(finished);
  Play("tap Continue");
  Play("wait 1");
  EXPECT_TRUE(finished);
  EXPECT_EQ(Coins(), 350 + 100);
  // The special reward's id, the text "12", reaches the stash as building 12.
  EXPECT_EQ(Service<FeaturesSystem>().GetFeature<BuildingStash>()->BuildingsPending(), std::vector{12});
  EXPECT_TRUE(Data().AllRewardsHasBeenClaimed());
}

TEST_F(SeasonPass, ThePassIsBoughtByTheLastVideoOfItsPriceAndNotBefore) {
  BootAtLevel(30);
  EnableSeasons();
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  const TransactionInfo origin(TransactionLocation::SeasonPass, Tracking::TransactionPlacement::iap,
                               Tracking::TransactionSubPlacement::from_meta);
  int purchased = 0;
  int videos = 0;
  // The limit of ten ends the loop if the purchase never comes through. Each round is one video,
  // and the callback reports the purchase on the last alone, so the rounds counted must equal the
  // price.
  while (purchased == 0 && videos < 10) {
    Pass().BuyProduct(origin, Pass().Product(), [&](ProductPtr) { ++purchased; }, nullptr);
    Play("tap Continue");
    Play("until gone ShopScreen");
    ++videos;
    if (purchased == 0) EXPECT_FALSE(Data().PremiumBought());
  }
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(videos, Pass().Product()->WholePrice());
  EXPECT_TRUE(Data().PremiumBought());
}

// Beneath the end-game offer the season's pass is on sale while a season runs: bought there, by the last
// video of its price, it gives the level its extra moves and plays on.
TEST_F(SeasonPass, TheEndGameOfferSellsThePassForExtraMovesAndPlaysOn) {
  BootAtLevel(30);
  EnableSeasons();
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  // The level's loss brings the race's start and the offer by video first.
  const std::string level =
      "level 2 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/out_of_reach.json").string();
  // The level is lost twice. The first loss leads through the race's start to the offer by video,
  // and watching it resumes play; three more shots lose again and bring up the screen that sells
  // the pass. Each step is asserted by name, so a failure shows where the script stopped.
  for (const std::string& step : std::vector<std::string>{
           "until screen SeasonPassWelcomeScreen", "tap Continue", "until gone SeasonPassWelcomeScreen",
           level, "shoot 2.5", "until screen PlayerInfoScreen", "wait 1", "tap Continue",
           "until screen WeeklyRaceStartScreen", "tap Start", "until screen EGPScreenRV", "wait 1",
           "tap Video", "until state Playing", "shoot -1", "shoot 1", "shoot 2.5",
           "until screen EGPScreenNew", "wait 1"})
    ASSERT_TRUE(Play(step)["ok"].AsBool()) << step;
  const int price = Pass().Product()->WholePrice();
  // With a price of 3, say, the pass must still be unbought before videos 1, 2 and 3, and bought
  // after the third.
  for (int video = 1; video <= price; ++video) {
    ASSERT_FALSE(Data().PremiumBought()) << "after " << video - 1 << " of " << price << " videos";
    for (const char* step :
         {"tap EGPScreenNew/season_pass/Buy", "until screen SeasonPassBuyScreen",
          "tap SeasonPassBuyScreen/Window/Footer/Buy", "until screen ShopPurchaseSuccessPopup",
          "tap Continue", "until gone ShopScreen"})
      ASSERT_TRUE(Play(step)["ok"].AsBool()) << step << " for video " << video;
  }
  EXPECT_TRUE(Data().PremiumBought());
  ASSERT_TRUE(Play("until state Playing")["ok"].AsBool());
  // Were the shipped value 0, the comparison of moves below would pass without any having been
  // given.
  ASSERT_GT(config.egpExtraMoves, 0);
  EXPECT_EQ(State()["moves"].AsInt(), config.egpExtraMoves);
  EXPECT_EQ(State()["coins"].AsInt(), 0) << "the moves came with the pass, not for coins";
}

}  // namespace

// A season of four tiers whose welcome has closed; tier 0 pays 100 coins, the bank pays 50 + 2 a star.
class EndingSeason : public SeasonPass {
 protected:
  void SetUp() override {
    SeasonPass::SetUp();
    BootAtLevel(30);
    StartFourTiers();
  }

  // Again after each boot, which makes the shipped records anew.
  void UseFourTiers() {
    EnableSeasons();
    config.seasonPassList = {&fourTiers.season};
    config.seasonPassLoopList = {&fourTiers.season};
    // A season that ends at milestone 3, the last of four tiers, gets the last call; one that ends
    // at milestone 1 does not. The tests below rely on both cases.
    config.showLastCallAfterXMilestone = 3;
    Pass().Configure(config);
  }

  // Also begins a further season within a test, once the one before it has ended. It answers the
  // welcome because the season's time starts running when that closes.
  void StartFourTiers() {
    UseFourTiers();
    ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
    Pass().ShowWelcomeScreen(nullptr);
    Play("until screen SeasonPassWelcomeScreen");
    Play("tap Continue");
    Play("until gone SeasonPassWelcomeScreen");
  }

  // Runs the season-end command's work and answers the coming-soon screen.
  void EndSeason() {
    // Suits a season with no last call and no bank to pay, where the coming-soon screen is the
    // first that waits for an answer. The bank tests make this call themselves and answer the
    // other screens in between.
    Pass().EndCurrentSeasonPass([this] { ++ends; });
    Play("until screen SeasonPassComingSoonScreen");
    Play("tap Continue");
    Play("until gone SeasonPassComingSoonScreen");
  }

  // Counts finished ends across all seasons of a test, so an end reported twice shows up as well
  // as one that never reports.
  int ends = 0;
};

TEST_F(EndingSeason, ASeasonThatEndedWhileTheGameWasClosedPaysNoBankShortOfIt) {
  Data().SetRewardMilestone(1);
  Data().ClaimMilestoneReward(0, false, 4);
  // Four stars would make a bank of 50 + 4 * 2 = 58 coins. The season stopped at tier 1, short of
  // its last, so none of that may appear in the payment.
  Data().SetSpecialProgressBar(4);
  Data().SetExpiracyTime(1);
  Boot();
  UseFourTiers();
  ASSERT_TRUE(Pass().IsSeasonPassWaitingNext());
  const int coins = Coins();
  EndSeason();
  // Tier 1 is handed out, with no last call and no bank, whatever the pre-season bar holds.
  EXPECT_EQ(Coins(), coins + 250);
  EXPECT_EQ(ends, 1);
}

// The debug panel's button: the end's screens hand out what is left, and nobody ends the season after them.
TEST_F(EndingSeason, TheEndsScreensShownByHandPayTheLeftoversAndTheSeasonRunsOn) {
  Data().SetRewardMilestone(1);
  const int coins = Coins();
  Pass().ShowSeasonPassEndsScreen();
  Play("wait 5");
  EXPECT_EQ(Coins(), coins + 100 + 250) << "tiers 0 and 1, the one just reached";
  EXPECT_TRUE(Pass().IsSeasonPassAvailable());
  EXPECT_EQ(Data().SeasonPassCompletedCount(), 0);
}

TEST_F(EndingSeason, ASecondSeasonEndInOneRunHandsOutOnlyItsOwnLeftovers) {
  const int coins = Coins();
  Data().SetExpiracyTime(1);
  EndSeason();
  EXPECT_EQ(Coins(), coins + 100);
  // The next season's welcome opens its screen, which sees the season end too: it is ended once.
  StartFourTiers();
  Play("until screen SeasonPassScreen");
  Data().SetExpiracyTime(1);
  EndSeason();
  // Each season leaves its tier 0 unclaimed, worth 100. Had the first season's leftovers been
  // kept, the second end would pay 200 and the total would be 300.
  EXPECT_EQ(Coins(), coins + 200);
  EXPECT_EQ(ends, 2);
}

TEST_F(EndingSeason, AScreenThatSeesItsSeasonEndClosesAndLetsItsOpenerGoOn) {
  int closed = 0;
  Pass().ShowMainScreen([&closed] { ++closed; });
  Play("until screen SeasonPassScreen");
  Data().SetExpiracyTime(1);
  Play("until gone SeasonPassScreen");
  Play("until screen SeasonPassComingSoonScreen");
  Play("tap Continue");
  Play("until gone SeasonPassComingSoonScreen");
  Play("wait 1");
  // Nobody here ends the season by hand: the open screen notices it, closes and starts the end.
  // Its opener must still be called back, and just once.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Pass().IsSeasonPassWaitingNext());
}

TEST_F(SeasonPass, TheLastCallCountsThePremiumRewardsOfTheTiersReached) {
  BootAtLevel(30);
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  Play("until screen SeasonPassWelcomeScreen");
  Play("tap Continue");
  Play("until gone SeasonPassWelcomeScreen");
  Data().SetRewardMilestone(6);
  Data().ClaimMilestoneReward(1, true, Pass().GetAmountOfRewards());
  // Tiers 0 to 6 of the first season, less tier 1: lives, a wand, a windmill, a dynamite, a star and a chest.
  const auto counts = Pass().UiController()->GetPremiumRewardsNotClaimed(6);
  EXPECT_EQ(counts.infiniteTime, 1800);
  EXPECT_EQ(counts.coins, 500);
  EXPECT_EQ(counts.boosters, 1 + 1);
  EXPECT_EQ(counts.preBoosters, 1 + 1 + 1);
  EXPECT_EQ(counts.specialBuildings, 1);
  EXPECT_EQ(counts.chests, 1);
}

TEST_F(EndingSeason, TheBankPaysItsStarsAtTheEndAfterALastCallForAFreePlayerAndAtOnceForAPremiumOne) {
  // Free: 50 + 2 a star; with the pass: 200 + 10 a star (the shipped rates).
  for (const bool premium : {false, true}) {
    SCOPED_TRACE(premium);
    if (premium) {
      // The season from SetUp ended in the free round, so the premium round needs a new one before
      // the pass can be bought.
      StartFourTiers();
      Data().OnPurchaseSeasonPassPremium();
    }
    Data().SetRewardMilestone(3);
    // Both sides of all four tiers are claimed beforehand, so that the bank is the one thing left
    // that can change the coins.
    for (int tier = 0; tier < 4; ++tier) {
      Data().ClaimMilestoneReward(tier, false, 4);
      Data().ClaimMilestoneReward(tier, true, 4);
    }
    Data().SetSpecialProgressBar(4);
    Data().SetExpiracyTime(1);
    const int coins = Coins();
    Pass().EndCurrentSeasonPass([this] { ++ends; });
    if (!premium) {
      Play("until screen SeasonPassEndsLastCallScreen");
      Play("wait 1");
      Play("tap Claim");
    }
    Play("until screen SeasonPassOpenBankScreen");
    // 4 stars give 50 + 4 * 2 = 58 without the pass and 200 + 4 * 10 = 240 with it. The same sum
    // is expected after Collect, which shows the payment and adds nothing.
    Play("wait 1");
    // Paid before it opens, so that a quit meanwhile loses nothing.
    EXPECT_EQ(Coins(), coins + (premium ? 240 : 58));
    Play("touch 0.5 0.5");
    Play("until button Collect");
    Play("tap Collect");
    Play("until screen SeasonPassComingSoonScreen");
    Play("tap Continue");
    Play("until gone SeasonPassComingSoonScreen");
    EXPECT_EQ(Coins(), coins + (premium ? 240 : 58));
  }
  EXPECT_EQ(ends, 2);
}

// A season that an older build saved knows nothing of its bank's payment; its bank is owed, and paid once.
TEST_F(EndingSeason, ASeasonSavedWithoutTheBanksRecordPaysItsBankOnce) {
  Data().SetRewardMilestone(3);
  for (int tier = 0; tier < 4; ++tier) Data().ClaimMilestoneReward(tier, false, 4);
  Data().SetSpecialProgressBar(4);
  Data().SetExpiracyTime(1);
  RestartEngine();
  const files::Path file = DataFolder() / "_season_pass_data_1.2.json";
  Json saved = Json::Parse(files::Read(file));
  // Asserts that the key was really there. If the field were renamed, the test would otherwise
  // pass on an unchanged save.
  ASSERT_TRUE(saved.Remove("_bankPaid"));
  files::Write(file, saved.Dump());
  // Boots after the file is written, so that the season is loaded from the save that lacks the
  // bank's record.
  Boot();
  UseFourTiers();
  const int coins = Coins();
  Pass().EndCurrentSeasonPass([this] { ++ends; });
  Play("until screen SeasonPassEndsLastCallScreen");
  Play("wait 1");
  Play("tap Claim");
  Play("until screen SeasonPassOpenBankScreen");
  EXPECT_EQ(Coins(), coins + 58);
  EXPECT_TRUE(Data().BankPaid());
}

TEST_F(SeasonPass, AVideoUnlocksTheNextTierOnceHalfItsStarsAreIn) {
  BootAtLevel(30);
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  Play("until screen SeasonPassWelcomeScreen");
  Play("tap Continue");
  Play("until gone SeasonPassWelcomeScreen");
  // Tier 3 of the first season offers the video; the bar to tier 4 needs 7 stars. With the tiers before it
  // claimed, the screen opens on its row.
  Pass().ForceRewardMilestone(3);
  for (int tier = 0; tier <= 3; ++tier) Data().ClaimMilestoneReward(tier, false, Pass().GetAmountOfRewards());
  // Half of 7 is 3.5, so 3 stars are too few and 4 are enough. The screen is closed and opened
  // again between the two cases.
  Data().SetStars(3);
  Pass().ShowMainScreen(nullptr);
  Play("until screen SeasonPassScreen");
  Play("wait 1");
  // A tap on a button that is not on offer throws, which is how the missing video button is
  // detected.
  EXPECT_THROW(Play("tap SeasonPassTier_3/Unlock/UnlockTier"), std::exception);
  Play("tap Close");
  Play("until gone SeasonPassScreen");

  Data().SetStars(4);
  Pass().ShowMainScreen(nullptr);
  Play("until screen SeasonPassScreen");
  Play("wait 1");
  Play("tap SeasonPassTier_3/Unlock/UnlockTier");
  Play("wait 4");
  EXPECT_EQ(Pass().RewardsMilestoneCount(), 4);
  // The 4 stars already in the bar are used up with the unlocking; tier 4 starts its bar from 0.
  EXPECT_EQ(Data().StarsEarned(), 0);
  // The touches are back, and tier 4's slot is claimed by them.
  Play("tap SeasonPassTier_4/Free/FreeSlot");
  Play("wait 3");
  EXPECT_TRUE(Data().IsClaimedMilestoneReward(4, false));
}

// Stars banked past the last tier fill the bar between seasons at once; the next season still waits for the
// end of the last one, whose bank pays them.
TEST_F(SeasonPass, AFullBarWaitsForTheEndOfASeasonThatRanOutWhileTheGameWasClosed) {
  BootAtLevel(30);
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  Play("until screen SeasonPassWelcomeScreen");
  Play("tap Continue");
  Play("until gone SeasonPassWelcomeScreen");
  const int tiers = Pass().GetAmountOfRewards();
  // Milestones count from 0, so this is the last tier. With all free tiers claimed as well, the
  // coins can grow by the bank alone.
  Data().SetRewardMilestone(tiers - 1);
  for (int tier = 0; tier < tiers; ++tier) Data().ClaimMilestoneReward(tier, false, tiers);
  Data().SetSpecialProgressBar(12);
  Data().SetExpiracyTime(1);
  const int coins = Coins();
  // As at the next start.
  EnableSeasons();
  ASSERT_TRUE(Pass().IsSeasonPassWaitingNext());
  // Stars in the bar do not let a new season start while the last one still waits for its end.
  EXPECT_FALSE(Pass().StartSeasonPassIfPossible());
  Pass().EndCurrentSeasonPass(nullptr);
  Play("until screen SeasonPassEndsLastCallScreen");
  Play("wait 1");
  Play("tap Claim");
  Play("until screen SeasonPassOpenBankScreen");
  // The shipped free bank: 50 coins and 2 a star.
  EXPECT_EQ(Coins(), coins + 50 + 12 * 2);
}

// With the publisher's switch off nothing of the season shows, and yet its welcome and its end finish, so
// that the home screen's queue goes on.
TEST_F(SeasonPass, HiddenTheSeasonStillStartsAndEndsAndItsStepsFinish) {
  BootAtLevel(30);
  // This switch lives in the game controller, outside the fixture, so the test turns it back on
  // when it is done.
  GameController::This().isShowSeasonPass = false;
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  bool welcomed = false;
  Pass().ShowWelcomeScreen([&welcomed] { welcomed = true; });
  // Checked without playing a frame: when hidden, the welcome finishes within the call, and it
  // still starts the season's clock, as the next line shows.
  EXPECT_TRUE(welcomed);
  EXPECT_FALSE(Data().Expired());
  Data().SetExpiracyTime(1);
  bool ended = false;
  Pass().EndCurrentSeasonPass([&ended] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_TRUE(Pass().IsSeasonPassWaitingNext());
  GameController::This().isShowSeasonPass = true;
}

namespace {

class StarBar : public SeasonPass {
 protected:
  void OpenHome() {
    BootAtLevel(3);
    Play("until screen CityMainScreen");
    Play("wait 8");
    bar = UiPackage::UiSystem::GetStackedUiScreen<CityMainScreen>()
              ->GetNode()
              .GetInChildren<SpecialProgressBar>();
    ASSERT_TRUE(bar);
  }

  Ref<SpecialProgressBar> bar;
};

// Stars beyond the ones the bar still needs fly all the same, but only the needed ones count.
TEST_F(StarBar, StarsPastTheEndOfTheBarFlyWithoutCounting) {
  OpenHome();
  const int need = Pass().StarsToFinishCurrentBar();
  // One star short of full, with three earned: one counts and the other two just fly.
  Pass().SetSpecialProgressBar(need - 1);
  bar->SetCurrentState();
  GameScoreSystem& score = Service<GameScoreSystem>();
  score.SetStarsEarnedForLevel(3);
  int finished = 0;
  bar->CheckEarnedStars(score, [&finished] { ++finished; });
  // The earned stars are taken from the score as the flight starts, not when it lands, so a second
  // call finds none to show again.
  EXPECT_EQ(score.StarsEarnedForLevel(), 0);
  Play("wait 1");
  EXPECT_EQ(finished, 0);
  Play("wait 3");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(bar->currentStars.Value(), need);
  EXPECT_EQ(State()["faults"].AsInt(), 0);

  bar->CheckEarnedStars(score, [&finished] { ++finished; });
  EXPECT_EQ(finished, 2);  // None earned: at once.
}

// A reload keeps the bar's length; a completed bar, faked full, takes the next bar's.
TEST_F(StarBar, OnlyACompletedBarTakesTheNextLength) {
  OpenHome();
  const int first = Pass().StarsToFinishCurrentBar();
  Pass().AddRewardMilestone();
  const int second = Pass().StarsToFinishCurrentBar();
  // If both bars had the same length, the texts below could not tell which one is shown.
  ASSERT_NE(first, second);
  Pass().SetSpecialProgressBar(1);

  bar->SetCurrentState();
  // The target already has the next bar's length, while the text keeps the old one until the bar
  // has been shown as completed.
  EXPECT_EQ(bar->targetStars.Value(), second);
  const auto shows = [this](const std::string& text) {
    const Json state = State();
    for (const Json& shown : state["texts"].Items()) {
      if (shown["text"].AsString() == text) return true;
    }
    return false;
  };
  Play("wait 0.1");
  EXPECT_TRUE(shows(fmt::format("1 / {}", first)));

  bar->FakeEndProgress();
  Play("wait 0.2");
  // 0.2 seconds into the faked completion the old length is still up; it changes within the next
  // half second.
  EXPECT_TRUE(shows(fmt::format("1 / {}", first)));
  Play("wait 0.5");
  EXPECT_TRUE(shows(fmt::format("1 / {}", second)));
}

}  // namespace
