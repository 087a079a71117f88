/*
 * Drives the screen stack in a headless engine and checks the order of its hooks, its queue of
 * transitions and which taps get through. The test screens write each hook into one global list,
 * which TakeHooks empties, so each expectation covers only what happened since the last. Showing
 * and closing take time: tests run a second of frames to let a transition end, or leave that out
 * on purpose to act in the middle of one. Taps are fed in as raw finger input and land on buttons
 * through the UI itself.
 */
#include <gmock/gmock.h>

#include "core/services/service_holder.h"
#include "core/services/service_locator.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "look/kit.h"
#include "look/touch_manager.h"
#include "support/engine_test.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using testing::ElementsAre;
using UiPackage::UiSystem;

namespace {

// A type of its own, because Global finds its object by type.
struct Hooks : std::vector<std::string> {};

std::vector<std::string> TakeHooks() { return std::exchange(Global<Hooks>(), {}); }

// Notes are the node's name and the hook, such as "First show", so the list tells which screen was
// called.
class NotingScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root) {
    button = look::Button(BuildPopup(root, "Title").body, "Play", look::Green, "Play");
  }

  // Kept so that a test can give the button its action with Init when it shows the screen.
  Ref<UiPackage::UiButton> button;

 private:
  void Note(std::string hook) { Global<Hooks>().push_back(GetNode().Name() + " " + hook); }
  void OnShow() override { Note("show"); }
  void OnClose() override { Note("close"); }
  void OnRemove() override { Note("remove"); }
  void OnFocused() override { Note("focus"); }
};

// Screens are registered, shown and closed by type, so each needs its own class. FancyFirst
// derives from First to be able to stand in for it, and Unregistered is left out of the
// registration below.
struct First : NotingScreen {};
struct Second : NotingScreen {};
struct FancyFirst : First {};
struct Unregistered : NotingScreen {};

class ScreensTest : public EngineTest {
 protected:
  ScreensTest() {
    UiPackage::RegisterScreen<First>();
    UiPackage::RegisterScreen<Second>();
    UiPackage::RegisterScreen<FancyFirst>();
    Node::Create("Services", [](Node& node) {
      Orvalis::ServiceLocator& locator = node.Add<Orvalis::ServiceLocator>();
      auto& services = node.Add<Orvalis::ComponentServices>();
      services.Add<UiSystem>();
      locator.AddHolder(services);
    });
    RunFrames();
  }

  // Press and release arrive before the same frame, and the point lies on the popup's button as
  // well as on one placed straight on the canvas.
  void Tap(int finger = 0) {
    input::feed::Press(finger, {270, 480});
    input::feed::Release(finger, {270, 480});
    RunFrames(3);
  }
};

TEST_F(ScreensTest, ScreensComeInTurnAndTheCallerHearsOfARemovalLast) {
  UiSystem::ShowScreen<First>();
  UiSystem::ShowScreen<Second>();
  // Second is still waiting for First to finish arriving, so it has noted nothing yet.
  EXPECT_THAT(TakeHooks(), ElementsAre("First show"));
  RunSeconds(1);
  UiSystem::CloseScreen<Second>([] { Global<Hooks>().push_back("removed"); });
  // A closed screen leaves the stack at once, while its remove hook and the callback come only
  // after it has gone.
  EXPECT_FALSE(UiSystem::GetStackedUiScreen<Second>());
  RunSeconds(1);
  EXPECT_THAT(TakeHooks(),
              ElementsAre("Second show", "Second close", "Second remove", "First focus", "removed"));
}

TEST_F(ScreensTest, ScreenClosedBeforeItsTurnIsStillReleasedAndReported) {
  UiSystem::ShowScreen<First>();
  // The reference turns false once the screen is destroyed, which is how the test sees the
  // release.
  const Ref<Second> second = UiSystem::ShowScreen<Second>();
  bool removed = false;
  UiSystem::CloseScreen<Second>([&] { removed = true; });
  RunSeconds(1);
  EXPECT_TRUE(removed);
  EXPECT_FALSE(second);
  EXPECT_FALSE(UiSystem::Instance()->IsInTransition());
}

TEST_F(ScreensTest, RemovingAScreenThatJustBeganDoesNotBlockTheQueue) {
  UiSystem::ShowScreen<First>();
  // First is still arriving here; if its transition never ended, Second would wait behind it and
  // its callback would not come.
  UiSystem::RemoveAllScreens();
  bool shown = false;
  UiSystem::ShowScreen<Second>(nullptr, [&] { shown = true; });
  EXPECT_TRUE(RunUntil([&] { return shown; }));
}

TEST_F(ScreensTest, OverridesReplaceTheTemplateAndMissingOnesStackNothing) {
  UiSystem::Instance()->GetScreenEntryManager().OverrideScreen<First, FancyFirst>(2);
  // The caller still asks for First and gets a First, made from the overriding type.
  EXPECT_TRUE(UiSystem::ShowScreen<First>().As<FancyFirst>());
  EXPECT_FALSE(UiSystem::ShowScreen<Unregistered>());
  // Only the first call stacked a screen; the unregistered one returned an empty reference.
  EXPECT_EQ(UiSystem::Instance()->Stack().size(), 1u);
}

TEST_F(ScreensTest, ButtonIgnoresDoubleTapsAndSecondFingers) {
  int clicks = 0;
  UiSystem::ShowScreen<First>([&](First& screen) { screen.button->Init([&] { ++clicks; }); });
  // Waits for the popup to arrive, since taps during a transition are swallowed.
  RunSeconds(1);
  Tap();
  // Comes three frames after the first tap and is dropped; the later one is made by finger 1 and
  // is dropped too.
  Tap();
  RunSeconds(1);
  Tap(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreensTest, TapsWhileAScreenComesOrGoesReachNothingBelowIt) {
  int beneath = 0;
  int onTop = 0;
  const Ref<UiPackage::UiButton> button =
      look::Button(UiSystem::Instance()->GetCanvas()->GetNode(), "Below", look::Green, "Below");
  button->Init([&] { ++beneath; });
  UiSystem::ShowScreen<First>([&](First& screen) { screen.button->Init([&] { ++onTop; }); });
  // The popup is still arriving: neither its own button nor the one below it may react.
  Tap();
  RunSeconds(1);
  UiSystem::CloseScreen<First>();
  Tap();
  EXPECT_EQ(beneath, 0);
  EXPECT_EQ(onTop, 0);
  RunSeconds(1);
  // The same tap now lands, which shows that the earlier ones were held back and did not simply
  // miss.
  Tap();
  EXPECT_EQ(beneath, 1);
}

TEST_F(ScreensTest, FingerLiftedFromAButtonDoesNotHideTheOthers) {
  Node::Create("Touches").Add<Touches::TouchManager>();
  look::Button(UiSystem::Instance()->GetCanvas()->GetNode(), "Play", look::Green, "Play");
  std::vector<int> began;
  // Declared after the list it writes to, so it is destroyed first and no event can reach a dead
  // list.
  const Subscription listening = Touches::TouchManager::TouchBeganEvent().Subscribe(
      [&](const Touches::TouchInfo& touch) { began.push_back(touch.id); });
  input::feed::Press(0, {270, 480});
  RunFrames(2);
  // One finger leaves the button in the same frame in which another lands away from it. Only the
  // second is reported: the first belonged to the button.
  input::feed::Release(0, {270, 480});
  input::feed::Press(1, {10, 10});
  RunFrames();
  EXPECT_THAT(began, ElementsAre(1));
}

// A wide window dims the strips beside the canvas as the backdrops dim the canvas, and clears them once they
// have gone.
TEST_F(ScreensTest, APopupDimsTheStripsBesideTheCanvasToo) {
  EXPECT_EQ(render::GetMarginShade().a, 0);
  UiSystem::ShowScreen<First>();
  RunFrames(60);
  EXPECT_FLOAT_EQ(render::GetMarginShade().a, look::kBackdropOpacity);
  // Opacity is set to 1 on both sides, so this compares the colour alone.
  EXPECT_EQ(render::GetMarginShade().WithAlpha(1), look::BackdropColor(1));
  UiSystem::CloseScreen<First>();
  RunFrames(60);
  EXPECT_EQ(render::GetMarginShade().a, 0);

  // A backdrop of a screen's own, such as the pause menu's, as it shows and fades.
  const look::Widget menu = look::Backdrop(UiSystem::Instance()->GetCanvas()->GetNode(), 0.5f);
  RunFrames();
  EXPECT_FLOAT_EQ(render::GetMarginShade().a, 0.5f);
  // The group's alpha multiplies the backdrop's own: 0.5 * 0.5 = 0.25.
  menu.As<CanvasGroup>().SetAlpha(0.5f);
  RunFrames();
  EXPECT_FLOAT_EQ(render::GetMarginShade().a, 0.25f);
  menu->SetActive(false);
  RunFrames();
  EXPECT_EQ(render::GetMarginShade().a, 0);
}

}  // namespace
