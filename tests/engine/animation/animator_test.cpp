/*
 * Builds small state machines in code, steps the engine by set times and checks which state, scale
 * and callbacks come out. The animator sits on a root node and scales a child, so a clip's
 * progress can be read from the child's scale. Callbacks append to one string, which records both
 * how often and in what order they ran.
 */
#include "engine/animation/animator.h"

#include "support/engine_test.h"

namespace {

class AnimatorTest : public EngineTest {
 protected:
  std::function<void()> Note(std::string text) {
    return [this, text] { notes += text; };
  }
  // Linear over one second, so the scale after t seconds is from + (to - from) * t, and the tests
  // can work out what to expect.
  Clip Grow(float from, float to) { return Clip().Scale(body, {{0, from}, {1, to, Ease::Linear}}); }
  float Scale() const { return body.LocalScale().x; }

  // Body and animator are made from root, so root must be declared before them.
  Node& root = Node::Create("Root");
  Node& body = root.AddChild("Body");
  Animator& animator = root.Add<Animator>();
  std::string notes;
};

TEST_F(AnimatorTest, ATriggerSetBeforeTheFirstFramePlaysItsStateAndGoesOn) {
  animator.State("Hidden", Clip().Scale(body, {{0, 0}}));
  animator.State("Show", Grow(0, 2)).OnTrigger("show").OnEnter(Note("(")).OnExit(Note(")")).Then("Idle");
  animator.State("Idle");
  animator.SetTrigger("show");
  RunSeconds(0.5);
  // Half a second into growing from 0 to 2 gives 1. A second later the clip is over and Idle,
  // which has no clip, leaves the scale at 2.
  EXPECT_NEAR(Scale(), 1, 0.04);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5, 0.02);
  RunSeconds(1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(Scale(), 2);
  EXPECT_EQ(notes, "()");

  body.SetLocalScale(5);
  RunFrames(2);
  EXPECT_EQ(Scale(), 5) << "an animator at rest writes nothing";
}

TEST_F(AnimatorTest, EveryEventFiresOnceAcrossLongFramesAndLoops) {
  animator.State("Loop", Clip().Event(0, Note("a")).Event(0.1f, Note("c")).Event(0.05f, Note("b")).Loop());
  // The events are added out of order and the last one, at 0.1, sets the length of the loop. One
  // step of 0.26 passes two whole rounds, abc twice, and then a at 0.2 and b at 0.25.
  GetEngine().Step(0.26);
  EXPECT_EQ(notes, "abcabcab");
  GetEngine().Step(0.05);
  // Time 0.31 passes the end of the third round at 0.3, which gives its c and the a of the fourth.
  EXPECT_EQ(notes, "abcabcabca");
}

TEST_F(AnimatorTest, EventsStillFireAfterATrackOrAnEventDeactivatesTheNode) {
  // The event at 0.1 switches the node off in the middle of the step, and the one at 0.2 must
  // still fire. The frames after it show that it fires no second time.
  Clip clip = Clip().Active(root, {{0, true}, {0.2f, false}}).Event(0.1f, [&] { root.SetActive(false); });
  animator.State("Hide", clip.Event(0.2f, Note("end")));
  GetEngine().Step(0.3);
  RunFrames(30);
  EXPECT_EQ(notes, "end");
  EXPECT_FALSE(root.IsActive());
}

TEST_F(AnimatorTest, ABoolActsWhenItChangesAndAnInterruptedClipIsNotLeftHalfway) {
  animator.State("Hidden");
  animator.State("Show", Grow(0, 1).Event(1, Note("shown"))).OnBool("visible").Then("Idle");
  animator.State("Idle");
  animator.State("Hide").OnBool("visible", false);
  RunFrames(2);
  // The bool starts out false, yet Hide is not entered: a condition acts on a change, not on the
  // value it finds.
  EXPECT_TRUE(animator.IsInState("Hidden"));
  animator.SetBool("visible", true);
  RunSeconds(0.3);
  animator.SetBool("visible", false);
  RunFrames();
  // Interrupted at about 0.3, the clip is put to its end value of 1.
  EXPECT_EQ(Scale(), 1);
  animator.SetBool("visible", true);
  RunSeconds(3);
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Only the second, full run fires the event. Being put to its end did not fire it for the
  // interrupted run.
  EXPECT_EQ(notes, "shown");
}

TEST_F(AnimatorTest, TriggersWaitForTheirSourceStateAndAreTakenInTheOrderTheyWereSet) {
  animator.State("Idle");
  animator.State("A", Clip(1)).OnTrigger("a");
  animator.State("B", Clip(1)).OnTrigger("b");
  animator.State("C").OnTrigger("c").From({"A"}).AfterClip();
  // Set first, but it can act only from A, so it waits. Then b leads to B and a from there to A;
  // taken the other way round they would end in B. A's clip lasts one second, hence A at 0.9 and C
  // at 1.1.
  animator.SetTrigger("c");
  animator.SetTrigger("b");
  animator.SetTrigger("a");
  RunSeconds(0.9);
  EXPECT_TRUE(animator.IsInState("A"));
  RunSeconds(0.2);
  EXPECT_TRUE(animator.IsInState("C"));
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingResets) {
  animator.State("Idle");
  animator.State("Die", Grow(1, 0)).OnInteger("life", 1).OnExit(Note("exit"));
  animator.SetInteger("life", 1);
  RunSeconds(0.5);
  animator.SetEnabled(false);
  RunSeconds(1);
  // Frozen at half of the way from 1 to 0, although a second went by. Enabled again, it goes on
  // from there.
  EXPECT_NEAR(Scale(), 0.5, 0.02);
  animator.SetEnabled(true);
  RunSeconds(1);
  EXPECT_EQ(Scale(), 0);

  // Switching the node off puts back the scale from before the clip, the first state and the
  // integer's 0, and does so without calling OnExit.
  root.SetActive(false);
  root.SetActive(true);
  RunFrames();
  EXPECT_EQ(Scale(), 1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(animator.GetInteger("life"), 0);
  EXPECT_EQ(notes, "");
}

TEST_F(AnimatorTest, ClipsFollowEachOtherOnOneNodeAndOutliveTheirTargets) {
  Node& doomed = root.AddChild("Doomed");
  animator.State("Both", Grow(0, 1).Then(Grow(1, 3)).Roll(doomed, {{0, 0}, {2, 90}}));
  RunSeconds(0.5);
  EXPECT_NEAR(Scale(), 0.5, 0.02);
  doomed.Destroy();
  RunSeconds(1);
  // At 1.5 seconds the second clip is halfway from 1 to 3. The track whose node was destroyed must
  // not hold up the others.
  EXPECT_NEAR(Scale(), 2, 0.04);
}

}  // namespace
