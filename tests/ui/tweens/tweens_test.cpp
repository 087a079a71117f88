#include "support/engine_test.h"
#include "ui/tweens/tween_setup.h"

#include "core/utils/bezier.h"

using namespace ZUVududo;

namespace {

class UiTweensTest : public EngineTest {
 protected:
  ZUVududOcale& Grow(Node& node, float seconds) { return ui_tween::Scale(node, 0, 1, seconds, Ease::Linear); }
  void Count(Event<>& event, int& count) {
    root.Own(event.Subscribe([&count] { ++count; }));
  }

  Node& root = Node::Create("Root");
  Node& first = root.AddChild("First");
  Node& second = root.AddChild("Second");
  int ends = 0;
  int begins = 0;
};

TEST(EasingTest, Shapes) {
  EXPECT_FLOAT_EQ(Easing::EaseOut(0.25, EasingType::Quadratic), 0.4375f);
  EXPECT_FLOAT_EQ(Easing::EaseInOut(0.75, EasingType::Cubic), 0.9375f);
  EXPECT_FLOAT_EQ(Easing::EaseInOut(1.0 / 3, EasingType::Sine), 0.25f);
  EXPECT_EQ(Easing::EaseInOut(0.3, EasingType::Step), 0);
  EXPECT_EQ(Easing::EaseOut(0.5, EasingType::Step), 1);
  EXPECT_THROW(Easing::EaseIn(0, EasingType{9}), std::logic_error);
}

TEST_F(UiTweensTest, ATweenTurnsRoundWhereItIsAndReportsItsArrival) {
  auto& tween = Grow(first, 1);
  Count(tween.OnEndStateSet, ends);
  EXPECT_TRUE(tween.IsInBeginState() && !tween.IsInEndState());
  tween.SetBeginState();
  RunSeconds(0.5);
  tween.SetEndState();
  RunSeconds(0.25);
  EXPECT_NEAR(first.LocalScale().x, 0.75, 0.02);
  RunSeconds(0.3);
  EXPECT_TRUE(tween.IsInEndState());
  EXPECT_EQ(ends, 1);

  EXPECT_EQ(&ZUVududOcale::ScaleTo(first, Vec3(2), 0.1f), &tween);
  RunSeconds(0.2);
  EXPECT_EQ(first.LocalScale().x, 2);
  EXPECT_EQ(ends, 1) << "the shortcut drops earlier listeners";
}

TEST_F(UiTweensTest, PingPongCompletesAtBothEndsButNeverArrives) {
  auto& tween = Grow(first, 0.5f);
  int completions = 0;
  tween.looping = LoopType::PingPong;
  tween.OnCompleteAction = [&] { ++completions; };
  Count(tween.OnEndStateSet, ends);
  tween.SetEndState();
  RunSeconds(1.75);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(ends, 0);
}

TEST_F(UiTweensTest, ASequenceHidesInReverseOrderAndThenSwitchesItsRootOff) {
  auto& sequence =
      root.Add<MBTweenAnimation>().Add(Grow(first, 0.2f)).Add(Grow(second, 0.2f), 0.3f).Switching(root);
  Count(sequence.OnEndStateSet, ends);
  Count(sequence.OnBeginStateSet, begins);
  sequence.SetBeginStateImmediately();
  EXPECT_FALSE(root.IsActive());
  sequence.SetEndState(0);
  RunSeconds(0.6);
  EXPECT_TRUE(sequence.IsInEndState());

  sequence.SetBeginState(0);
  RunSeconds(0.25);
  EXPECT_EQ(first.LocalScale().x, 1);
  EXPECT_EQ(second.LocalScale().x, 0);
  RunSeconds(0.4);
  EXPECT_EQ(std::pair(ends, begins), std::pair(1, 1));
  EXPECT_FALSE(root.IsActive());
}

TEST_F(UiTweensTest, ASequencePlayedOnCreationIsNotStoppedByItsTweensCreation) {
  Node& built = root.AddChild("Built", [&](Node& node) {
    auto& sequence = node.Add<MBTweenAnimation>();
    sequence.playOnAwake = true;
    sequence.Add(Grow(node.AddChild("Late"), 0.1f));
  });
  RunSeconds(0.2);
  EXPECT_EQ(built.Child(0).LocalScale().x, 1);
}

TEST_F(UiTweensTest, TheSplineMoverWalksBackCurveByCurveAtItsSpeed) {
  auto& mover = first.Add<MBTweenBezierSplineMover>();
  mover.spline = second.Add<BezierSpline>();
  for (int x = 0; x <= 6; ++x) mover.spline->points.push_back({x, 0, 0});
  mover.MoveBetweenSplines(2, 0, 3, [&] { ++ends; });
  RunSeconds(1.5);
  EXPECT_NEAR(first.Position().x, 1.5, 0.11);
  RunSeconds(0.6);
  EXPECT_EQ(first.Position().x, 0);
  EXPECT_EQ(ends, 1);
}

}  // namespace
