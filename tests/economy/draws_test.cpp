/*
 * Checks how chests turn a budget into rewards and how the offer at the end of a level picks
 * boosters for the goals still missing. The first test builds its own records to get exact sums,
 * while the others boot the game and use the shipped settings. GetRandomRewards takes a chest
 * number and a level, and the tests vary both to cover many draws.
 */
#include "core/config/remote_settings_system.h"
#include "economy/chests/chest_settings.h"
#include "economy/end_game_offer/egp_settings.h"
#include "game_support/game_test.h"

namespace {

using Draws = GameTest;

rcm::RCM_RewardWeight Entry(std::string type, int count, int cost, int minLevel) {
  rcm::RCM_RewardWeight entry;
  entry.type = std::move(type);
  entry.count = count;
  entry.costPerUnit = cost;
  entry.minLevel = minLevel;
  entry.weight = 1;
  return entry;
}

TEST_F(Draws, AChestSpendsItsBudgetAndRoundsTheRestIntoCoins) {
  struct Case {
    int budget, multiple, hammers, coins;
  };
  // A hammer costs 40 of the budget. The coins need level 99 and the draw is made for level 1, so
  // any coins must come from the rest.
  const auto hammer = Entry("Hammer", 1, 40, 0);
  const auto lockedCoins = Entry("Coins", 50, 10, 99);
  // The rest goes to the nearest multiple: 106 buys two hammers and leaves 26, which becomes 30,
  // while 105 leaves 25, halfway, which becomes 20. A rest of 30 gives 50 by fifties but nothing
  // by hundreds. A multiple of 0 leaves the rest as it is, so 47 gives one hammer and 7 coins.
  for (const Case& test : {Case{30, 25, 0, 25},
                           {30, 50, 0, 50},
                           {30, 100, 0, 0},
                           {80, 10, 2, 0},
                           {105, 10, 2, 20},
                           {106, 10, 2, 30},
                           {47, 0, 1, 7}}) {
    rcm::RCM_RewardAmountPerChest budget;
    // Equal bounds take the chance out of the budget.
    budget.minReward = budget.maxReward = test.budget;
    rcm::RCM_ChestReward record;
    record.coinsMultipleValue = test.multiple;
    // The record holds pointers to these local values, so they have to live as long as it is used.
    record.rewardAmountPerChest = {&budget};
    record.chestRewards = {&hammer, &lockedCoins};

    std::map<ERewardType, int> expected{{ERewardType::BoosterHammer, test.hammers},
                                        {ERewardType::Coins, test.coins}};
    // A reward that is not given is missing from the draw instead of having amount 0, so zeros
    // must go before the maps are compared.
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    std::map<ERewardType, int> drawn;
    // Assigns instead of adding, so two hammers have to come as one reward of 2; two rewards of 1
    // would leave 1 and fail.
    for (const RewardDefinition& reward : ChestSettings(record).GetRandomRewards(7, 1))
      drawn[reward.Type] = reward.Amount;
    EXPECT_EQ(drawn, expected) << test.budget << " by " << test.multiple;
  }
}

TEST_F(Draws, NoShippedChestIsEverEmpty) {
  Boot();
  for (const char* name : {"Small", "Premium"}) {
    const ChestSettings chest(Service<RemoteSettingsSystem>(), name);
    // Covers levels 1 to 100, three chest numbers for each, as 1 + 299 / 3 is 100.
    for (int number = 0; number < 300; ++number)
      ASSERT_FALSE(chest.GetRandomRewards(number, 1 + number / 3).empty()) << name;
  }
}

TEST_F(Draws, TheOffersBoostersSuitTheMissingGoals) {
  Boot();
  const auto reach = std::make_shared<GoalDefinition>(GoalType::Reach, PieceDefinition::Ball({}), 2);
  const auto collect = std::make_shared<GoalDefinition>(GoalType::Collect, PieceDefinition(-1), 2);
  EXPECT_EQ(EgpSettings::GetIngameBoosterForCurrentGoals(1, {reach, collect})->Type,
            ERewardType::BoosterMagicWand);
  // The list shares this goal by pointer, so amount 0 marks it as reached there too and only the
  // collecting goal still counts, here and in the chances below.
  reach->SetAmount(0);
  EXPECT_EQ(EgpSettings::GetIngameBoosterForCurrentGoals(1, {reach, collect})->Type,
            ERewardType::BoosterHammer);

  const EgpSettings& settings = EgpSettings::Get();
  EXPECT_EQ(settings.GetGoalChancesFromMissingGoals({reach, collect}).GoalTypes(),
            std::vector{ChanceType::Collect});
  const auto boosters = settings.GetPrelevelBoostersForCurrentGoals(9, {collect});
  int total = 0;
  for (const RewardDefinition& booster : boosters) total += booster.Amount;
  // The nine boosters asked for are all handed out, gathered into at most three rewards.
  EXPECT_EQ(total, 9);
  EXPECT_LE(boosters.size(), 3u);
}

}  // namespace
