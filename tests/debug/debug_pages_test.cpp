#include <algorithm>

#include "core/utils/game_time.h"
#include "debug/debug_panel.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "game_support/game_test.h"
#include "online/time/trusted_time.h"

namespace {

class DebugPages : public GameTest {
 protected:
  void SetUp() override {
    options.settings["channel"] = "test";
    Boot();
    Play("wait 1");
  }

  static void Press(const std::string& category, const std::string& label) {
    std::vector<DebugOption> found = DebugPanel::Instance().OptionsOf(category);
    const auto option = std::ranges::find(found, label, &DebugOption::label);
    ASSERT_NE(option, found.end()) << category << " has no " << label;
    option->press();
  }

  // Those of the game, and those of the panel itself.
  template <class T>
  static std::pair<int, int> CountEnabled(bool (*isOn)(const T&)) {
    std::pair<int, int> on;
    for (const Ref<T>& component : scenes::FindAll<T>(Search::All))
      (IsDebugPanelNode(component->GetNode()) ? on.second : on.first) += isOn(*component);
    return on;
  }
};

TEST_F(DebugPages, TheConfigurationInUseIsPrintedFieldByFieldWithProductsByTheirIds) {
  Press("远程配置", "PrintCurrentRCM");
  EXPECT_TRUE(Logged("<color=yellow>RescueStickMenFeature</color>"));
  EXPECT_TRUE(Logged("<color=yellow>secondsBetweenFS:</color>300,"));
  EXPECT_TRUE(Logged("<color=yellow>rvPlacements:</color>0,1,2,3,"));
  EXPECT_TRUE(Logged("<color=yellow>alternativeToOfferProducts:</color>small_bundle,big_bundle,"));
  EXPECT_TRUE(Logged("<color=yellow>noAdsProduct:</color>no_ads,"));
  EXPECT_TRUE(Logged("<color=green>Level Progression Path: </color>"));
}

// The panel's own camera and canvas stay as they are, so that the tester can switch the game's back.
TEST_F(DebugPages, TheQualitySwitchesTurnEveryCameraAndCanvasOfTheGameButNotThePanels) {
  const auto cameraOn = +[](const Camera& camera) { return camera.IsEnabled(); };
  const auto scaled = +[](const Canvas& canvas) { return canvas.ScalesWithScreen(); };
  const std::pair<int, int> cameras = CountEnabled<Camera>(cameraOn);
  const std::pair<int, int> canvases = CountEnabled<Canvas>(scaled);
  ASSERT_GT(cameras.first, 0);
  ASSERT_GT(cameras.second, 0);

  Press("QUALITY", "ToggleCameras");
  Press("QUALITY", "ToggleCanvasScaler");
  EXPECT_EQ(CountEnabled<Camera>(cameraOn), std::pair(0, cameras.second));
  EXPECT_EQ(CountEnabled<Canvas>(scaled), std::pair(0, canvases.second));
  Press("QUALITY", "ToggleCameras");
  Press("QUALITY", "ToggleCanvasScaler");
  EXPECT_EQ(CountEnabled<Camera>(cameraOn), cameras) << "a camera that was off before stays off";
  EXPECT_EQ(CountEnabled<Canvas>(scaled), canvases);
}

// Each switch reads back what it set, from the renderer's own quality.
TEST_F(DebugPages, TheAntiAliasingAndShadowSwitchesSetTheRenderersQuality) {
  // The town's page comes with the town, which the first level won leads to.
  for (const char* step : {"until ready", "autoplay greedy", "until screen ClearScoreLevelWonScreen",
                           "wait 6", "tap Continue", "until state None", "wait 2"})
    ASSERT_TRUE(Play(step)["ok"].AsBool()) << step;
  const auto find = [](const std::string& category, const std::string& label) {
    std::vector<DebugOption> found = DebugPanel::Instance().OptionsOf(category);
    const auto option = std::ranges::find(found, label, &DebugOption::label);
    return option == found.end() ? DebugOption() : *option;
  };
  const DebugOption msaa = find("City城市", "MSAA");
  const DebugOption shadows = find("QUALITY", "Shadows");
  ASSERT_TRUE(msaa.write && shadows.write);
  EXPECT_EQ(msaa.read(), "False");
  EXPECT_EQ(shadows.read(), "True");
  msaa.write("True");
  shadows.write("False");
  EXPECT_EQ(render::GetQuality().antiAliasing, 4);
  EXPECT_EQ(render::GetQuality().shadows, render::ShadowQuality::Disable);
  EXPECT_EQ(msaa.read(), "True");
  EXPECT_EQ(shadows.read(), "False");
  msaa.write("False");
  shadows.write("True");
  EXPECT_EQ(render::GetQuality().antiAliasing, 0);
  EXPECT_EQ(render::GetQuality().shadows, render::ShadowQuality::HardOnly);
}

// The four time entries move the trusted clock only; the game's clock, which the features read, goes on.
TEST_F(DebugPages, TheTimeEntriesMoveTheTrustedClockAlone) {
  using Halvex::Nakama::Time::GameTime;
  using Halvex::Utils::TrustedTime;
  const int64_t gameTime = GameTime::CurrentGameTimeTimestamp();
  const int64_t start = TrustedTime::Timestamp();
  int64_t expected = start;
  for (const auto& [entry, shift] : {std::pair{"AddDay加一天", 86400},
                                     {"AddHour加一小时", 3600},
                                     {"MinusHour减一小时", -3600},
                                     {"AddDay加一天", 86400}}) {
    Press("Trusted Time可信时间", entry);
    expected += shift;
    EXPECT_NEAR(double(TrustedTime::Timestamp()), double(expected), 1) << entry;
  }
  EXPECT_NEAR(double(GameTime::CurrentGameTimeTimestamp()), double(gameTime), 1);
  Press("Trusted Time可信时间", "ResetTime重置时间");
  EXPECT_NEAR(double(TrustedTime::Timestamp()), double(start), 1);
}

// Off the test channel the features' pages are there all the same, but nothing opens the panel, and the
// general pages and the level's cheat panels are not built.
TEST_F(GameTest, OffTheTestChannelNothingOfThePanelCanBeReached) {
  Boot();
  Play("until ready");
  const Json state = State();
  for (const Json& button : state["buttons"].Items()) {
    EXPECT_NE(button["name"].AsString(), "DebugTrigger");
    EXPECT_NE(button["name"].AsString(), "CheatToggle");
  }
  EXPECT_FALSE(DebugPanel::Instance().IsTriggerEnabled());
  EXPECT_TRUE(DebugPanel::Instance().OptionsOf("Player Data玩家数据").empty());
  EXPECT_FALSE(DebugPanel::Instance().OptionsOf("Build Stash建立藏匿处").empty());
}

}  // namespace
