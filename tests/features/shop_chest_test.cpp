#include "core/utils/game_time.h"
#include "core/utils/game_time_extension.h"
#include "economy/shop/shop_screen.h"
#include "engine/ui/ui.h"
#include "features/shop_chest/shop_chest_data.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "features/shop_chest/shop_chest_screens.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

namespace {

using ChestType = ChestSettings::ChestType;

class ShopChest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(5);
  }

  static ShopChestFeature& Feature() { return *Service<FeaturesSystem>().GetFeature<ShopChestFeature>(); }
  static int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

  // Where a label's lines stand on the screen, within its box.
  static Rect TextBox(const Label& label) {
    const Rect box = label.GetRect().ScreenRect();
    const Vec2 text = label.Layout().size * (box.height / label.GetRect().Height());
    return {box.Center().x - text.x / 2, box.Center().y - text.y / 2, text.x, text.y};
  }
};

// The sheets allow three free chests a day, an hour apart.
TEST_F(ShopChest, TheFreeChestComesBackAfterItsCooldownAndTheDaysLastWaitsForMidnight) {
  ASSERT_TRUE(Feature().IsShopChestAvailable());
  EXPECT_TRUE(Feature().IsChestReady());

  const int64_t openedAt = Now();
  // Two cooldowns before midnight, so that only the daily count sends the third chest to the next day.
  const bool earlyInTheDay = openedAt + 2 * 3600 + 60 < GameTimeExtension::NextDayGameTimeTimestamp();
  Feature().ShopChestOpened(ChestType::Small);
  EXPECT_FALSE(Feature().IsChestReady());
  EXPECT_EQ(Feature().Data().GetNextTimeAvailabilityTimeStamp(),
            std::min(openedAt + 3600, GameTimeExtension::NextDayGameTimeTimestamp()));
  Boot(3601);
  EXPECT_TRUE(Feature().IsChestReady());
  EXPECT_EQ(Feature().Data().GetAmountTotalFreeOpened(), 1);

  // The third of the day.
  Feature().ShopChestOpened(ChestType::Small);
  if (earlyInTheDay) EXPECT_EQ(Feature().Data().GetAmountOpenedFreeChestPerDay(), 2);
  Feature().ShopChestOpened(ChestType::Small);
  if (earlyInTheDay) {
    EXPECT_EQ(Feature().Data().GetNextTimeAvailabilityTimeStamp(),
              GameTimeExtension::NextDayGameTimeTimestamp());
    EXPECT_EQ(Feature().Data().GetAmountOpenedFreeChestPerDay(), 0);
  }
  EXPECT_EQ(Feature().Data().GetAmountTotalFreeOpened(), 3);

  Feature().ShopChestOpened(ChestType::Premium);
  EXPECT_EQ(Feature().Data().GetAmountOpenedChest(ChestType::Premium), 1);
  EXPECT_EQ(Feature().Data().GetAmountTotalFreeOpened(), 3);
}

// Only an opening that sends the next chest to midnight starts the count of the day again.
TEST_F(ShopChest, TheCountOfTheDayRunsOnOvernight) {
  Feature().ShopChestOpened(ChestType::Small);
  Boot(3601);
  Feature().ShopChestOpened(ChestType::Small);
  if (Feature().Data().GetNextTimeAvailabilityTimeStamp() == GameTimeExtension::NextDayGameTimeTimestamp())
    GTEST_SKIP() << "the second chest of the day already waits for midnight";
  ASSERT_EQ(Feature().Data().GetAmountOpenedFreeChestPerDay(), 2);

  Boot(2 * 86400);
  ASSERT_TRUE(Feature().IsChestReady());
  Feature().ShopChestOpened(ChestType::Small);
  EXPECT_EQ(Feature().Data().GetNextTimeAvailabilityTimeStamp(),
            GameTimeExtension::NextDayGameTimeTimestamp());
  EXPECT_EQ(Feature().Data().GetAmountOpenedFreeChestPerDay(), 0);
  EXPECT_EQ(Feature().Data().GetAmountTotalFreeOpened(), 3);
}

TEST_F(ShopChest, OnlyFromItsLevelOn) {
  BootAtLevel(3);
  EXPECT_FALSE(Feature().IsShopChestAvailable());
  Play("tap Shop");
  Play("until screen ShopScreen");
  Play("wait 1");
  const Json state = State();
  for (const Json& button : state["buttons"].Items()) EXPECT_NE(button["name"].ToText(), "OpenChests");
}

// The bubble of a ready chest shows over the shop tab, which stays in reach. The home screen shows the
// bubbles of the shop and of the events by turns, one side a visit.
TEST_F(ShopChest, ItsBubbleLeavesTheShopTabInReach) {
  // The first button whose path holds `part`, or ends with it.
  const auto button = [this](std::string_view part, bool atEnd = false) {
    const Json state = State();
    for (const Json& found : state["buttons"].Items()) {
      const std::string& path = found["path"].AsString();
      if (atEnd ? path.ends_with(part) : path.find(part) != std::string::npos) return found;
    }
    return Json();
  };
  PassTownGreetings();
  for (int visit = 0; visit < 2; ++visit) {
    Play("wait 4");
    if (!button("/ShopChestTooltip/").IsNull()) break;
    Boot();
    PassTownGreetings();
  }
  ASSERT_FALSE(button("/ShopChestTooltip/").IsNull());
  EXPECT_TRUE(button("/Bar/Shop", true)["reachable"].AsBool());
  // Its tap opens the shop, and the chests over it.
  Play("tap " + button("/ShopChestTooltip/")["path"].AsString());
  Play("until screen ShopChestSelectionScreen");
  EXPECT_TRUE(UiPackage::UiSystem::GetStackedUiScreen<ShopScreen>());
}

}  // namespace

// Each chest bobs under its title, never into it, in either language.
TEST_F(ShopChest, TheChestsBobClearOfTheirTitles) {
  for (const char* language : {"en", "zh-Hans"}) {
    options.language = language;
    Boot();
    Play("tap Shop");
    Play("until screen ShopScreen");
    Play("tap OpenChests");
    Play("until screen ShopChestSelectionScreen");
    RunSeconds(1);
    const auto screen = UiPackage::UiSystem::GetStackedUiScreen<ShopChestSelectionScreen>();
    ASSERT_TRUE(screen);
    std::vector<Ref<Node>> chests;
    for (const Ref<Image>& image : screen->GetNode().GetAllInChildren<Image>())
      if (image->GetNode().Name() == "Chest") chests.push_back(image->GetNode());
    ASSERT_EQ(chests.size(), 2u);
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames(1);
      for (const Ref<Node>& chest : chests) {
        const Label& title = *chest->Parent()->GetAllInChildren<Label>().front();
        ASSERT_FALSE(UiRect::Of(*chest).ScreenRect().Overlaps(TextBox(title)))
            << title.GetText() << " in " << language << " at frame " << frame;
      }
    }
  }
}
