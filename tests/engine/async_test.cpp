/*
 * Checks the order in which tasks, waits, events, streams and touches act from frame to frame.
 * Most tests start small coroutines on an owner object and have them note their steps in a shared
 * list, then compare the whole list, so an extra or misplaced step fails as well as a missing one.
 * The free coroutines supply the awkward cases: one whose owner is stopped while it runs, one that
 * throws and one that catches.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

class AsyncTest : public EngineTest {
 protected:
  Task<int> Double(int value, double seconds) {
    // Noted ahead of the first wait, so its place in the list shows that a task runs as soon as it
    // is called.
    steps.push_back("inner began");
    co_await Seconds(seconds);
    co_return 2 * value;
  }

  Task<> Note(std::string step, AnyTask after) {
    co_await after;
    steps.push_back(step);
  }

  Task<> NoteAfter(std::string step, Wait wait) {
    co_await wait;
    steps.push_back(step);
  }

  std::vector<std::string> steps;
  // Declared after steps and so destroyed before it, while the list that its tasks write to still
  // exists.
  Object owner;
};

Task<> CallThenWait(Action call, std::shared_ptr<int> progress) {
  // Suspends first, so that the call comes when the task is already owned and awaited. The
  // coroutine holds a copy of progress, whose use count therefore tells when it is freed.
  co_await NextFrame();
  call();
  *progress = 1;
  co_await NextFrame();
  *progress = 2;
}

Task<> Await(AnyTask task) { co_await task; }

Task<> UseNullRef() {
  co_await NextFrame();
  // Using an empty Ref throws, which makes this a task that fails one frame after its start.
  Ref<Node>()->Destroy();
}

Task<bool> Catches(AnyTask task) {
  try {
    co_await task;
  } catch (const std::exception&) {
    co_return true;
  }
  co_return false;
}

TEST_F(AsyncTest, TaskRunsAtOnceAndWakesAllWaitersInOrder) {
  const Task<int> inner = Double(21, 0.5);
  owner.Start(Note("first", inner));
  owner.Start(Note("second", WhenAll({inner, Task<>()})));
  // Half a second is 30 frames, so after 29 nothing but the start is noted. The empty task in
  // WhenAll counts as finished and does not hold up "second".
  RunFrames(29);
  EXPECT_THAT(steps, ElementsAre("inner began"));
  RunFrames(1);
  // The inner task is already done, so this waiter goes on at once, without another frame.
  owner.Start(Note("late", inner));
  EXPECT_THAT(steps, ElementsAre("inner began", "first", "second", "late"));
  EXPECT_EQ(inner.Result(), 42);
}

TEST_F(AsyncTest, WaitsEndInTheirOwnPhaseAndOnTheirOwnClock) {
  owner.Start(NoteAfter("end", EndOfFrame()));
  owner.Start(NoteAfter("zero", Seconds(0)));
  owner.Start(NoteAfter("step", NextPhysicsStep()));
  owner.Start(NoteAfter("at once", WaitUntil([] { return true; })));
  GetEngine().Step(0.02);
  // The order follows the phases of a single frame, not the order of starting: a condition that
  // already holds does not wait at all, though it was started last.
  EXPECT_THAT(steps, ElementsAre("at once", "step", "zero", "end"));

  steps.clear();
  // With game time standing still, Seconds cannot end while RealSeconds does.
  frame::SetTimeScale(0);
  owner.Start(NoteAfter("scaled", Seconds(0.1)));
  owner.Start(NoteAfter("real", RealSeconds(0.1)));
  RunSeconds(1);
  EXPECT_THAT(steps, ElementsAre("real"));
}

TEST_F(AsyncTest, WorkSpreadOverFramesTakesAStepEachFrameAtLeastAndEndsWhenNothingIsLeft) {
  // Without time to spare, one step a frame; with plenty, all of them in the frame that starts it.
  for (const auto [perFrame, framesAfterStart] :
       {std::pair{std::chrono::microseconds(0), 4},
        std::pair{std::chrono::microseconds(std::chrono::seconds(10)), 0}}) {
    steps.clear();
    // The work returns true while something is left, so it takes five calls. Without time to spare
    // the first comes at the start and the other four in a frame each.
    int left = 5;
    owner.Start(Note("done", SpreadOverFrames([&left] { return --left > 0; }, perFrame)));
    RunFrames(framesAfterStart);
    EXPECT_EQ(left, 0) << perFrame.count();
    EXPECT_THAT(steps, ElementsAre("done")) << perFrame.count();
    RunFrames(3);
    EXPECT_EQ(left, 0) << "a finished work is not called again";
  }
}

TEST_F(AsyncTest, TaskStoppedFromInsideItsChildIsFreedWhenThatSuspends) {
  const auto progress = std::make_shared<int>(0);
  // The call stops the very chain it runs in. The child still gets to its next wait, so progress
  // is 1, and is freed there before it can write 2. A use count of 1 leaves just the test's own
  // pointer.
  owner.Start(Await(CallThenWait([this] { owner.StopTasks(); }, progress)));
  RunFrames(3);
  EXPECT_EQ(*progress, 1);
  EXPECT_EQ(progress.use_count(), 1);
}

TEST_F(AsyncTest, StoppingATaskStopsItsWaitersUnlessTheyCatchIt) {
  const Completion<> never;
  // Stopping passes through the wait to this task, so its note is not written, but Ended still
  // completes for whoever watches it.
  const TaskHandle waiter = owner.Start(Note("unreached", never));
  const Task<bool> catcher = Catches(never);
  owner.Start(Note("ended", waiter.Ended()));
  never.Stop();
  RunFrames(2);
  EXPECT_THAT(steps, ElementsAre("ended"));
  // A stop reaches the waiter as an exception, so a task that catches it can run on to its result.
  EXPECT_TRUE(catcher.Result());
}

TEST_F(AsyncTest, FailureReachesItsWaiterOrIsOneFault) {
  const Task<bool> catcher = Catches(UseNullRef());
  RunFrames();
  EXPECT_TRUE(catcher.Result());
  // A failure that a waiter catches is not a fault. Below, nobody catches it, and it counts once
  // although it passes through two tasks.
  EXPECT_EQ(logging::FaultCount(), 0);

  owner.Start(Await(UseNullRef()));
  RunFrames();
  EXPECT_EQ(logging::FaultCount(), 1);
  logging::ForgetFaults();
}

TEST_F(AsyncTest, EventSurvivesHandlersThatSubscribeUnsubscribeAndFire) {
  Event<int> event;
  Subscription first, second;
  first = event.Subscribe([&](int value) {
    steps.push_back(fmt::format("first {}", value));
    // The handler removes itself and the second one, adds a new one and fires again, all while the
    // outer Fire is going round.
    first.Dispose();
    second.Dispose();
    owner.Own(event.Subscribe([&](int heard) { steps.push_back(fmt::format("new {}", heard)); }));
    event.Fire(2);
  });
  second = event.Subscribe([&] { steps.push_back("second"); });
  owner.Own(event.Subscribe([&](int value) { steps.push_back(fmt::format("third {}", value)); }));
  event.Fire(1);
  // The inner Fire(2) reaches the third and the new handler. The outer one then goes on with the
  // third alone: the second is gone, and the new one was not there when 1 was fired.
  EXPECT_THAT(steps, ElementsAre("first 1", "third 2", "new 2", "third 1"));
}

TEST_F(AsyncTest, PropertiesReplayAndSubjectsOnlyTellHowTheyEnded) {
  Property<int> coins(1);
  std::vector<int> gains;
  owner.Own(coins.Stream().Pairwise().Subscribe(
      [&](Change<int> change) { gains.push_back(change.current - change.previous); }));
  // Setting an equal value is no change, so 1 and the second 5 are left out. What remains is 1 to
  // 5, a gain of 4, and 5 to 3, a gain of -2.
  for (int value : {1, 5, 5, 3}) coins.SetValue(value);
  EXPECT_THAT(gains, ElementsAre(4, -2));

  const Subject<int> purchase;
  // Sent before anyone subscribes, so the value is lost, while the error that ended the subject is
  // still told to a late subscriber.
  purchase.OnNext(1);
  purchase.OnError("no video");
  owner.Own(
      purchase.Subscribe([&] { steps.push_back("value"); }, [&](auto error) { steps.push_back(error); }));
  EXPECT_THAT(steps, ElementsAre("no video"));
}

TEST_F(AsyncTest, ThrottledAndDelayedStreamEndsWithItsSubscription) {
  const Subject<int> taps;
  std::vector<int> heard;
  Subscription subscription =
      taps.Skip(1).ThrottleFirst(0.5).DelayFrames(2).Subscribe([&](int tap) { heard.push_back(tap); });
  // Skip drops 0, 1 goes through and 2 falls within the half second after it. The frames of delay
  // then hold 1 back, so nothing is heard after one frame.
  for (int tap : {0, 1, 2}) taps.OnNext(tap);
  RunFrames(1);
  EXPECT_TRUE(heard.empty());
  RunSeconds(1);
  taps.OnNext(3);
  // By now 3 has passed the throttle but still waits out its delay, and disposing must drop it
  // there.
  subscription.Dispose();
  RunSeconds(1);
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST_F(AsyncTest, FlickWithinOneFrameIsSpreadOverSeveral) {
  input::feed::Press(0, {1, 1});
  // Both arrive before a single frame has run. Each phase still gets a frame to itself, so code
  // that looks once a frame misses none, and the touch is gone in the fourth.
  input::feed::Release(0, {9, 1});
  for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
    RunFrames();
    EXPECT_EQ(input::FindTouch(0).value().phase, phase);
  }
  RunFrames();
  EXPECT_TRUE(input::Touches().empty());
}

}  // namespace
