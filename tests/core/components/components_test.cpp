/*
 * Checks small node behaviours by adding one to a node, running time forward and reading the
 * result back, with times chosen on either side of the moment that counts.
 */
#include "core/components/eased_animation.h"
#include "core/components/node_behaviours.h"
#include "core/components/quality_manager.h"
#include "core/components/scroll_rect_ensure_visible.h"
#include "engine/ui/scroll_view.h"
#include "support/engine_test.h"

namespace {

using namespace HalvexPackages::Tech::EasedAnimations;
using SmallComponents = EngineTest;

TEST_F(SmallComponents, TwoGigabytesIsStillALowDevice) {
  // The limit itself counts as low: 2048 gives 30 frames a second, and one megabyte more gives 60.
  QualityManager::ConfigureFor(2048);
  EXPECT_EQ(frame::TargetRate(), 30);
  QualityManager::ConfigureFor(2049);
  EXPECT_EQ(frame::TargetRate(), 60);
}

TEST_F(SmallComponents, NodesGoWhenTheirTimeIsUpOrOnARelease) {
  const Ref<Node> timed = Node::Create("Timed").Add<DestroyOwnerInCertainTime>(0.5f).GetNode();
  const Ref<Node> debugOnly = Node::Create("Cheats").Add<DestroyOnRelease>().GetNode();
  RunSeconds(0.4);
  EXPECT_TRUE(timed && !debugOnly);
  RunSeconds(0.2);
  EXPECT_FALSE(timed);
}

TEST_F(SmallComponents, AnItemIsBroughtToTheMiddleOfItsScrollView) {
  Node& root = Node::Create("View");
  UiRect::Of(root).SetSize({400, 400});
  UiRect& content = UiRect::Of(root.AddChild("Content")).SetSize({400, 2000}).Pin(anchor::Top);
  // The item sits 900 below the content's top, which starts 200 above the view's middle, so it
  // begins at y -700. The content has to rise 700 of the 1600 it can travel, and the item's x of
  // 50 must not change.
  const UiRect& item = UiRect::Of(content.GetNode().AddChild("Item")).Pin(anchor::Top, {50, -900});
  root.Add<ScrollView>().SetContent(content);
  bool arrived = false;
  root.Add<ScrollRectEnsureVisible>().CenterOnItem(item, 0.3f, Ease::OutQuad, {}, [&] { arrived = true; });
  ASSERT_TRUE(RunUntil([&] { return arrived; }, 0.5));
  EXPECT_NEAR(item.WorldPoint().y, 0, 0.01);
  EXPECT_NEAR(item.WorldPoint().x, 50, 0.01);
}

TEST_F(SmallComponents, AnEasedAnimationWaitsThenGoesThereAndBack) {
  Node& node = Node::Create("Icon").SetLocalPosition({0, 10, 0});
  auto& animation = node.Add<EasedAnimation>();
  const FloatData hop{.toggle = true, .methodChoice = FloatData::Method::ThereAndBack, .endValue = 4};
  animation.animationData = {.position = {.toggle = true, .yData = hop}, .duration = 2, .beforeDelay = 1};
  animation.StartAnimation();
  // Read once a second: the delay ends at 10, the middle of the two-second hop is 10 + 4 = 14,
  // then the node is back at 10 and stays there, as the hop does not repeat.
  for (const float y : {10, 14, 10, 10}) {
    RunSeconds(1);
    EXPECT_NEAR(node.LocalPosition().y, y, 0.2);
  }
}

}  // namespace
