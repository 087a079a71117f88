// Every claim is cut by a kill at each step of the disk in turn, and the next start must find it either paid
// and recorded, or neither: never paid twice, never recorded without its pay.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "city/rewards/map_reward.h"
#include "city/stash/building_stash.h"
#include "city/state/city_state.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/booster_inventory.h"
#include "core/player/player_data.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "economy/shop/shop_screen.h"
#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/system/prefs.h"
#include "features/achievement_offer/achievement_offer_data.h"
#include "features/achievement_offer/achievement_offer_feature.h"
#include "features/balloon_reward/balloon_reward_data.h"
#include "features/balloon_reward/balloon_reward_feature.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/catch_thief/catch_the_thief_data.h"
#include "features/catch_thief/catch_the_thief_feature.h"
#include "features/challenges/challenge_base.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/duels/duels_data.h"
#include "features/duels/duels_feature.h"
#include "features/idle_reward/idle_reward_data.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/promo/promo_iap_feature.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_feature.h"
#include "features/rescue/point_of_interest_controller.h"
#include "features/rescue/rescue_stick_men_data.h"
#include "features/rescue/rescue_stick_men_feature.h"
#include "features/season_pass/screens/season_pass_popups.h"
#include "features/season_pass/season_pass_data.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_ui_controller.h"
#include "features/shop_chest/shop_chest_data.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "features/weekly_race/weekly_race_data.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "publisher/utils/data_prefs.h"
#include "support/failing_file_system.h"
#include "ui/screens/ui_system.h"

namespace {

namespace fs = std::filesystem;

class ClaimsKilled;

// A game killed just before the n-th rename or removal of its disk (from 0), the steps that change what a
// later start finds: from there on nothing reaches the disk, nor the server. A kill on the engine's disk
// thread reaches the network at the game's next frame, which the game could have made before the disk thread
// came to that step; FollowTheDiskThread keeps the steps in the same order on every run.
class KilledGame : public FailingFileSystem {
 public:
  explicit KilledGame(int step) : FailingFileSystem(step, Mode::FromThenOn, Counted::Replacements) {}

  void Rename(const Path& from, const Path& to) override {
    Killable([&] { FailingFileSystem::Rename(from, to); });
  }
  void Remove(const Path& path) override {
    Killable([&] { FailingFileSystem::Remove(path); });
  }

  // At the start of each frame, until it ends: the disk thread's writes are over, and its kill cuts the
  // network.
  [[nodiscard]] Subscription FollowTheDiskThread() {
    return frame::On(Phase::Input, [this] {
      files::FinishQueuedWrites();
      if (_killedElsewhere.exchange(false)) CutTheNetwork();
    });
  }

 private:
  void Killable(const std::function<void()>& step) {
    try {
      step();
    } catch (const FileError&) {
      if (std::this_thread::get_id() == _game) {
        CutTheNetwork();
      } else {
        _killedElsewhere = true;
      }
      throw;
    }
  }
  static void CutTheNetwork() {
    http::Use([](const HttpRequest&) { return HttpResponse{.error = "Couldn't connect to server"}; });
  }

  std::thread::id _game = std::this_thread::get_id();
  std::atomic<bool> _killedElsewhere = false;
};

// A claim as the game makes it, and what the player's state says of it.
struct Claim {
  const char* name;
  int level;
  // Brings a player on that level to where the claim is offered.
  std::function<void(ClaimsKilled&)> offer;
  // For a claim made at the start, what the player waits for while it is made.
  std::function<void(ClaimsKilled&)> make;
  // What the claim changes: the pay and the record of it, as one text.
  std::function<std::string()> state;
  // Made by the game as it starts, rather than by `make`.
  bool atStart = false;
  // What the player does after a restart to finish a claim that the game offers again.
  std::function<void(ClaimsKilled&)> finish = nullptr;
};

void PrintTo(const Claim& claim, std::ostream* out) { *out << claim.name; }

// What the player holds that a claim may pay.
std::string Wallet() {
  PlayerData& player = PlayerData::Current();
  return fmt::format("{} coins, boosters {}, pre-level boosters {}", player.GetCoinsData().Coins(),
                     records::Write(player.GetBoosterInventory()).Dump(),
                     records::Write(player.GetPreLevelBoostersInventory()).Dump());
}

template <class T>
T& Feature() {
  return *Orvalis::ServiceLocator::GetService<FeaturesSystem>()->template GetFeature<T>();
}

std::string DailyBonusState() {
  const DailyBonusData& data = Feature<DailyBonusFeature>().Data();
  return fmt::format("{}; day {}, {} claims", Wallet(), data.CurrentLoginDay().Value(),
                     data.PreviousRewards().size());
}

void ClaimDailyBonus(ClaimsKilled&) {
  DailyBonusFeature& bonus = Feature<DailyBonusFeature>();
  bonus.OnDailyBonusCollected(bonus.GetDailyReward().Rewards());
}

class ClaimsKilled : public GameTest, public testing::WithParamInterface<Claim> {
 public:
  void Greet() { PassTownGreetings(); }
  void Do(std::string_view command) { Play(command); }
  void BootLater(double seconds) { Boot(seconds); }
  // For the launches that follow.
  void WithTutorials() { playtestOptions.noTutorials = false; }
  void WaitFor(const std::function<bool()>& condition, std::string_view what) {
    ASSERT_TRUE(RunUntil(condition, 30)) << what;
  }
  // Taps the first button whose path ends so.
  void TapFirst(std::string_view ending) {
    const Json state = State();
    for (const Json& button : state["buttons"].Items()) {
      if (button["path"].ToText().ends_with(ending)) return Do("tap " + button["path"].ToText());
    }
    FAIL() << "no button ends with " << ending;
  }

 protected:
  void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
  }
};

void Nothing(ClaimsKilled&) {}

// Pays a video of the product's price, as the shop would, without the shop's screens.
template <class Game>
void BuyOneVideo(Game& game, const ProductPtr& product) {
  auto& purchases = *Orvalis::ServiceLocator::GetService<Purchases::PurchaseSystem>();
  const TransactionInfo origin(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                               Tracking::TransactionSubPlacement::from_meta);
  purchases.Own(purchases.Buy(origin, product).Subscribe([] {}, [](const std::string&) {}));
  game.Do("wait 3");
}

// Watches all the videos of a price but the last.
template <class Game>
void BuyAllButTheLastVideo(Game& game, const ProductPtr& product) {
  for (int video = 1; video < product->WholePrice(); ++video) BuyOneVideo(game, product);
}

ProductPtr Promotion() {
  return Orvalis::ServiceLocator::GetService<PromotionsSystem>()->GetProductByPackageId(
      "com.tindoral.promosmall");
}

// Opens the duel's screen, lets it play its turn and closes it.
void LookAtTheDuel(ClaimsKilled& game, double seconds) {
  Feature<DuelsFeature>().OnDuelsClicked();
  game.Do("until screen DuelsScreen");
  game.Do(fmt::format("wait {}", seconds));
  game.Do("tap Continue");
  game.Do("until gone DuelsScreen");
}

// The chest that a claim opens, opened and claimed as a player does.
void OpenTheChest(ClaimsKilled& game) {
  game.Do("until screen ChestOpenScreen");
  game.Do("wait 1");
  game.Do("tap Open");
  game.Do("until button Claim");
  game.Do("tap Claim");
  game.Do("until gone ChestOpenScreen");
}

// The town's treasures stand in the place of the camp once its citizens are rescued.
const PointOfInterestController::MapRewardNIndex& FirstTreasure() {
  return Feature<RescueStickMenFeature>().PointsOfInterest()->CurrentMapRewards().at(0);
}

SeasonPassSystem& Pass() { return *Orvalis::ServiceLocator::GetService<SeasonPassSystem>(); }

// A season started and welcomed, on its last tier, the bank, with every tier claimed and 4 stars banked, and
// over: the town ends it when it is next shown.
void SeasonOverAtTheBank(ClaimsKilled& game) {
  game.Greet();
  ASSERT_TRUE(Pass().StartSeasonPassIfPossible());
  Pass().ShowWelcomeScreen(nullptr);
  game.Do("until screen SeasonPassWelcomeScreen");
  game.Do("wait 1");
  game.Do("tap Continue");
  game.Do("until gone SeasonPassWelcomeScreen");
  SeasonPassData& data = *Pass().Data();
  const int tiers = Pass().GetAmountOfRewards();
  data.SetRewardMilestone(tiers - 1);
  for (int tier = 0; tier < tiers; ++tier) {
    data.ClaimMilestoneReward(tier, false, tiers);
    data.ClaimMilestoneReward(tier, true, tiers);
  }
  data.SetSpecialProgressBar(4);
  data.SetExpiracyTime(1);
}

template <class Screen>
bool Shown() {
  return bool(UiPackage::UiSystem::GetStackedUiScreen<Screen>());
}

// Goes through the season's end screens as a player does, until the season waits for the next one; at the
// last call, the pass is bought when `buy`, or else the bank is claimed free.
void EndTheSeason(ClaimsKilled& game, bool buy) {
  for (int screen = 0; screen < 20 && Pass().Data()->GiveRewardAfterSeasonEnds(); ++screen) {
    game.Do("wait 2");
    if (Shown<SeasonPassEndsLastCallScreen>() && !Shown<ShopScreen>()) {
      game.Do(buy ? "tap Buy" : "tap Claim");
    } else if (Shown<ShopPurchaseSuccessPopup>()) {
      game.Do("tap Continue");
    } else if (Shown<ShopPurchaseFailPopup>()) {
      // A disk that stopped refuses the purchase: the player is told, and leaves it for now.
      return game.Do("tap Ok");
    } else if (Shown<SeasonPassOpenBankScreen>()) {
      game.Do("touch 0.5 0.5");
      game.Do("until button Collect");
      game.Do("tap Collect");
    } else if (Shown<SeasonPassComingSoonScreen>()) {
      game.Do("tap Continue");
    }
  }
  ASSERT_FALSE(Pass().Data()->GiveRewardAfterSeasonEnds()) << "the season's end never finished";
}

std::string SeasonEndState() {
  const SeasonPassData& data = *Pass().Data();
  return fmt::format("{}; {} seasons over, season {}", Wallet(), data.SeasonPassCompletedCount(),
                     data.SeasonPassIndex());
}

CityBuilder::Data::CityState SavedTown() {
  CityBuilder::Data::CityState town;
  const std::string saved = prefs::GetString(CityBuilder::Data::CityState::kSaveKey);
  if (!saved.empty()) records::Read(Json::Parse(saved), town);
  return town;
}

// The buildings of the town as its save holds them, and those that wait in the stash.
std::string TownState() {
  return fmt::format("{} built, {} in the stash", SavedTown().Buildings().size(),
                     Feature<BuildingStash>().PendingCount());
}

std::string LevelFile(std::string_view name) {
  return (platform::ShippedAssetFolder() / "../tests/scenarios/levels" / name).string();
}

// A level of three stars won and its won screen closed, as a player does.
void WinThreeStars(ClaimsKilled& game, int level, std::string_view screen) {
  game.Do(fmt::format("level {} {}", level, LevelFile("three_stars.json")));
  game.Do("until button Continue");
  game.Do("tap Continue");
  game.Do(fmt::format("until gone {}", screen));
}

// All that a won level pays.
std::string WonLevelState() {
  // Entering a level lists the boosters that the player has none of, which is no pay.
  return fmt::format("level {}, {} coins; {} in the pig; {} stars in the season, {} in the race",
                     PlayerData::Current().GetPlayerProgressionData().CurrentLevel(),
                     PlayerData::Current().GetCoinsData().Coins(), Feature<PiggyBankFeature>().Data().Coins(),
                     Pass().Data()->StarsEarned(), Feature<WeeklyRaceFeature>().Data().Points());
}

// The town's bar four stars short of the fourth reward, the fruit stand, with a won level of three stars
// whose level-up it has yet to see.
void BarShortOfTheFruitStand(ClaimsKilled& game) {
  game.Greet();
  SeasonPassData& data = *Pass().Data();
  data.SetRewardMilestone(3);
  data.SetSpecialProgressBar(5);
  data.SetStars(8);
  PlayerData::Current().GetPlayerProgressionData().SetNextLevel();
}

std::string LevelledTownState() {
  const BuildingStash& stash = Feature<BuildingStash>();
  return fmt::format("town of level {}, stash [{}] of {} special; bar {} at milestone {}",
                     SavedTown().GameLevel(), fmt::join(stash.BuildingsPending(), ","),
                     stash.SpecialBuildingsPendingCount(), Pass().SpecialProgressBar(),
                     Pass().Data()->RewardsMilestoneCount());
}

const Claim kClaims[] = {
    {"daily bonus", 5, Nothing, ClaimDailyBonus, DailyBonusState},
    {"daily bonus's video", 5, ClaimDailyBonus,
     [](ClaimsKilled&) { Feature<DailyBonusFeature>().OnDailyBonusRvCollected({ERewardType::Coins, 150}); },
     DailyBonusState},
    {"free chest of the shop", 5, Nothing,
     [](ClaimsKilled&) {
       Feature<ShopChestFeature>().OnOpenChestSelection();
       Feature<ShopChestFeature>().OnBuyFreeChest();
     },
     [] {
       return fmt::format("{}; {} free chests", Wallet(),
                          Feature<ShopChestFeature>().Data().GetAmountTotalFreeOpened());
     }},
    {"quests' grand prize", 5, Nothing,
     [](ClaimsKilled&) { Feature<QuestsFeature>().AddFinalChestRewards(); },
     [] {
       return fmt::format("{}; grand prize claimed {}", Wallet(),
                          Feature<QuestsFeature>().Data().ClaimedFinalReward());
     }},
    {"town hall's bag", 6, [](ClaimsKilled& game) { game.Do("until button CollectIdleReward"); },
     [](ClaimsKilled& game) { game.Do("tap CollectIdleReward"); },
     [] {
       return fmt::format("{}; collected {}", Wallet(),
                          Feature<IdleRewardFeature>().Data().LastUseDate() > 0);
     }},
    // The first bunch pays as its chest opens, and is counted as collected then.
    {"first balloon bunch", 5, Nothing,
     [](ClaimsKilled& game) {
       Feature<BalloonRewardFeature>().OpenRewardsPopup();
       OpenTheChest(game);
     },
     [] {
       return fmt::format("{}; {} bunches collected", Wallet(),
                          Feature<BalloonRewardFeature>().Data().CollectedBalloons());
     }},
    {"quest", 5,
     [](ClaimsKilled&) { Feature<QuestsFeature>().CurrentQuests().front()->Challenge().ForceComplete(); },
     [](ClaimsKilled& game) {
       game.Do("tap Events");
       game.Do("until screen EventsScreen");
       game.Do("tap Quests");
       game.Do("until screen QuestsScreen");
       game.Do("wait 1");
       game.TapFirst("/Well/Claim");
     },
     [] {
       const auto& quests = Feature<QuestsFeature>().Data().GetQuests();
       return fmt::format("{}; {} quests claimed", Wallet(),
                          std::ranges::count_if(quests, [](const auto& quest) { return quest->Claimed(); }));
     }},
    // A won bonus level's coins wait for the town, which pays them when it is next shown.
    {"bonus fruit level's coins", 6,
     [](ClaimsKilled& game) {
       game.Greet();
       Feature<BonusFruitLevels::BonusFruitLevelsFeature>().AddBonusLevelRewards();
     },
     Nothing,
     [] {
       return fmt::format("{}; pending {}", Wallet(),
                          Feature<BonusFruitLevels::BonusFruitLevelsFeature>().Data().IsRewardPending());
     },
     true},
    {"town's treasure", 21,
     [](ClaimsKilled& game) {
       game.Greet();
       Feature<RescueStickMenFeature>().Camp()->OnReach([] {});
       game.Do("wait 10");
     },
     [](ClaimsKilled& game) {
       FirstTreasure().MapReward->OnReach([] {});
       OpenTheChest(game);
     },
     [] {
       const auto& points = Feature<RescueStickMenFeature>().Data().PointsOfInterest();
       return fmt::format("{}; first treasure claimed {}", Wallet(),
                          std::ranges::none_of(points, [](const auto& point) { return point.Index() == 0; }));
     }},
    // A purchase pays its rewards with the last video of its price, and its seller records it in the same
    // step.
    {"promotion", 12,
     [](ClaimsKilled& game) {
       Feature<PromoIAPFeature>().Data().OnPromoStart("promo_small", 86400, 345600);
       BuyAllButTheLastVideo(game, Promotion());
     },
     [](ClaimsKilled& game) { BuyOneVideo(game, Promotion()); },
     [] {
       return fmt::format("{}; promotion bought {}", Wallet(),
                          Feature<PromoIAPFeature>().Data().LastPromoPurchasedId());
     }},
    {"piggy bank", 8,
     [](ClaimsKilled& game) {
       Feature<PiggyBankFeature>().Data().SetCoins(900);
       Feature<PiggyBankFeature>().UpdateState();
       BuyAllButTheLastVideo(game, Feature<PiggyBankFeature>().Product());
     },
     [](ClaimsKilled& game) { BuyOneVideo(game, Feature<PiggyBankFeature>().Product()); },
     [] {
       return fmt::format("{}; {} coins in the pig", Wallet(), Feature<PiggyBankFeature>().Data().Coins());
     }},
    // A tier's slot is claimed on the season's screen.
    {"season pass tier", 30,
     [](ClaimsKilled& game) {
       game.Greet();
       SeasonPassSystem& pass = *Orvalis::ServiceLocator::GetService<SeasonPassSystem>();
       ASSERT_TRUE(pass.StartSeasonPassIfPossible());
       pass.ShowWelcomeScreen(nullptr);
       game.Do("until screen SeasonPassWelcomeScreen");
       game.Do("wait 1");
       game.Do("tap Continue");
       game.Do("until gone SeasonPassWelcomeScreen");
       pass.Data()->SetRewardMilestone(1);
     },
     [](ClaimsKilled& game) {
       Orvalis::ServiceLocator::GetService<SeasonPassSystem>()->ShowMainScreen(nullptr);
       game.Do("until screen SeasonPassScreen");
       game.Do("wait 1");
       game.TapFirst("SeasonPassTier_1/Free/FreeSlot");
       game.Do("wait 3");
     },
     [] {
       const SeasonPassData& data = *Orvalis::ServiceLocator::GetService<SeasonPassSystem>()->Data();
       return fmt::format("{}; tier 1 claimed {}", Wallet(), data.IsClaimedMilestoneReward(1, false));
     }},
    // Bought once its tickets are full; its rewards fly before the offer closes.
    {"achievement offer", 46,
     [](ClaimsKilled&) {
       Feature<AchievementOfferFeature>().Data().GiveTickets(Feature<AchievementOfferFeature>().MaxTickets());
     },
     [](ClaimsKilled& game) {
       // A video at a time, as many as its price.
       for (int video = 0; video < 5 && !Feature<AchievementOfferFeature>().Data().IsPurchased(); ++video) {
         Feature<AchievementOfferFeature>().UiController()->ShowAnimatedOfferPopup(nullptr);
         game.Do("until screen AchievementOfferBuyScreen");
         game.Do("wait 2.5");
         game.Do("tap Buy");
         game.WaitFor([] { return Shown<ShopPurchaseSuccessPopup>() || Shown<ShopPurchaseFailPopup>(); },
                      "the purchase's end");
         // A disk that stopped refuses the purchase: the player is told, and leaves it for now.
         if (Shown<ShopPurchaseFailPopup>()) return game.Do("tap Ok");
         game.Do("tap Continue");
         game.Do("until gone AchievementOfferBuyScreen");
       }
     },
     [] {
       return fmt::format("{}; offer bought {}", Wallet(),
                          Feature<AchievementOfferFeature>().Data().IsPurchased());
     }},
    // The race's place pays once the race is over, as its end screen shows.
    {"race's end", 5,
     [](ClaimsKilled& game) {
       WeeklyRaceFeature& race = Feature<WeeklyRaceFeature>();
       game.WaitFor([&] { return race.LastSyncedState().has_value(); }, "the race's state");
       game.Do("level 12");
       const auto sync = [&](bool points) {
         const Task<bool> synced = race.SyncState(points);
         game.WaitFor([&] { return synced.IsDone(); }, "the race's sync");
       };
       sync(false);
       race.UpdateRaceStatusWithCurrent();
       race.TryAddPoints(500);
       sync(true);
       game.BootLater(8 * 86400);
       game.WaitFor([] { return Feature<WeeklyRaceFeature>().IsEndScreenPendingToBePresented(); },
                    "the race's end");
     },
     [](ClaimsKilled& game) {
       WeeklyRaceFeature& race = Feature<WeeklyRaceFeature>();
       game.WaitFor([&] { return race.IsEndScreenPendingToBePresented(); }, "the race's end");
       race.ClaimRewards();
     },
     [] {
       const auto& data = Feature<WeeklyRaceFeature>().Data();
       return fmt::format("{}; race {} claimed, shown as {}", Wallet(), data.LastClaimedRaceID(),
                          int(data.PresentedStatus()));
     }},
    // A duel won on its last turn pays as the screen's clip gives the prize.
    {"duel", 20,
     [](ClaimsKilled& game) {
       game.Greet();
       DuelsFeature& duels = Feature<DuelsFeature>();
       duels.Data().SetTimeBetweenEventsTimeStampSecs(0);
       duels.StartNewEvent();
       game.Do("until screen DuelsScreen");
       game.Do("wait 4");
       game.Do("tap Continue");
       game.Do("until gone DuelsScreen");
       duels.DEBUG_CompleteChallenge();
       LookAtTheDuel(game, 3);
       duels.GetOpponentData().SetOpponentTurnResponseTimeStampSecs(0);
       duels.GetOpponentData().SetOpponentCurrentWinTurns(duels.GetOpponentData().OpponentWinTurnsCap() - 1);
       LookAtTheDuel(game, 5);
       duels.DEBUG_CompleteChallenge();
       LookAtTheDuel(game, 3);
     },
     [](ClaimsKilled& game) {
       Feature<DuelsFeature>().DEBUG_LoseTurn();
       LookAtTheDuel(game, 3);
     },
     [] {
       const DuelsData& data = Feature<DuelsFeature>().Data();
       return fmt::format("{}; duel running {}, streak {}", Wallet(), data.IsEventHasStarted(),
                          data.DuelWinStreak());
     }},
    // A building leaves the stash as it is placed in the town, which is saved apart from the records.
    {"building from the stash", 5,
     [](ClaimsKilled& game) {
       game.Greet();
       Feature<BuildingStash>().AddPendingBuilding(BuildingStash::kRegularBuilding);
     },
     [](ClaimsKilled& game) {
       game.Do("wait 1");
       game.Do("tap Stash");
       game.Do("until button QuitBuild");
       game.Do("wait 0.5");
       game.Do("tap Build");
       game.Do("until gone QuitBuild");
     },
     TownState},
    // A level won before the town was shown again levels it up as it starts, and stashes a building.
    {"town's level-up", 5,
     [](ClaimsKilled& game) {
       game.Greet();
       PlayerData::Current().GetPlayerProgressionData().SetNextLevel();
     },
     [](ClaimsKilled& game) { game.Do("until button Play"); },
     [] {
       return fmt::format("town of level {}, {} in the stash", SavedTown().GameLevel(),
                          Feature<BuildingStash>().PendingCount());
     },
     true},
    // The level's coins, the piggy bank's stars and the stars of the season and the race are paid with the
    // next level, as the level is won; the won screen shows them coming.
    {"won level's pay", 7, Nothing,
     [](ClaimsKilled& game) { WinThreeStars(game, 7, "ClearScorePiggyBankLevelWonScreen"); }, WonLevelState},
    // The bar's reward, a special building, goes into the stash with the town's new level and the bar's
    // milestone.
    {"town's level-up with the bar's building", 10, BarShortOfTheFruitStand,
     [](ClaimsKilled& game) {
       game.Do("until screen SpecialBuildingScreen");
       game.Do("wait 1");
       game.Do("tap Continue");
       game.Do("until gone SpecialBuildingScreen");
       game.Do("until button Play");
     },
     LevelledTownState, true},
    // Its coins come on the frame after the catch.
    {"thief's fine", 8,
     [](ClaimsKilled& game) {
       game.Greet();
       ASSERT_TRUE(Feature<CatchTheThiefFeature>().CurrentThief());
     },
     [](ClaimsKilled&) { Feature<CatchTheThiefFeature>().OnThiefFine(); },
     [] {
       return fmt::format("{}; {} thieves caught", Wallet(),
                          Feature<CatchTheThiefFeature>().Data().GetAmountThievesCaught());
     }},
    // The hammer's tutorial gives the first hammers as its level starts, and notes in the preferences that it
    // gave them.
    {"hammer's tutorial", 5, [](ClaimsKilled& game) { game.WithTutorials(); },
     [](ClaimsKilled& game) { game.Do("level 5"); },
     [] {
       return fmt::format(
           "{} hammers; seeded {}",
           PlayerData::Current().GetBoosterInventory().GetBoosterQuantity(Boosters::BoosterTypes::HAMMER),
           DataPrefs::HasKey("BoostersTutorial_BoosterHammer"));
     }},
    // The bank pays at the season's end, after the last call; a kill there runs the end again at the next
    // start, as does one before the screens that follow it are through.
    {"season's bank", 30, SeasonOverAtTheBank, [](ClaimsKilled& game) { EndTheSeason(game, false); },
     SeasonEndState, false, [](ClaimsKilled& game) { EndTheSeason(game, false); }},
    // Bought at the last call, the pass pays its bank and the premium track at once.
    {"last call", 30, SeasonOverAtTheBank, [](ClaimsKilled& game) { EndTheSeason(game, true); },
     SeasonEndState, false, [](ClaimsKilled& game) { EndTheSeason(game, true); }},
};

TEST_P(ClaimsKilled, AtAnyStepOfTheDiskIsPaidAndRecordedOrNeither) {
  const Claim& claim = GetParam();
  const fs::path offered = DataFolder().string() + ".offered";
  BootAtLevel(claim.level, 1050);
  claim.offer(*this);
  // What the next start finds before the claim; a claim made at the start is made by that start.
  std::string before = claim.atStart ? claim.state() : "";
  Service<PersistenceDataSystem>().SaveToFiles();
  RestartEngine();
  CopyFolder(DataFolder(), offered);

  // Made once with a sound disk: what the claim pays and records.
  const auto make = [&](const std::shared_ptr<KilledGame>& disk) {
    if (claim.atStart) diskAtLaunch = disk;
    Launch();
    diskAtLaunch = nullptr;
    const Subscription following = disk ? disk->FollowTheDiskThread() : Subscription();
    Play("until booted");
    RunFrames(2);
    if (!claim.atStart) {
      if (before.empty()) before = claim.state();
      ASSERT_EQ(claim.state(), before);
      files::Use(disk);
    }
    claim.make(*this);
    RunSeconds(1);
  };
  make(nullptr);
  const std::string after = claim.state();
  ASSERT_NE(before, after);

  for (int step = 0;; ++step) {
    RestartEngine();
    CopyFolder(offered, DataFolder());
    const auto disk = std::make_shared<KilledGame>(step);
    make(disk);
    // Quitting writes what is left, unless the disk has stopped before.
    RestartEngine();
    const bool cut = disk->HasFailed();
    // A claim made at the start is made again by the next start when it was not recorded, which must then
    // find it as it was before.
    Boot();
    if (claim.finish) claim.finish(*this);
    const std::string found = claim.state();
    EXPECT_TRUE(found == before || found == after)
        << "killed at step " << step << ": " << found << "\nbefore: " << before << "\nafter: " << after;
    if (!cut) {
      EXPECT_EQ(found, after);
      break;
    }
  }
  fs::remove_all(offered);
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimsKilled, testing::ValuesIn(kClaims),
                         [](const testing::TestParamInfo<Claim>& info) {
                           std::string name = info.param.name;
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

}  // namespace

namespace {

// A disk that refuses one kind of step in the player's folder, as a full or failing one does.
class RefusingDisk : public FileSystem {
 public:
  enum class Refuses { Writes, Replacements, Syncs };
  explicit RefusingDisk(Refuses refuses) : _refuses(refuses) {}

  void Write(const Path& path, std::string_view bytes, FileAccess access) override {
    if (_refuses == Refuses::Writes)
      throw FileError("cannot write " + path.string() + ": No space left on device");
    FileSystem::Write(path, bytes, access);
  }
  void Rename(const Path& from, const Path& to) override {
    if (_refuses == Refuses::Replacements)
      throw FileError("cannot replace " + to.string() + ": Input/output error");
    FileSystem::Rename(from, to);
  }
  void Sync(const Path& path) override {
    if (_refuses == Refuses::Syncs) throw FileError("cannot sync " + path.string() + ": Input/output error");
    FileSystem::Sync(path);
  }

 private:
  Refuses _refuses;
};

class PurchaseOnARefusingDisk : public GameTest, public testing::WithParamInterface<RefusingDisk::Refuses> {
 public:
  void Do(std::string_view command) { Play(command); }
};

std::string PigState() {
  return fmt::format("{} coins, {} in the pig", PlayerData::Current().GetCoinsData().Coins(),
                     Feature<PiggyBankFeature>().Data().Coins());
}

// Over a disk that refuses to write, replace or sync the player's files, the pig's last video breaks nothing:
// the player is told that the purchase was not made, nothing is paid, and the server hears of nothing. So too
// while the saves are held together, as the town's level-up holds them through the season's screen, where
// the pass can be bought.
TEST_P(PurchaseOnARefusingDisk, IsToldAsNotMadeAndPaysNothing) {
  const auto buyTheLastVideo = [this] {
    files::Use(std::make_shared<RefusingDisk>(GetParam()));
    std::string failure;
    auto& purchases = Service<Purchases::PurchaseSystem>();
    const TransactionInfo origin(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                                 Tracking::TransactionSubPlacement::from_meta);
    purchases.Own(purchases.Buy(origin, Feature<PiggyBankFeature>().Product())
                      .Subscribe([] {}, [&](const std::string& error) { failure = error; }));
    Play("wait 5");
    return failure;
  };
  BootAtLevel(8, 1050);
  PiggyBankFeature& piggy = Feature<PiggyBankFeature>();
  piggy.Data().SetCoins(1500);
  piggy.UpdateState();
  BuyAllButTheLastVideo(*this, piggy.Product());
  Service<PersistenceDataSystem>().SaveToFiles();
  const std::string before = PigState();
  EXPECT_EQ(buyTheLastVideo(), Purchases::NotSavedException);
  EXPECT_EQ(PigState(), before);
  RestartEngine();
  Boot();
  // The server's copy would come back ahead of the disk's.
  Play("wait 5");
  EXPECT_EQ(PigState(), before);

  const SaveGroup levelUp = PersistenceDataSystem::SaveTogether();
  EXPECT_EQ(buyTheLastVideo(), Purchases::NotSavedException) << "saves held together";
  EXPECT_EQ(PigState(), before) << "saves held together";
}

INSTANTIATE_TEST_SUITE_P(Refusing, PurchaseOnARefusingDisk,
                         testing::Values(RefusingDisk::Refuses::Writes, RefusingDisk::Refuses::Replacements,
                                         RefusingDisk::Refuses::Syncs));

}  // namespace
