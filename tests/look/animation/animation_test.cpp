/*
 * Runs animators on a bare node for some frames or seconds, then checks what listeners heard and
 * where values and positions ended. The animators are components added to the fixture's node,
 * which is new for each test. Key frames and explosion destinations are plain calculations, so
 * their tests need no engine fixture.
 */
#include "engine/render/renderer.h"
#include "look/animation/animator_wrapper.h"
#include "look/animation/common_animator.h"
#include "look/animation/explosion_transform_animation.h"
#include "look/animation/transform_animator.h"
#include "support/engine_test.h"

namespace {

class UiAnimationTest : public EngineTest {
 protected:
  Node& node = Node::Create("Node");
};

struct Listener : IAnimationEventListener {
  void HandleAnimationEnd(std::string_view state) override { heard += fmt::format("[{}]", state); }
  void HandleAnimationEvent(std::string_view, std::string_view eventName) override { heard += eventName; }
  std::string heard;
};

struct BlankRenderer : Renderer {
  Bounds WorldBounds() const override { return {}; }
  void Draw(Painter&) const override {}
};

TEST_F(UiAnimationTest, OnlyTheLastListenerHearsAStretchedStateEndAndIdleSwitchesTheAnimatorOff) {
  auto& animator = node.Add<Animator>();
  auto& wrapper = node.Add<AnimatorWrapper>();
  animator.State("Idle").Behaviour<AnimatorIdleBehaviour>();
  // The clip of 2 seconds is squeezed into 0.5, four times as fast, so its event at 1 comes after
  // 0.25 seconds. That is why 0.45 seconds hear only the burst, and 0.1 more the end.
  animator.State("Merge", Clip(2).Event(1, wrapper.Relay("burst")))
      .SpeedParameter(SetLengthStateMachineBehavior::SpeedMultiplier)
      .Behaviour<SetLengthStateMachineBehavior>(0.5f)
      .Then("Idle");
  Listener replaced, listener;
  RunFrames();
  EXPECT_FALSE(animator.IsEnabled());
  wrapper.PlayAnimation("Merge", &replaced);
  RunFrames(3);
  wrapper.PlayAnimation("Merge", &listener);
  RunSeconds(0.45);
  EXPECT_EQ(listener.heard, "burst");
  RunSeconds(0.1);
  EXPECT_EQ(listener.heard, "burst[Merge]");
  EXPECT_EQ(replaced.heard, "");
  EXPECT_FALSE(animator.IsEnabled());
}

TEST(KeyFrameAnimationTest, Values) {
  EXPECT_FLOAT_EQ(KeyFrameAnimation::Flash(0.5f).GetCurrentValue(0.75f), 0.5f);
  EXPECT_EQ(KeyFrameAnimation::Flash(0.5f).GetCurrentValue(1.2f), 0);
  EXPECT_EQ((KeyFrameAnimation{{{0, 0}, {0.4f, 1}, {0.8f, 0.2f}}}.GetCurrentValue(0.9f)), 1);
}

TEST_F(UiAnimationTest, RestartedFlashesPutEverythingBack) {
  auto& renderer = node.Add<BlankRenderer>();
  renderer.Values().SetColor("_TintColor", Color::Black());
  auto& animator = node.Add<CommonAnimator>();
  // The second round starts while the first still runs and the tint is nearly white. Had it taken
  // that tint as the one to put back, the colour would not end black.
  for (int flash = 0; flash < 2; ++flash) {
    animator.StartAnimation(renderer, ColorAnimationData{.EndColor = Color::White()}, EAnimationType::Color);
    animator.StartAnimation(renderer, NumberAnimationData{.EndNumber = 1}, EAnimationType::Number);
    RunFrames(5);
    EXPECT_GT(renderer.Values().GetColor("_TintColor").r, 0.8f);
    EXPECT_EQ(renderer.Values().GetFloat("_WhiteScaleEnabled"), 1);
  }
  RunSeconds(0.5);
  EXPECT_EQ(renderer.Values().GetColor("_TintColor"), Color::Black());
  EXPECT_EQ(renderer.Values().GetFloat("_WhiteScaleEnabled"), 0);
}

TEST_F(UiAnimationTest, ADelayedArcSagsAndLandsWhereItsDestroyedTargetWas) {
  Node& target = Node::Create("Target").SetPosition({2, 0, 0});
  const BezierTransformAnimationData arc{{.TimeToReachDestination = 1, .MovementCurve = Ease::Linear},
                                         {2, 2}};
  auto& animator = node.Add<TransformAnimator>();
  int landings = 0;
  animator.StartAnimation(node, Vec3(9), arc, [] { ADD_FAILURE() << "it was cleared"; }, 1, 5);
  animator.StartAnimationWithDelay(node, target, arc, 0.5f, [&] {
    ++landings;
    // Clearing from inside the landing's own callback also drops the first animation, whose
    // callback would fail the test; the 8 seconds below give it time to show up.
    animator.ClearAllAnimations();
  });
  target.Destroy();
  RunSeconds(1);
  // After the delay of 0.5, half of the one-second flight is done. A quadratic curve to (2, 0)
  // with its control point at (0, -2) is then at x = 0.25 * 2 = 0.5 and y = 0.5 * -2 = -1.
  EXPECT_LT(glm::distance(node.Position(), Vec3(0.5f, -1, 0)), 0.05f);
  RunSeconds(8);
  EXPECT_EQ(node.Position(), Vec3(2, 0, 0));
  EXPECT_EQ(landings, 1);
}

TEST(ExplosionDestinationHelperTest, ElementsSpreadOverThePartOfTheArcWithinTheLimits) {
  struct Case {
    float arc;
    float right;
    std::vector<float> angles;
  };
  // A full circle is split by the count, 360 / 4 = 90, so that the last element does not land on
  // the first; an open arc is split by the gaps, 180 / 2 = 90, and uses both ends. With the right
  // limit at 0.87 the arc can start only near 30 degrees, whose cosine is 0.866, and the 150 left
  // give steps of 75.
  const Case cases[] = {
      {360, 9, {0, 90, 180, 270}}, {180, 9, {0, 90, 180}}, {180, 9, {0}}, {180, 0.87f, {30, 105, 180}}};
  for (const auto& [arc, right, angles] : cases) {
    const ExplosionDestinationHelper helper(Vec3(0), {.AngleArc = arc, .ExplosionRadius = 1},
                                            Rect::FromCorners({-9, -9}, {right, 9}));
    const std::vector<Vec3> destinations = helper.GetDestinations(std::vector<Vec3>(angles.size()));
    for (size_t i = 0; i < angles.size(); ++i) {
      EXPECT_LT(glm::distance(destinations[i], math::Euler(0, 0, angles[i]) * axis::Right), 0.001f)
          << angles[i];
    }
  }
}

}  // namespace
