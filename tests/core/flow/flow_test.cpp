/*
 * Checks the order in which a command queue runs its commands and how a state machine picks its
 * transitions. Commands write their ids into a shared text and the callback at the end of a pass
 * adds a dot, so "ACB." tells what ran, in which order and that the pass ended. Both move on as
 * frames run, and checks between frames show what is still waiting.
 */
#include "core/flow/command_queue.h"
#include "core/flow/fsm.h"
#include "support/engine_test.h"

namespace {

using Flow = EngineTest;

// Adds its id to a text when it runs.
struct Step : CommandQueue::Command {
  Step(std::string id, int priority, std::string& ran) : Command(std::move(id), priority), ran(ran) {}
  bool CanExecute() override { return allowed; }
  void OnExecute() override {
    ran += Id();
    if (finishesAtOnce) Finish();
  }

  // Held by reference, so the text must outlive the step.
  std::string& ran;
  bool allowed = true;
  bool finishesAtOnce = true;
};

TEST_F(Flow, APassRunsItsSnapshotByPriorityAndWaitsForEach) {
  std::string ran;
  CommandQueue::Queue queue;
  const auto add = [&](const char* id, int priority) {
    const auto step = std::make_shared<Step>(id, priority, ran);
    queue.AddCommand(step);
    return step;
  };
  add("A", 5);
  add("B", 1);
  const auto slow = add("C", 5);
  slow->finishesAtOnce = false;
  add("skipped", 9)->allowed = false;

  // A runs before this call returns. C has the same priority of 5 and follows because it was added
  // later; B, at 1, comes last.
  const Task<> pass = queue.ProcessCommandsRoutine([&] { ran += "."; });
  EXPECT_EQ(ran, "A");
  // Added after the snapshot, so it waits for another pass in spite of its priority of 9.
  add("late", 9);
  RunFrames(5);
  EXPECT_EQ(ran, "AC");
  slow->Finish();
  RunFrames(5);
  EXPECT_EQ(ran, "ACB.");
  EXPECT_FALSE(queue.Exists("A"));
  EXPECT_TRUE(queue.Exists("skipped"));

  // The command "skipped" is still not allowed, which leaves "late" as the one candidate and makes
  // the random choice certain.
  const Task<> randomPass = queue.ProcessRandomCommandRoutine();
  EXPECT_EQ(ran, "ACB.late");
}

TEST_F(Flow, AGatedPassWaitsBeforeEachTurnUntilItMayGoOn) {
  std::string ran;
  CommandQueue::Queue queue;
  const auto first = std::make_shared<Step>("A", 2, ran);
  const auto second = std::make_shared<Step>("B", 1, ran);
  second->allowed = false;
  queue.AddCommand(first);
  queue.AddCommand(second);
  bool free = false;
  const Task<> pass = queue.ProcessCommandsRoutine([&] { ran += "."; }, [&] { return free; });
  RunFrames(5);
  EXPECT_EQ(ran, "");
  free = true;
  RunFrames(1);
  EXPECT_EQ(ran, "A");
  // The turn is asked for only once the gate opens, so what changed meanwhile counts.
  free = false;
  // B was barred when the pass began and yet runs below, so CanExecute is asked at its turn and
  // not at the snapshot.
  second->allowed = true;
  RunFrames(5);
  EXPECT_EQ(ran, "A");
  free = true;
  RunFrames(5);
  EXPECT_EQ(ran, "AB.");
}

// Answers whatever event the test gives it.
struct Scripted : ComponentFSM::FsmState {
  void OnEnter() override { ++entries; }
  void OnExit() override {}
  std::string OnUpdate() override { return event; }

  std::string event;
  int entries = 0;
};

TEST_F(Flow, AMachineTakesTheFirstTransitionOfAnEvent) {
  Ref<Scripted> first, second;
  Node& root = Node::Create("Machine", [&](Node& node) {
    first = node.Add<Scripted>();
    second = node.AddChild("Second").Add<Scripted>();
    first->AddTransition("Go", second);
    // A second transition for the same event, back to the first state. If it were taken, the
    // second state would not be entered.
    first->AddTransition("Go", first);
    node.Add<ComponentFSM::Fsm>().AddInitialState(1, first);
  });
  root.Get<ComponentFSM::Fsm>()->StartFsm(1);
  first->event = "Unknown";
  RunFrames(2);
  EXPECT_TRUE(first->IsEnabled() && !second->IsEnabled());
  first->event = "Go";
  RunFrames(2);
  EXPECT_TRUE(!first->IsEnabled() && second->IsEnabled());
  // One entry each: the unknown event did not restart the first state, and the second stays put,
  // as its own event is empty.
  EXPECT_EQ(std::pair(first->entries, second->entries), std::pair(1, 1));
}

}  // namespace
