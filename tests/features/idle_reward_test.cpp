/*
 * Plays the idle reward through its whole cycle: collecting the bag, waiting out the cooldown,
 * skipping it with a video and being reminded when it is full. Scripted commands tap buttons and
 * move the game clock, while the assertions read the feature's saved dates, the player's coins,
 * the recorded events and the buttons in the state report. The fixture boots with recording on and
 * waits for a full bag, so each test begins with 1000 coins and a bag ready to collect.
 */
#include "features/idle_reward/idle_reward.h"
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "features/idle_reward/idle_reward_data.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "live/features_system.h"

namespace {

// The sheets give 50 coins, a cooldown of two hours and a video skip at most once an hour.
class IdleReward : public RecordedGameTest {
 protected:
  void SetUp() override {
    options.settings["record"] = "on";
    BootAtLevel(6, 1000);
    Play("until button CollectIdleReward");
    Play("wait 1");
  }

  static IdleRewardFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<IdleRewardFeature>(); }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }
  // Waits a moment so that the report describes the screen after the last action, then looks for a
  // button with exactly this name.
  bool Shows(std::string_view button) {
    Play("wait 0.1");
    const Json state = State();
    for (const Json& shown : state["buttons"].Items()) {
      if (shown["name"].ToText() == button) return true;
    }
    return false;
  }
};

// Each further tap while the coins fly used to pay again.
TEST_F(IdleReward, TheBagPaysOnceAndFillsAgainOnlyAfterItsWholeCooldown) {
  Play("tap CollectIdleReward");
  const int64_t collectedAt = Now();
  EXPECT_EQ(Coins(), 1050);
  // Calls the handler directly, so the second payment must be refused there even if the button
  // could no longer be tapped.
  Feature().Widget()->OnCoinsClicked();
  Play("wait 3");
  EXPECT_EQ(Coins(), 1050);
  EXPECT_TRUE(Feature().IsFTUXDone());
  EXPECT_EQ(Feature().Data().LastUseDate(), collectedAt);
  EXPECT_FALSE(Shows("CollectIdleReward"));

  // Moves the clock only by what is left of the 7200 seconds, since the waits above have used up
  // some of them. The further 2.2 seconds carry it past the end, so the cooldown turns negative.
  Play("clock " + std::to_string(7200 - (Now() - collectedAt)));
  Play("wait 2.2");
  EXPECT_LT(Feature().CurrentCooldown(), 0);
  EXPECT_TRUE(Shows("CollectIdleReward"));
  EXPECT_EQ(Events("IdleRewardCollect").size(), 1u);
}

// The countdown's first tick used to say it again.
TEST_F(IdleReward, AFullBagSaysSoOnceAtATownLoad) {
  Play("tap CollectIdleReward");
  Play("wait 3");
  // Drops the events of the first boot, so that only those from the next load are counted.
  ForgetEvents();
  // Comes back one second after the two hours are over, so the bag is already full when the town
  // loads.
  GameTest::Boot(7201);
  Play("until button CollectIdleReward");
  Play("wait 3");
  EXPECT_EQ(Events("IdleRewardReady").size(), 1u);
}

// Where the town hall stands under the home screen's bars or by the screen's edge, the bag and its video
// button slide along to where they can be seen and tapped.
TEST_F(IdleReward, TheBagKeepsClearOfTheBarsAndTheEdges) {
  const Ref<Camera> camera = Camera::Main();
  Node& spot = scenes::ActiveRoot().AddChild("Spot");
  Feature().Widget()->SetTarget(spot);
  // The full bag comes first because collecting it at the end of that pass is what brings up the
  // video button for the second.
  for (const bool full : {true, false}) {
    for (const Vec2& place : {Vec2(0.5f, 0.97f), Vec2(0.99f, 0.6f), Vec2(0.02f, 0.5f), Vec2(0.5f, 0.03f)}) {
      // The bag stands above its town hall: put the point it follows there.
      const Vec3 under = camera->ScreenToWorld(Vec3(place * display::Size(), 30));
      // The widget follows its target plus this offset, so taking it off here puts the followed
      // point itself at the wanted place.
      spot.SetPosition(under - Feature().Widget()->offset);
      Play("wait 0.2");
      const std::string button = full ? "CollectIdleReward" : "SkipIdleReward";
      bool found = false;
      const Json state = State();
      for (const Json& shown : state["buttons"].Items()) {
        if (shown["name"].AsString() != button) continue;
        found = true;
        const Json& rect = shown["rect"];
        // The rectangle is left, bottom, width and height in fractions of the screen, so the top
        // is the second plus the fourth.
        const double top = rect[1].AsDouble() + rect[3].AsDouble();
        EXPECT_TRUE(shown["reachable"].AsBool()) << button << " at " << place.x << ", " << place.y;
        EXPECT_GE(rect[0].AsDouble(), 0) << button << " at " << place.x << ", " << place.y;
        EXPECT_LE(rect[0].AsDouble() + rect[2].AsDouble(), 1)
            << button << " at " << place.x << ", " << place.y;
        EXPECT_GE(rect[1].AsDouble(), 0.14) << button << " at " << place.x << ", " << place.y;
        EXPECT_LE(top, 0.76) << button << " at " << place.x << ", " << place.y;
      }
      // Without this check a button that is missing from the report would pass, as none of the
      // expectations in the loop would run.
      EXPECT_TRUE(found) << button;
    }
    if (full) {
      Play("tap CollectIdleReward");
      Play("wait 3");
    }
  }
}

TEST_F(IdleReward, AVideoSkipsTheWaitOnceAnHourAndACancelledOneChangesNothing) {
  Play("tap CollectIdleReward");
  Play("wait 3");
  Boot({{"video", "cancel"}});
  Play("until button SkipIdleReward");
  Play("tap SkipIdleReward");
  Play("wait 3");
  EXPECT_FALSE(Shows("CollectIdleReward"));
  EXPECT_TRUE(Shows("SkipIdleReward"));

  Boot({{"video", "watch"}});
  Play("until button SkipIdleReward");
  Play("tap SkipIdleReward");
  Play("until button CollectIdleReward");
  // The video sets this date and clears the last use to 0, which makes the bag full at once. The
  // hour until the next skip is measured from here.
  const int64_t skippedAt = Feature().Data().LastRefreshTimerDate();
  EXPECT_EQ(Feature().Data().LastUseDate(), 0);
  Play("tap CollectIdleReward");
  Play("wait 3");
  // Two collections of 50 on top of the 1000 coins at the start.
  EXPECT_EQ(Coins(), 1100);
  // Within the hour, only the countdown shows.
  EXPECT_FALSE(Shows("SkipIdleReward"));
  // Goes to one second past the hour since the skip. The bag itself is still filling, as its two
  // hours began only at the collection.
  Play("clock " + std::to_string(3601 - (Now() - skippedAt)));
  Play("wait 2.2");
  EXPECT_TRUE(Shows("SkipIdleReward"));
}

TEST_F(IdleReward, LeavingWhileTheBagFillsAsksForANotificationWhenItIsFull) {
  // Leaving with a full bag must ask for nothing, as there is no moment left to wait for.
  GetEngine().SetFocus(false);
  GetEngine().Step(1);
  GetEngine().SetFocus(true);
  EXPECT_TRUE(Events("IdleRewards").empty());

  Play("tap CollectIdleReward");
  Play("wait 3");
  // Of the 7200 seconds 600 remain, less the few that the waits have taken, hence the tolerance of
  // 10 below.
  Play("clock 6600");
  GetEngine().SetFocus(false);
  GetEngine().Step(1);
  GetEngine().SetFocus(true);
  const std::vector<Json> scheduled = Events("IdleRewards");
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_NEAR(scheduled[0]["delay"].AsInt(), 600, 10);
}

}  // namespace
