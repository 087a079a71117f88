#include "ui/hud/hud.h"

#include "core/player/player_data.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "features/season_pass/season_pass_system.h"
#include "game_support/game_test.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/labeling/level_labeling.h"
#include "level/level_messages.h"
#include "level/rules/lives/lives_system.h"
#include "level/rules/score/game_score_system.h"
#include "look/theme.h"
#include "ui/hud/moves_ui.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/level_end/clear_score_end_level_sequence.h"
#include "ui/screens/ui_system.h"

using UiPackage::UiSystem;

namespace {

class HudTest : public GameTest {
 protected:
  void Enter(int level) {
    Boot();
    Play(fmt::format("level {}", level));
    RunSeconds(1);
  }

  static Hud& GetHud() { return *UiSystem::GetStackedUiScreen<Hud>(); }
  static bool Shows(std::string_view node) {
    return bool(UiSystem::GetTopScreen()->GetNode().FindDescendant(node, Search::Active));
  }

  static int FullStars() {
    const auto stars = scenes::FindAll<ClearScoreLevelWonScreenStar>();
    return std::ranges::count_if(stars, [](const auto& star) { return star->IsFill(); });
  }

  void WinWithStarsAt(std::vector<int> thresholds) {
    Service<GameScoreSystem>().SetStarThresholds(std::move(thresholds));
    ASSERT_TRUE(Play("autoplay greedy")["won"].AsBool());
    Play("until screen ClearScoreLevelWonScreen");
    RunSeconds(15);
  }
};

TEST_F(HudTest, ARoomTransitionBringsTheInfinitySignBackOnlyForUnlimitedMoves) {
  using GlobalGameMessages::GameplayMessages::MultiLevelRoomTransitionMessage;
  Enter(2);
  for (const int moves : {999, 1000}) {
    GetHud().GetMovesUi().SetMoves(moves, false);
    broker::Publish(MultiLevelRoomTransitionMessage{true});
    EXPECT_FALSE(Shows("Infinity"));
    broker::Publish(MultiLevelRoomTransitionMessage{false});
    EXPECT_EQ(Shows("Infinity"), moves == 1000);
  }
}

TEST_F(HudTest, TheFirstLevelCannotBeLeft) {
  Enter(1);
  Play("key escape");
  Play("tap Settings");
  RunSeconds(0.5);
  EXPECT_TRUE(Shows("Sounds"));
  EXPECT_FALSE(Shows("Quit"));
}

TEST_F(HudTest, NothingIsShotBehindTheSettingsOrTheQuitPopup) {
  Enter(2);
  const int moves = State()["moves"].AsInt();
  const auto tryToShoot = [this] {
    RunSeconds(1);
    Play("key space");
    RunSeconds(1);
    return State()["moves"].AsInt();
  };
  // Opened again before the first closing has resumed play.
  for (int tap = 0; tap < 3; ++tap) Play("tap Settings");
  EXPECT_EQ(tryToShoot(), moves);
  Play("tap Close");
  EXPECT_EQ(tryToShoot(), moves - 1);

  Play("key escape");
  EXPECT_EQ(tryToShoot(), moves - 1);
  Play("tap Close");
  EXPECT_EQ(tryToShoot(), moves - 2);
}

// A finger that came down on the goals card, and is still down once the card has gone, is not the board's.
TEST_F(HudTest, AFingerHeldFromTheGoalsCardDropsNoBall) {
  Enter(6);
  const int moves = State()["moves"].AsInt();
  Play("key escape");
  Play("tap RetryQuitLevelPopup/Window/Footer/Retry");
  Play("until screen GoalsPresentationScreen");
  const Vec2 board = Vec2(0.5f) * display::Size();
  input::feed::Press(0, board);
  Play("until state Playing");
  input::feed::Move(0, board + Vec2(20, 0));
  RunSeconds(1);
  input::feed::Release(0, board + Vec2(20, 0));
  RunSeconds(1);
  EXPECT_EQ(State()["moves"].AsInt(), moves);
}

// A tap on the goals card takes it away at once, and the level still starts as it would have.
TEST_F(HudTest, ATapOnTheGoalsCardClosesItAtOnce) {
  Enter(6);
  Play("key escape");
  Play("tap RetryQuitLevelPopup/Window/Footer/Retry");
  Play("until screen GoalsPresentationScreen");
  Play("tap Continue");
  Play("wait 0.05");
  EXPECT_EQ(State()["screens"].ToText().find("GoalsPresentationScreen"), std::string::npos);
  Play("until state Playing");
}

// A hard level shows on the plate of its number, and on a ribbon under the title of the popup before it.
TEST_F(HudTest, AHardLevelShowsOnItsPlateAndOnThePopupBeforeIt) {
  for (const auto& [level, plate, ribbon] :
       {std::tuple(14, look::Night, false), {15, look::HardLevel, true}}) {
    SCOPED_TRACE(level);
    Enter(level);
    const auto labeled = GetHud().GetNode().GetAllInChildren<DifficultyLevelLabeling::LevelLabeling>();
    ASSERT_EQ(labeled.size(), 1u);
    EXPECT_EQ(labeled.front()->GetNode().Get<Image>()->GetColor(), plate);
    Play("key escape");
    Play("tap RetryQuitLevelPopup/Window/Footer/Retry");
    Play("until screen PreLevelBoostersPopup");
    EXPECT_EQ(Shows("HardLevel"), ribbon);
  }
}

TEST_F(HudTest, ALostLevelIsHeard) {
  Boot();
  Play("level 2 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/one_merge.json").string());
  Play("shoot 2.5");
  Play("shoot 0");
  Play("until screen EGPScreenRV");
  EXPECT_FALSE(Logged("Sound jingle_level_failed"));
  Play("wait 0.5");
  Play("tap Close");
  Play("until screen LoseLevelScreen");
  EXPECT_TRUE(Logged("Sound jingle_level_failed"));
}

// The paused panel's rows come down the right side, below the score, whatever the language.
TEST_F(HudTest, ThePausePanelCoversNoCounter) {
  for (const char* language : {"en", "zh-Hans"}) {
    options.language = language;
    Enter(6);
    Play("tap Settings");
    RunSeconds(1);
    const Rect score = UiRect::Of(*GetHud().GetNode().FindDescendant("Score")).ScreenRect();
    for (const char* row : {"VibrationRow", "SoundsRow", "MoreSettingsRow", "QuitRow"}) {
      const Node& node = *GetHud().GetNode().FindDescendant(row);
      for (const Ref<Label>& label : node.GetAllInChildren<Label>())
        EXPECT_FALSE(label->GetRect().ScreenRect().Overlaps(score)) << row << " in " << language;
    }
  }
}

TEST_F(HudTest, WithoutLivesARetryIsOnlyPossibleBeforeTheFirstMove) {
  Enter(2);
  for (const bool moved : {false, true}) {
    while (Service<LivesSystem>().HasLives()) Service<LivesSystem>().SpendLive();
    if (moved) Play("shoot 0");
    Play("key escape");
    RunSeconds(0.6);
    Play("tap Retry");
    RunSeconds(1);
    EXPECT_EQ(UiSystem::IsTopScreen<RetryQuitLevelPopup>(), moved);
    Play("until state Playing");
  }
}

TEST_F(HudTest, TheWonScreenSpendsTheMovesAndAVideoAddsAStar) {
  Enter(2);
  WinWithStarsAt({10, 100000, 200000});
  EXPECT_EQ(State()["moves"].AsInt(), 0);
  EXPECT_EQ(FullStars(), 1);
  Play("tap GetStar");
  RunSeconds(10);
  EXPECT_EQ(FullStars(), 2);
  EXPECT_EQ(Service<GameScoreSystem>().GetFinalStars(), 2);
  Play("tap Continue");
  Play("until gone ClearScoreLevelWonScreen");
}

// The season pass offers its video of double stars on the won screen in place of the one for a star more,
// which goes on from the screen; without it the screen offers the star.
TEST_F(HudTest, TheSeasonsVideoOfDoubleStarsTakesTheStarsPlaceOnTheWonScreen) {
  for (const bool doubled : {false, true}) {
    Enter(2);
    if (doubled) Service<SeasonPassSystem>().ForceDoubleStarsRV();
    WinWithStarsAt({10, 100000, 200000});
    EXPECT_EQ(Shows("DoubleStars"), doubled);
    EXPECT_EQ(Shows("GetStar"), !doubled);
    if (!doubled) continue;
    Play("until text +1");
    // Its video doubles the stars and goes on from the screen.
    Play("tap DoubleStars");
    Play("until gone ClearScoreLevelWonScreen");
  }
}

// With the piggy bank's row the card is at its tallest, and a win under three stars offers the video alone:
// every button and text of the won screen still lies on the screen, tall or wide, in either language.
TEST_F(HudTest, TheWonScreenKeepsToTheScreen) {
  const std::string oneMerge =
      (platform::ShippedAssetFolder() / "../tests/scenarios/levels/one_merge.json").string();
  const std::filesystem::path folder = DataFolder();
  for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(1280, 720)}) {
    for (const char* language : {"en", "zh-Hans"}) {
      // A new player each time, whom the piggy bank greets.
      options.dataFolder = folder / fmt::format("{}x{}-{}", size.x, size.y, language);
      options.windowSize = size;
      options.language = language;
      Boot();
      Play("level 6 " + oneMerge);
      Boot();
      Play("until screen PiggyBankPresentationScreen");
      Play("tap StartSaving");
      Play("until gone PiggyBankPresentationScreen");
      Play("level 7 " + oneMerge);
      Play("shoot -2.5");
      Play("until screen ClearScorePiggyBankLevelWonScreen");
      Play("until button GetStar");
      RunSeconds(3);
      const Json state = State();
      const auto onScreen = [](const Json& rect) {
        const double x = rect[0].AsDouble(), y = rect[1].AsDouble();
        return x >= 0 && y >= 0 && x + rect[2].AsDouble() <= 1.001 && y + rect[3].AsDouble() <= 1.001;
      };
      for (const Json& button : state["buttons"].Items())
        EXPECT_TRUE(onScreen(button["rect"]))
            << button["path"].ToText() << " at " << size.x << "x" << size.y << " in " << language;
      for (const Json& text : state["texts"].Items())
        EXPECT_TRUE(onScreen(text["rect"]))
            << text["text"].ToText() << " at " << size.x << "x" << size.y << " in " << language;
      Play("tap Continue");
      Play("until gone ClearScorePiggyBankLevelWonScreen");
    }
  }
}

// A won level pays by its label, once, and the won screen says how much; a lost one pays nothing.
TEST_F(HudTest, AWonLevelPaysAndTheWonScreenSaysHowMuch) {
  for (const auto& [level, pay] : {std::pair(2, 50), std::pair(15, 80)}) {
    Enter(level);
    const int coins = State()["coins"].AsInt();
    EXPECT_EQ(Play("win greedy")["refills"].AsInt(), 0);
    Play("until screen ClearScoreLevelWonScreen");
    RunSeconds(3);
    EXPECT_EQ(State()["coins"].AsInt(), coins + pay) << "level " << level;
    Play(fmt::format("until text +{}", pay));
  }
  Enter(3);
  const int coins = State()["coins"].AsInt();
  Play("shoot 0");
  Play("key escape");
  Play("tap RetryQuitLevelPopup/Window/Footer/Quit");
  Play("until state None");
  EXPECT_EQ(State()["coins"].AsInt(), coins);
}

// A win with most of the moves left earns more than the first star, in the first level as in the second.
TEST_F(HudTest, StarsFollowTheMovesLeft) {
  for (const int level : {1, 2}) {
    Enter(level);
    const Json answer = Play("autoplay greedy");
    ASSERT_TRUE(answer["won"].AsBool());
    Play("until screen ClearScoreLevelWonScreen");
    RunSeconds(10);
    if (answer["movesLeft"].AsInt() >= 15)
      EXPECT_GE(Service<GameScoreSystem>().GetFinalStars(), 2)
          << level << ": " << answer["movesLeft"].AsInt() << " moves left, " << State()["score"].AsInt();
  }
}

TEST_F(HudTest, AStarWithoutAThresholdIsNotFilledUnlessEarned) {
  Enter(2);
  WinWithStarsAt({10});
  EXPECT_EQ(FullStars(), Service<GameScoreSystem>().GetFinalStars());
}

// A score equal to a star's threshold does not earn that star, and the panel does not show it full; the
// video's star then fills it. The same seed on a new player's folder plays the same game.
TEST_F(HudTest, TheWonPanelShowsTheStarsEarnedWhenTheScoreMeetsAThreshold) {
  const std::filesystem::path folder = DataFolder();
  const auto win = [&](std::string_view player, std::vector<int> thresholds) {
    options.dataFolder = folder / player;
    Enter(6);
    WinWithStarsAt(std::move(thresholds));
    return Service<GameScoreSystem>().CurrentScore().Value();
  };
  const int score = win("first", {10, 20, 1000000});
  ASSERT_EQ(win("second", {score / 3, score / 2, score}), score);
  EXPECT_EQ(Service<GameScoreSystem>().GetFinalStars(), 2);
  EXPECT_EQ(FullStars(), 2);
  Play("tap GetStar");
  RunSeconds(10);
  EXPECT_EQ(FullStars(), 3);
}

TEST(StarFilling, ChunksEndAtEachStarAndStopAfterTheThird) {
  StarFilling filling({250, 400, 450});
  std::vector<std::pair<int, float>> fills;
  while (const auto fill = filling.Add(filling.Chunk(100)))
    fills.emplace_back(fill->starIndex, fill->fraction);
  const std::vector<std::pair<int, float>> expected{{0, 0.4f},        {0, 0.8f}, {0, 1},
                                                    {1, 100 / 150.f}, {1, 1},    {2, 1}};
  EXPECT_EQ(fills, expected);
}

TEST(StarFilling, NothingIsThrownAtAStarThatNeedsNoPoints) {
  StarFilling filling({0, 100, 100});
  EXPECT_EQ(filling.Add(100)->starIndex, 1);
  EXPECT_FALSE(filling.Add(100));
}

}  // namespace
