/*
 * Drives UI widgets inside a booted game and checks what they settle to. The widget tests share a
 * fixture that brings the game to its playing state first; each then builds its own widgets, lets
 * game time run and reads the result, since popups, swipes and layout need frames to take effect.
 * The price test at the end is plain computation and needs no game.
 */
#include "economy/products/price_utils.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "look/kit.h"
#include "ui/popups/generic_warning_popup.h"
#include "ui/screens/present_ui_screen.h"
#include "ui/tabs/ui_tab_controller.h"
#include "ui/widgets/progress_widgets.h"

using namespace UiPackage;

namespace {

class SharedWidgetsTest : public GameTest {
 protected:
  void SetUp() override {
    Boot();
    Play("until state Playing");
  }

  // Goes through the UiSystem instance, so call it only once SetUp has booted the game.
  static look::Widget Page() {
    return look::Group(UiSystem::Instance()->GetTooltipsCanvas()->GetNode(), "Page");
  }
};

TEST_F(SharedWidgetsTest, APresentedWarningEndsItsStepWithOneAnswer) {
  std::string answers;
  _Game::Src::Flow::PresentUIScreen<GenericWarningPopup> step;
  step.SetInitScreenCallback([&](GenericWarningPopup& popup) {
    popup.Init("Sure?", [&] { answers += "yes"; }, [&] { answers += "no"; });
  });
  const Task<> presenting = step.Execute();
  RunSeconds(1);
  // The step stays running for as long as the popup is unanswered; the tap on Confirm is what ends
  // it.
  EXPECT_TRUE(presenting.IsRunning());
  Play("tap Confirm");
  EXPECT_TRUE(presenting.Succeeded());
  EXPECT_EQ(answers, "yes");
}

TEST_F(SharedWidgetsTest, TabsFollowSidewaysSwipesAndStopAtTheEnds) {
  const look::Widget page = Page();
  auto& group = page.Add<UITabGroup>();
  auto& controller = page.Add<UITabController>();
  group._uiTabController = controller;
  controller._uiTabGroup = group;
  controller._selectedBackground = look::Group(page, "Highlight");
  const look::Widget strip = look::Group(page, "Strip");
  for (int tab = 0; tab < 3; ++tab) {
    page->AddChild("Header", [&](Node& header) {
      group._tabButtons.push_back(header.Add<UITabButton>());
      group._tabButtons.back()->selectButton = look::Widget(header);
    });
    // Each pass adds one header and one panel, so a button and its content share an index.
    group._tabContent.push_back(look::Group(strip, "Panel", {500, 500}));
  }
  group._defaultSelectedButton = group._tabButtons[0];
  RunSeconds(0.1);

  // Each swipe starts from the tab that the one before left, so the order matters. The first finds
  // no tab before 0, the third is mostly vertical and is ignored, and the last finds none after 2.
  const std::pair<Vec2, int> swipes[] = {{{9, 0}, 0}, {{-9, 1}, 1}, {{-3, 9}, 1}, {{-9, 0}, 2}, {{-9, 0}, 2}};
  for (const auto& [delta, shown] : swipes) {
    controller.OnSwipeDelta(delta);
    RunSeconds(0.6);
    // Panels are 500 wide, so tab 2 puts the strip at -1000.
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, -500 * shown);
    for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(group.GetTabContentAt(tab)->IsActiveSelf(), tab == shown);
  }
}

TEST_F(SharedWidgetsTest, AResourceDeliversItsAmountAndGoes) {
  const look::Widget counter = Page();
  const Ref<ResourceUi> coin = Instantiate<ResourceUi>(ResourceUi::kTemplate, counter);
  int delivered = 0;
  coin->SpawnResource(Sprite::Find("icons/coin"), counter, 0.2f, 7, 1, nullptr,
                      [&](ResourceUi& arrived) { delivered += arrived.ResourceAmount(); });
  RunSeconds(2);
  EXPECT_EQ(delivered, 7);
  // The reference turns empty once the widget is destroyed.
  EXPECT_FALSE(coin);
}

// A bubble is a column already. Made a row, it must hold one line, or the two would place its children
// their own ways at every pass and the bubble would never come to rest.
TEST_F(SharedWidgetsTest, ABubbleMadeARowIsOneRowAndComesToRest) {
  struct ChangeCounter : UiElement {
    void OnRectChanged() override { ++changes; }
    int changes = 0;
  };
  const look::Widget bubble = look::Bubble(Page()).AsRow(12).Padding(18);
  const look::Widget icon = look::Group(bubble, "Icon", {96, 96});
  const look::Widget text = look::Group(bubble, "Text", {136, 60});
  RunFrames(2);
  // Added after two frames, so the first placing of the children is not counted.
  const ChangeCounter& counter = bubble.Add<ChangeCounter>();
  RunFrames(3);
  EXPECT_EQ(counter.changes, 0);
  EXPECT_EQ(bubble->GetAll<LayoutGroup>().size(), 1u);
  // Padding of 18 on both sides adds 36, giving 280 by 132.
  EXPECT_EQ(bubble.GetRect().Size(), Vec2(96 + 12 + 136 + 36, 96 + 36));
  // Centre to centre: 48 + 12 + 68 = 128.
  EXPECT_EQ(text->LocalPosition().x - icon->LocalPosition().x, (96 + 136) / 2 + 12);
}

TEST(PriceUtils, TheCrossedOutPriceIsWrittenLikeTheRealOne) {
  // 1.99 times 2 is 3.98, of which the real price is half, hence 50. The comma and the trailing
  // currency sign carry over.
  const auto prices = _Game::Src::Utils::PriceUtils::TryExtractPrice("1,99 €", 1.99f, 2);
  EXPECT_EQ(prices.fakePriceStr, "3,98 €");
  EXPECT_FLOAT_EQ(prices.discount, 50);
}

}  // namespace
