/*
 * Checks how the events screen shares a row of four places between real buttons and placeholders.
 * The fixture boots to the home screen, registers a small button template and creates its own
 * events screen under the home node. The test then adds buttons in two ways, through the buttons
 * service by template name and directly on the screen, and removes them again. After each change
 * it counts the tiles that are active, since a placeholder gives up its place by being hidden.
 */
#include "economy/events/events_screen.h"
#include "core/services/event_screen_buttons_service.h"
#include "economy/main_screen/main_screen.h"
#include "engine/engine.h"
#include "game_support/game_test.h"
#include "look/kit.h"
#include "ui/screens/screen_entry_manager.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace {

class TestEventsButton : public EventsButton {
 public:
  static constexpr char kTemplate[] = "Test/EventsButton";
  void Build(Node& root) { _button = look::Button(root, "TestEvent", look::Blue, "ID_HOME_EVENTS"); }
};

// The screen is made beside the stack, so that no live feature adds its own button to it.
class EventsScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(3);
    Play("until screen CityMainScreen");
    templates::Register<TestEventsButton>(TestEventsButton::kTemplate);
    const Ref<MainScreen> home = UiPackage::UiSystem::GetStackedUiScreen<MainScreen>();
    screen = Instantiate<EventsScreen>(UiPackage::ScreenKey(typeid(EventsScreen)), home->GetNode());
    screen->Init();
  }

  static auto& Buttons() { return Service<_Game::Src::Services::EventScreenButtonsService>(); }

  // Inactive placeholders stay among the children, so both the name and the active flag have to be
  // checked.
  int ShownPlaceholders() const {
    int shown = 0;
    for (const Ref<Node>& tile : List().Children())
      shown += tile->Name() == "Placeholder" && tile->IsActiveSelf();
    return shown;
  }
  bool ComingSoonShown() const { return screen->GetNode().FindDescendant("ComingSoon")->IsActiveSelf(); }
  // Finds the row through a test button, so at least one must exist. Before the first registration
  // and after the last removal the test goes through a placeholder's parent instead.
  Node& List() const {
    return *screen->GetNode().GetInChildren<TestEventsButton>(Search::All)->GetNode().Parent();
  }

  Ref<EventsScreen> screen;
};

TEST_F(EventsScreenTest, AnEmptyListShowsEveryPlaceholderAndTheNoticeOnce) {
  EXPECT_TRUE(ComingSoonShown());
  const Ref<Node> placeholder = screen->GetNode().FindDescendant("Placeholder");
  int shown = 0;
  for (const Ref<Node>& tile : placeholder->Parent()->Children()) shown += tile->IsActiveSelf();
  EXPECT_EQ(shown, 4);

  Buttons().RegisterButton(TestEventsButton::kTemplate, [] {});
  // The same template registered twice still gives one button, so 4 - 1 = 3 placeholders remain
  // shown.
  Buttons().RegisterButton(TestEventsButton::kTemplate, [] {});
  Play("wait 0.1");
  EXPECT_FALSE(ComingSoonShown());
  EXPECT_EQ(List().GetAllInChildren<TestEventsButton>().size(), 1);
  EXPECT_EQ(ShownPlaceholders(), 3);
  EXPECT_TRUE(List().Child(0).Get<TestEventsButton>());

  // A feature's own button goes after the registered one, and the placeholders stay at the end.
  const Ref<Node> feature = screen->AddButton(TestEventsButton::kTemplate);
  EXPECT_EQ(feature->SiblingIndex(), 1);
  EXPECT_EQ(ShownPlaceholders(), 2);
  EXPECT_EQ(List().Children().back()->Name(), "Placeholder");

  // With every button gone the places are free again, but the notice stays away.
  Buttons().UnregisterButton(TestEventsButton::kTemplate);
  feature->Destroy();
  screen->OnEventRemoved();
  Play("wait 0.1");
  EXPECT_FALSE(ComingSoonShown());
  // Four children in all means that both buttons have left the row and that no placeholder was
  // lost.
  EXPECT_EQ(placeholder->Parent()->Children().size(), 4);
  for (const Ref<Node>& tile : placeholder->Parent()->Children()) EXPECT_TRUE(tile->IsActiveSelf());
}

}  // namespace
