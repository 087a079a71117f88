#include "city/controller/city_controller.h"
#include "city/stash/building_stash.h"
#include "core/player/player_data.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "desktop/recorded_game_test.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/bonus_fruit/bonus_fruit_screens.h"
#include "features/idle_reward/idle_reward.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "level/backgrounds/background_texture_loader.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

using BonusFruitLevels::BonusFruitLevelsFeature;

// The sheets give a cooldown of six hours, a video refresh at most once an hour and 100 coins a won level;
// the list holds three bonus levels.
class BonusFruitLevels : public RecordedGameTest {
 protected:
  void SetUp() override {
    BootAtLevel(6, 1000);
    PassTownGreetings();
    BuildFruitStand();
  }

  static BonusFruitLevelsFeature& Feature() { return *BonusFruitLevelsFeature::Current(); }
  static int Coins() { return PlayerData::Current().GetCoinsData().Coins(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

  static Ref<CityBuilder::CityController> City() {
    for (const Ref<Node>& root : scenes::Roots()) {
      if (const auto found = root->GetInChildren<CityBuilder::CityController>()) return found;
    }
    return nullptr;
  }
  void BuildFruitStand() {
    ASSERT_TRUE(City());
    City()->BuildDebug(*Feature().FruitBuildingDefinition());
    Play("until button StartBonusLevel");
  }
  bool Shows(std::string_view button) {
    Play("wait 1.1");
    return State()["buttons"].ToText().find(fmt::format("\"name\":\"{}\"", button)) != std::string::npos;
  }
  // From the fruit stand's tooltip into the bonus level.
  void StartBonusLevel() {
    Play("tap StartBonusLevel");
    Play("until screen BonusLevelPopup");
    Play("wait 0.5");
    Play("tap Play");
    Play("until state Playing");
  }
  // After a move, so the level counts as lost.
  void QuitAndGoHome() {
    Play("shoot 0");
    Play("wait 1");
    Play("tap Settings");
    Play("wait 1");
    Play("tap Quit");
    Play("wait 1");
    Play("tap Quit");
    Play("until screen CityMainScreen");
    Play("wait 2");
  }
  void ReturnToTown() {
    Boot();
    Play("until screen CityMainScreen");
    Play("wait 2");
  }
};

TEST_F(BonusFruitLevels, TheWaitEndsOnlyAfterTheWholeCooldownAndDebugModeShortensIt) {
  ASSERT_TRUE(Shows("StartBonusLevel"));
  Feature().StartCooldown();
  const int64_t startedAt = Now();
  ReturnToTown();
  EXPECT_EQ(Feature().Cooldown(), 21600);
  EXPECT_FALSE(Shows("StartBonusLevel"));

  Play("clock " + std::to_string(21600 - (Now() - startedAt)));
  EXPECT_EQ(Feature().CurrentCooldown(), 0);
  EXPECT_FALSE(Feature().IsBonusLevelReady());
  EXPECT_FALSE(Shows("StartBonusLevel"));
  Play("clock 1");
  EXPECT_TRUE(Shows("StartBonusLevel"));

  Feature().IsDebugModeOn = true;
  EXPECT_EQ(Feature().Cooldown(), 60);
  EXPECT_EQ(Feature().RefreshCooldown(), 300);
  Feature().StartCooldown();
  Play("clock 61");
  EXPECT_TRUE(Feature().IsBonusLevelReady());
}

TEST_F(BonusFruitLevels, AVideoEndsTheWaitOnceAnHourAndACancelledOneChangesNothing) {
  Feature().StartCooldown();
  Boot({{"video", "cancel"}});
  Play("until button RefreshBonusLevel");
  Play("tap RefreshBonusLevel");
  Play("wait 3");
  EXPECT_GT(Feature().CurrentCooldown(), 0);
  EXPECT_FALSE(Shows("StartBonusLevel"));

  Boot({{"video", "watch"}});
  Play("until button RefreshBonusLevel");
  Play("tap RefreshBonusLevel");
  Play("until button StartBonusLevel");
  EXPECT_EQ(Feature().Data().LastUseDate(), 0);
  Feature().StartCooldown();
  // Within the hour the countdown shows without its video.
  EXPECT_FALSE(Shows("RefreshBonusLevel"));
}

TEST_F(BonusFruitLevels, ALostOrLeftLevelPaysNothingButMovesTheListOnAndTheLastWrapsToTheFirst) {
  Feature().Data().SetCurrentLevelIndex(2);
  ReturnToTown();
  const int coins = Coins();
  EXPECT_EQ(Feature().CurrentBonusLevelIndex(), 2);
  StartBonusLevel();
  EXPECT_TRUE(Feature().ReSkinEnabled());
  EXPECT_EQ(State()["level"].AsInt(), 6);
  QuitAndGoHome();
  EXPECT_EQ(Feature().Data().CurrentLevelIndex(), 0);
  EXPECT_EQ(Feature().CurrentBonusLevelIndex(), 0);
  EXPECT_FALSE(Feature().ReSkinEnabled());
  EXPECT_EQ(Coins(), coins);
  EXPECT_GT(Feature().CurrentCooldown(), 21000);
  EXPECT_EQ(State()["level"].AsInt(), 6);
}

// The coins wait for the town; a game closed on the won screen used to lose them.
TEST_F(BonusFruitLevels, AWonLevelPaysOnceAtTheNextTownEvenAfterARestartAndTheNextLevelIsANormalOne) {
  StartBonusLevel();
  Play("win greedy");
  Play("until screen ClearScoreBonusFruitLevelWonScreen");
  Play("wait 2");
  const int before = Coins();
  ReturnToTown();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_FALSE(Feature().Data().IsRewardPending());
  ReturnToTown();
  EXPECT_EQ(Coins(), before + 100);

  Play("tap Play");
  Play("until state Playing");
  EXPECT_FALSE(Feature().ReSkinEnabled());
  Play("win greedy");
  Play("until button Continue");
  const Json screens = State()["screens"];
  EXPECT_EQ(screens.ToText().find("BonusFruit"), std::string::npos) << screens.ToText();
  EXPECT_NE(screens.ToText().find("LevelWonScreen"), std::string::npos) << screens.ToText();
}

TEST_F(BonusFruitLevels, LeavingThePopupSwitchesTheFruitOffAndChangesNothing) {
  Play("tap StartBonusLevel");
  Play("until screen BonusLevelPopup");
  EXPECT_TRUE(Feature().ReSkinEnabled());
  Play("wait 0.5");
  Play("tap Close");
  Play("until gone BonusLevelPopup");
  EXPECT_FALSE(Feature().ReSkinEnabled());
  EXPECT_TRUE(Feature().IsBonusLevelReady());
  EXPECT_EQ(Feature().Data().CurrentLevelIndex(), 0);
}

// The fruit board's picture loads on a frame of its own: the well waits for it, and wears it with the
// board's colours.
TEST_F(BonusFruitLevels, TheWellWaitsForTheFruitBoardsPictureAndWearsIt) {
  StartBonusLevel();
  const Texture picture = GameData::Get().BgLoader().CurrentBoard();
  ASSERT_TRUE(picture);
  Ref<MeshRenderer> well;
  for (const Ref<Node>& root : scenes::Roots()) {
    if (const Ref<Node> found = root->FindDescendant("Well")) well = found->Get<MeshRenderer>();
  }
  ASSERT_TRUE(well);
  const ShaderValues& values = well->GetMaterial().Values();
  EXPECT_EQ(values.GetTexture("_MainTex"), picture);
  EXPECT_EQ(values.GetColor("_TintColor"), GameData::Get().CurrentBoardBgData()->BgColor());
}

// The fruit stand's tooltip and the bag at the town hall follow the town under the home screen: standing over
// a side button, neither covers it nor takes its tap, and each keeps its own button in reach beside it.
TEST_F(BonusFruitLevels, TheTownsTooltipsLeaveTheSideButtonsTheirTapsAndStayInReach) {
  Node& tooltips = UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  const Ref<CityBuilder::UI::UIOverlay> fruitTooltip =
      tooltips.GetInChildren<::BonusFruitLevels::FruitBuildingTooltipUI>();
  const Ref<CityBuilder::UI::UIOverlay> bag =
      Service<FeaturesSystem>().GetFeature<IdleRewardFeature>()->Widget();
  ASSERT_TRUE(fruitTooltip && bag);
  // A building to place brings the build button into the left column.
  Service<FeaturesSystem>().GetFeature<BuildingStash>()->AddPendingBuilding(BuildingStash::kRegularBuilding);
  Play("until button Stash");
  Play("wait 1");
  const Json home = State();
  std::vector<std::pair<std::string, Vec2>> sideButtons;
  for (const Json& shown : home["buttons"].Items()) {
    const std::string path = shown["path"].AsString();
    if (path.find("/Panels/Left/") == std::string::npos && path.find("/Panels/Right/") == std::string::npos) {
      continue;
    }
    const Json& rect = shown["rect"];
    sideButtons.emplace_back(shown["name"].AsString(), Vec2(rect[0].AsDouble() + rect[2].AsDouble() / 2,
                                                            rect[1].AsDouble() + rect[3].AsDouble() / 2));
  }
  ASSERT_FALSE(sideButtons.empty());
  const auto reachable = [](const Json& state, std::string_view name) {
    for (const Json& shown : state["buttons"].Items()) {
      if (shown["name"].AsString() == name) return shown["reachable"].AsBool();
    }
    return false;
  };
  Node& spot = scenes::ActiveRoot().AddChild("Spot");
  const Ref<Camera> camera = Camera::Main();
  for (const auto& [overlay, ownButton] :
       {std::pair(fruitTooltip, "StartBonusLevel"), std::pair(bag, "SkipIdleReward")}) {
    overlay->SetTarget(spot);
    for (const auto& [name, middle] : sideButtons) {
      spot.SetPosition(camera->ScreenToWorld(Vec3(middle * display::Size(), 30)) - overlay->offset);
      Play("wait 0.2");
      const Json state = State();
      EXPECT_TRUE(reachable(state, name)) << ownButton << " over " << name;
      EXPECT_TRUE(reachable(state, ownButton)) << ownButton << " over " << name;
    }
  }
}

// What an overlay shows, in screen pixels, without the glows behind it.
Rect ShownRect(const Node& overlay) {
  std::optional<Rect> shown;
  for (const Ref<Graphic>& graphic : overlay.GetAllInChildren<Graphic>()) {
    if (graphic->GetNode().Get<BehindParent>()) continue;
    const Rect rect = graphic->GetRect().ScreenRect();
    if (rect.IsEmpty()) continue;
    shown = shown ? Rect::FromCorners(glm::min(shown->Min(), rect.Min()), glm::max(shown->Max(), rect.Max()))
                  : rect;
  }
  return shown.value_or(Rect{});
}

// The fruit stand beside the town hall, or wherever the town lies under the home screen: its tooltip and the
// bag find a spot each, whether the bag is full or counts down with its video, so that neither hides the
// other's timer or takes the other's taps.
TEST_F(BonusFruitLevels, TheFruitStandsTooltipAndTheBagNeverShareASpot) {
  Node& tooltips = UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  const Ref<CityBuilder::UI::UIOverlay> fruitTooltip =
      tooltips.GetInChildren<::BonusFruitLevels::FruitBuildingTooltipUI>();
  const Ref<CityBuilder::UI::UIOverlay> bag =
      Service<FeaturesSystem>().GetFeature<IdleRewardFeature>()->Widget();
  ASSERT_TRUE(fruitTooltip && bag);
  Node& spot = scenes::ActiveRoot().AddChild("Spot");
  fruitTooltip->SetTarget(spot);
  bag->SetTarget(spot);
  const Ref<Camera> camera = Camera::Main();
  const auto reachable = [](const Json& state, std::string_view name) {
    for (const Json& shown : state["buttons"].Items()) {
      if (shown["name"].AsString() == name) return shown["reachable"].AsBool();
    }
    return false;
  };
  for (const std::string_view bagButton : {"SkipIdleReward", "CollectIdleReward"}) {
    if (bagButton == "CollectIdleReward") Play("clock 30000");
    for (const Vec2& where : {Vec2(0.5f, 0.55f), Vec2(0.2f, 0.6f), Vec2(0.85f, 0.5f), Vec2(0.5f, 0.2f),
                              Vec2(0.5f, 0.95f), Vec2(-0.3f, 0.5f)}) {
      spot.SetPosition(camera->ScreenToWorld(Vec3(where * display::Size(), 30)) - bag->offset);
      Play("wait 1.2");
      const Json state = State();
      const Rect fruit = ShownRect(fruitTooltip->GetNode());
      const Rect coins = ShownRect(bag->GetNode());
      ASSERT_FALSE(fruit.IsEmpty() || coins.IsEmpty());
      EXPECT_FALSE(fruit.Overlaps(coins)) << bagButton << " at " << where.x << ", " << where.y;
      EXPECT_TRUE(reachable(state, "StartBonusLevel")) << bagButton << " at " << where.x << ", " << where.y;
      EXPECT_TRUE(reachable(state, bagButton)) << bagButton << " at " << where.x << ", " << where.y;
    }
  }
}

}  // namespace
