/*
 * Lays out and clicks a user interface through the real engine, with a canvas seen by a camera and
 * input fed in as touches. Tests build rectangles under the canvas, run frames so that layout and
 * input take effect, and then read sizes, offsets, text or the list of clicked names. Drag is the
 * one way these tests touch the screen; with equal ends it is a click. Canvas units and screen
 * pixels differ, so sizes are given in units and touches in pixels.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/system/files.h"
#include "engine/ui/ui.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

// In pixels, the middle of a 540 by 960 window, where a rectangle lies that is added without being
// pinned.
constexpr Vec2 kMiddle{270, 480};

class InterfaceTest : public EngineTest {
 protected:
  InterfaceTest() {
    Camera& camera = Node::Create("Camera").Add<Camera>();
    canvas->Add<Canvas>().SetCamera(camera);
  }

  static Node& AddRect(Node& parent, std::string name, Vec2 size) {
    return UiRect::Of(parent.AddChild(std::move(name))).SetSize(size).GetNode();
  }

  Node& AddButton(Node& parent, std::string name) {
    Node& node = AddRect(parent, name, {200, 200});
    // The name is captured by value because the listener outlives this call; clicks lives in the
    // fixture.
    node.Add<PushButton>().AddListener([this, name] { clicks.push_back(name); });
    return node;
  }

  // The mask cuts off what reaches past the 400 by 400 view. Pinned to the top, taller content
  // hangs out below: at 600, its middle is 100 units under the view's middle.
  ScrollView& AddScrollView(float contentHeight) {
    Node& view = AddRect(*canvas, "View", {400, 400});
    view.Add<Mask>();
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.SetContent(UiRect::Of(AddRect(view, "Content", {400, contentHeight})).Pin(anchor::Top));
    return scroll;
  }

  void Drag(Vec2 from, Vec2 to) {
    input::feed::Press(0, from);
    // A frame runs before each move, so the engine sees the finger travel in fifths instead of
    // jumping. The frames after the release let the click or the end of the drag be handled.
    for (int step = 1; step <= 5; ++step) {
      RunFrames();
      input::feed::Move(0, math::Lerp(from, to, float(step) / 5));
    }
    input::feed::Release(0, to);
    RunFrames(3);
  }

  Ref<Node> canvas = Node::Create("Canvas");
  std::vector<std::string> clicks;
};

TEST_F(InterfaceTest, AnchoredRectanglesFollowTheWindow) {
  const UiRect& corner = UiRect::Of(AddRect(*canvas, "Corner", {200, 100})).Pin(anchor::TopRight, {-20, -20});
  display::SetWindowPixels({1080, 2400});
  RunFrames();
  // 1060 is the width of 1080 less the inset of 20. The lower edge is 2400 - 20 - 100 = 2280,
  // counted up from the bottom.
  EXPECT_NEAR(corner.ScreenRect().Max().x, 1060, 0.1);
  EXPECT_NEAR(corner.ScreenRect().y, 2280, 0.1);
}

// Unscaled, a rectangle keeps its size in pixels whatever the window, and scaled again it follows the window.
TEST_F(InterfaceTest, AnUnscaledCanvasCountsInPixels) {
  const UiRect& box = UiRect::Of(AddRect(*canvas, "Box", {200, 100})).Pin(anchor::BottomLeft);
  display::SetWindowPixels({540, 960});
  canvas->Get<Canvas>()->SetScalesWithScreen(false);
  RunFrames();
  EXPECT_NEAR(box.ScreenRect().Size().x, 200, 0.1);
  canvas->Get<Canvas>()->SetScalesWithScreen(true);
  RunFrames();
  // Half of the 200 units, as this window is half as wide as the 1080 pixels at which a unit is
  // one pixel.
  EXPECT_NEAR(box.ScreenRect().Size().x, 100, 0.1);
}

TEST_F(InterfaceTest, SortOrderAndGroupsDecideWhoGetsTheClick) {
  Node& first = AddButton(*canvas, "first");
  AddButton(*canvas, "second");
  Drag(kMiddle, kMiddle);
  // Siblings added later lie on top, so "second" took the first click; an order of its own lifts
  // "first" above it.
  first.Add<Canvas>().SetOverrideSorting(true);
  first.Get<Canvas>()->SetSortingOrder(5);
  Drag(kMiddle, kMiddle);
  // A group that takes no input lets the touch through to what lies beneath, here "second".
  first.Add<CanvasGroup>().receivesInput = false;
  Drag(kMiddle, kMiddle);
  // Released away from the button, so it adds no click and the list ends at three.
  Drag(kMiddle, {0, 0});
  EXPECT_THAT(clicks, ElementsAre("second", "first", "second"));
}

TEST_F(InterfaceTest, NestedLayoutsFitAndShareWhatIsLeft) {
  Node& row = AddRect(*canvas, "Row", {600, 0});
  row.Add<LinearLayout>(LinearLayout::Direction::Row).Edit() = {.spacing = Vec2(20), .fitsHeight = true};
  Node& column = AddRect(row, "Column", {});
  column.Add<LinearLayout>(LinearLayout::Direction::Column).Edit() = {.fitsWidth = true, .fitsHeight = true};
  for (const char* name : {"a", "b", "hidden"}) AddRect(column, name, {100, 50});
  Node& rest = AddRect(row, "Rest", {10, 10});
  rest.Add<LayoutElement>().Edit().flexible.x = 1;
  RunFrames();
  // Hidden only after a layout has run, so the sizes below also show that the layout is done again
  // without it.
  column.Find("hidden")->SetActive(false);
  RunFrames();
  // Two rows of 50 are left, so the row is 100 high. Rest takes 600 - 100 - 20 = 480. The column's
  // middle is at -300 + 50 = -250 from the row's, and "a" fills the upper half of the column, its
  // middle at 25.
  EXPECT_EQ(UiRect::Of(row).Height(), 100);
  EXPECT_EQ(UiRect::Of(rest).Width(), 480);
  EXPECT_EQ(column.LocalPosition().x, -250);
  EXPECT_EQ(column.Find("a")->LocalPosition().y, 25);
}

TEST_F(InterfaceTest, FittedLabelWithAMinimumWidthComesToRest) {
  struct ChangeCounter : UiElement {
    void OnRectChanged() override { ++changes; }
    int changes = 0;
  };
  Node& row = AddRect(*canvas, "Row", {600, 100});
  row.Add<LinearLayout>(LinearLayout::Direction::Row);
  Node& text = AddRect(row, "Text", {10, 60});
  text.Add<Label>().SetFit(TextFit::Width);
  text.Add<LayoutElement>().Edit().minimum.x = 200;
  RunFrames();
  // Added once the layout has settled, so it counts only changes that go on after that. The
  // label's fit and the minimum of 200 must not resize the rectangle by turns.
  const ChangeCounter& counter = text.Add<ChangeCounter>();
  RunFrames();
  EXPECT_EQ(counter.changes, 0);
}

TEST_F(InterfaceTest, DragScrollsInsteadOfClickingAndSpringsBack) {
  ScrollView& scroll = AddScrollView(600);
  AddButton(scroll.Content()->GetNode(), "item");
  // Starts on the button, whose middle is 100 units, or 50 pixels, below the view's, and pulls far
  // beyond the end of the content.
  Drag(kMiddle - Vec2(0, 50), kMiddle + Vec2(0, 300));
  RunSeconds(2);
  EXPECT_TRUE(clicks.empty());
  // The content can scroll by 600 - 400 = 200; the pull went beyond that and has to spring back.
  EXPECT_NEAR(scroll.Offset().y, 200, 1);
  // The view reaches 100 pixels up from its middle, so at 120 the mask leaves nothing to hit.
  EXPECT_FALSE(ui::HitTest(kMiddle + Vec2(0, 120)));
}

TEST_F(InterfaceTest, RecyclingListBuildsOnlyTheRowsInView) {
  ScrollView& scroll = AddScrollView(0);
  RecyclingList& list = scroll.GetNode().Add<RecyclingList>();
  list.buildRow = [](Node&) {};
  // Naming a row after its index shows which item it was last bound to.
  list.bindRow = [](Node& row, int index) { row.SetName(std::to_string(index)); };
  list.SetCount(1000);
  list.ScrollTo(500);
  EXPECT_EQ(list.RowOf(500)->Name(), "500");
  EXPECT_LE(scroll.Content()->GetNode().ChildCount(), 4);
}

TEST_F(InterfaceTest, LabelFollowsTheLanguageAndAnUnknownTermShowsAsItself) {
  // The two languages place the number and the name in opposite order, so each value must go in by
  // its placeholder and not by its position.
  files::Write(AssetFolder() / "text/test.json",
               R"({"ID_HI": {"en": "{0} for {NAME}", "zh-Hans": "{NAME}：{0}"}})");
  Label& label = AddRect(*canvas, "Label", {400, 100}).Add<Label>();
  label.SetTerm("ID_HI", 3);
  label.SetParameter("NAME", "Ada");
  EXPECT_EQ(label.GetText(), "3 for Ada");
  // Neither the term nor the parameter is set again: the label has to keep both to build the new
  // text.
  localization::SetLanguage("zh-Hans");
  EXPECT_EQ(label.GetText(), "Ada：3");
  label.SetTerm("ID_NOWHERE");
  EXPECT_EQ(label.GetText(), "ID_NOWHERE");
}

TEST_F(InterfaceTest, TextInputCountsAndErasesWholeCharacters) {
  TextInput& field = AddRect(*canvas, "Field", {400, 100}).Add<TextInput>();
  field.maxCharacters = 3;
  // The click gives the field the focus that typed text needs.
  Drag(kMiddle, kMiddle);
  // Four characters against a limit of three leave "a玩家", and Backspace takes off the whole last
  // character, though it is three bytes long.
  input::feed::Text("a玩家多");
  RunFrames();
  input::feed::KeyDown(KeyCode::Backspace);
  RunFrames();
  EXPECT_EQ(field.GetText(), "a玩");
}

}  // namespace
