#include "economy/main_screen/main_screen.h"
#include "engine/ui/label.h"
#include "features/daily_bonus/daily_bonus_button.h"
#include "features/quests/quests_screens.h"
#include "game_support/game_test.h"
#include "ui/screens/ui_system.h"

namespace {

// The bubbles over the home screen's tabs: the daily bonus's and the quests' share the place over the events
// tab, and the free chest's stands over the shop tab.
class HomeTooltips : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(7);
    Play("until screen CityMainScreen");
    PassTownGreetings();
  }

  static PlayPanel& Bar() { return UiPackage::UiSystem::GetStackedUiScreen<MainScreen>()->GetPlayPanel(); }
  static TooltipComponent& DailyBonus() {
    return *Bar().EventsTooltipAnchor()->Get<DailyBonusTooltipComponent>();
  }
  static QuestsTooltipComponent& Quests() {
    return *Bar().EventsTooltipAnchor()->Get<QuestsTooltipComponent>();
  }

  // The bubbles that can be seen now, by the names of their buttons. Whatever shows, the tabs take their
  // taps.
  std::vector<std::string> Bubbles() {
    std::vector<std::string> names;
    const Json state = State();
    for (const Json& button : state["buttons"].Items()) {
      const std::string name = button["name"].ToText();
      if (name == "Shop" || name == "Events")
        EXPECT_TRUE(button["reachable"].AsBool()) << name << " is covered";
      if (button["path"].ToText().find("Tooltip/") != std::string::npos) names.push_back(name);
    }
    return names;
  }
  bool Seen(const std::string& name) { return std::ranges::count(Bubbles(), name) > 0; }
};

// A bubble shown while the bar is away for a level or a building would count its time unseen, and would not
// come back; it waits for the bar, and comes back in full if the bar goes in the middle of it.
TEST_F(HomeTooltips, ABubbleCountsItsTimeOnlyWhileItsBarIsIn) {
  Play("until button DailyBonusTooltip");
  Bar().PlayButtonAnimation(false);
  Play("wait 0.1");
  EXPECT_FALSE(DailyBonus().IsShowing());
  Quests().ForceShowTooltip();
  Play("wait 8");
  EXPECT_FALSE(DailyBonus().IsShowing());
  EXPECT_FALSE(Quests().IsShowing());

  Bar().PlayButtonAnimation(true);
  Play("until button DailyBonusTooltip");
  Play("wait 4");
  EXPECT_TRUE(Seen("DailyBonusTooltip"));
  EXPECT_TRUE(DailyBonus().IsShowing());
}

// The quests' bubble waits for the one that holds the place over the events tab, and is then shown for its
// whole time; meanwhile the free chest's takes the shop's turn over the shop tab.
TEST_F(HomeTooltips, BubblesOverOneTabTakeTurnsAndLeaveTheTabsTheirTaps) {
  Play("until button DailyBonusTooltip");
  Quests().ForceShowTooltip();
  for (int step = 0; DailyBonus().IsShowing(); ++step) {
    ASSERT_LT(step, 40);
    const std::vector<std::string> bubbles = Bubbles();
    EXPECT_EQ(std::ranges::count(bubbles, "QuestsTooltip"), 0);
    EXPECT_FALSE(Quests().IsShowing());
    Play("wait 0.25");
  }
  Play("until button QuestsTooltip");
  // A pass of the home screen's tooltips comes, and it is the shop's turn.
  Bar().ExecuteCommandQueue();
  for (int step = 0; step < 14; ++step) {
    EXPECT_TRUE(Seen("QuestsTooltip")) << "at " << step * 0.25 << " s";
    Play("wait 0.25");
  }
  bool chestSeen = false;
  for (int step = 0; step < 40 && !chestSeen; ++step) {
    chestSeen = Seen("Tooltip");
    Play("wait 0.25");
  }
  EXPECT_TRUE(chestSeen);
  EXPECT_FALSE(Quests().IsShowing());
}

// Every goal that a quest may have fits the quests' bubble: the longer ones wrap, and the bubble grows.
TEST_F(HomeTooltips, EveryQuestGoalFitsTheQuestsBubble) {
  Quests().ForceShowTooltip();
  Play("until button QuestsTooltip");
  const Ref<Node> bubble = Bar().EventsTooltipAnchor()->FindDescendant("QuestsTooltip");
  ASSERT_TRUE(bubble);
  // Its first label is the goal's, above the bar's count.
  Label& goal = *bubble->GetAllInChildren<Label>().front();
  for (const char* term :
       {"ID_DUELS_GOAL_BEAT_LEVELS", "ID_DUELS_GOAL_COLLECT_BALLS", "ID_DUELS_GOAL_DESTROY_BLOCKERS",
        "ID_DUELS_GOAL_ACTIVATE_POWERUPS", "ID_QUESTS_NEWHOME_DESC"}) {
    goal.SetTerm(term, 3);
    Play("wait 0.1");
    EXPECT_TRUE(goal.Layout().fits) << goal.GetText();
  }
}

}  // namespace
