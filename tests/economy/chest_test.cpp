/*
 * Plays chests from opening to claiming and checks what the callbacks receive, how often they run
 * and when the buttons come alive. Most steps go through the played interface, with waits for a
 * button or for a screen to be gone, because cards and closing are animated. The landing and the
 * reward receiver are driven directly instead, through the animation behaviour and the shared
 * streams.
 */
#include "economy/chests/chest_model.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/chests/chest_rewards_reciever.h"
#include "economy/coins/not_enough_coins_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace {

using enum ERewardType;
using ChestType = ChestSettings::ChestType;

class Chest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(30);
    PassTownGreetings();
  }

  int claims = 0;
};

TEST_F(Chest, ThrowsEveryCardAndTheVideoMultipliesOnlyTheCoinsOnce) {
  std::vector<int> multipliers;
  const auto screen = ChestUtils::OpenChest(
      ChestType::None,
      {{BoosterHammer, 2},
       {Coins, 150},
       {InfiniteLives, 1800},
       {PreLevelBoosterStar, 1},
       {BoosterMagicWand, 1}},
      [this] { ++claims; }, [&](int multiplier) { multipliers.push_back(multiplier); });
  Play("wait 1");
  Play("tap Open");
  Play("wait 1.85");
  Play("until button Multiply");
  Play("tap Multiply");
  Play("until text 300");
  Play("until button Claim");

  std::vector<int> amounts;
  for (const auto& card : screen->GetNode().GetAllInChildren<ChestRewardItemUI>())
    amounts.push_back(card->Amount);
  // The cards keep the order in which the rewards were given, and only the coins change, from 150
  // to 300.
  EXPECT_EQ(amounts, (std::vector{2, 300, 1800, 1, 1}));
  EXPECT_EQ(multipliers, std::vector{2});
  Play("tap Claim");
  Play("wait 1");
  Play("until gone ChestOpenScreen");
  EXPECT_EQ(claims, 1);
}

TEST_F(Chest, AnUpdateExactlyOnTheLandingPointEnablesTheButton) {
  const auto screen = ChestUtils::OpenChest(ChestType::Premium, {{Coins, 50}}, nullptr);
  const auto open = screen->GetNode().FindDescendant("Open")->Get<PushButton>();
  // The behaviour learns of this chest only through the animator it is handed, so that has to sit
  // on the listener's node.
  Animator& animator =
      screen->GetNode().GetInChildren<ChestAnimationEventListener>()->GetNode().GetOrAdd<Animator>();
  ChestAnimationBehaviour landing;
  // The updates are called by hand, since played frames could step over the exact point: 0.79 is
  // still too early and 0.8 is enough.
  landing.OnStateUpdate(animator, {"chestBox_Land", 1, 0.79f});
  EXPECT_FALSE(open->IsInteractable());
  landing.OnStateUpdate(animator, {"chestBox_Land", 1, 0.8f});
  EXPECT_TRUE(open->IsInteractable());
}

TEST_F(Chest, OneThatCostsAVideoIsRefusedOrOpened) {
  int refusals = 0;
  const auto offer = [&] {
    ChestUtils::OpenChest(ChestType::Balloon, {{Coins, 50}}, [this] {
      ++claims;
    })->SetupOpenByRV(RvType::BalloonChest, [&] { ++refusals; });
    Play("wait 1");
  };
  offer();
  Play("tap ChestOpenScreen/Close");
  Play("until gone ChestOpenScreen");
  offer();
  Play("tap OpenByVideo");
  Play("until button Claim");
  Play("tap Claim");
  Play("until gone ChestOpenScreen");
  // The first offer is closed and the second watched, so both counters end at 1. A refusal
  // reported again when the second chest closes would make it 2.
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(claims, 1);
}

TEST_F(Chest, AReceiverFliesWhatItAcceptsAndReportsOnce) {
  Ref<ChestRewardsReciever> receiver;
  // The screen only lends the receiver a place in the interface; its own content plays no part.
  UiPackage::UiSystem::ShowScreen<NotEnoughCoinsScreen>([&](NotEnoughCoinsScreen& screen) {
    receiver = look::Group(screen.GetNode(), "Target").Add<ChestRewardsReciever>(std::vector{BoosterHammer});
  });
  Play("wait 0.5");
  int arrivals = 0;
  // Notes the arrivals at each finish, so its length tells how often the end was reported and its
  // value how many rewards had landed by then.
  std::vector<int> arrivalsAtFinish;
  auto& streams = ChestRewardsReciever::Shared();
  const Subscription arriving = receiver->_onRewardArrived.Subscribe([&] { ++arrivals; });
  const Subscription finishing =
      streams.OnRewardAnimFinishes.Subscribe([&] { arrivalsAtFinish.push_back(arrivals); });
  const Vec3 from{1, 2, 0};
  // This receiver accepts hammers only, so the coins sent alone cause no arrival and no finish. Of
  // the three rewards sent next, two land and one finish follows.
  streams.OnRewardReceiver.OnNext({Coins, from});
  streams.OnRewardsReceiver.OnNext({{{BoosterHammer, from}, {Coins, from}, {BoosterHammer, from}}});
  Play("wait 2");
  EXPECT_EQ(arrivalsAtFinish, std::vector{2});
  EXPECT_EQ(receiver->GetNode().ChildCount(), 0);
}

}  // namespace
