/*
 * Checks the order in which the engine calls component hooks, and how nodes, references, tasks,
 * scenes and shared assets begin and end. Witness components write each hook they receive into one
 * global journal, and TakeJournal hands over the entries and empties it, so an expectation covers
 * only what happened since the last take. Tests step frames by hand, because starting, frame hooks
 * and destruction happen there and not at the call.
 */
#include <gmock/gmock.h>

#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

// A type of its own, so that Global<Journal> is not shared with other uses of a vector of strings.
struct Journal : std::vector<std::string> {};

std::vector<std::string> TakeJournal() { return std::exchange(Global<Journal>(), {}); }

struct Witness : Component {
  std::string name;
  Action onFrame;

  void Note(std::string_view hook) { Global<Journal>().push_back(fmt::format("{} {}", name, hook)); }
  void OnCreated() override { Note("created"); }
  void OnActivated() override { Note("on"); }
  void OnStarted() override { Note("started"); }
  void OnDeactivated() override { Note("off"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  // Writes nothing to the journal by itself, so the number of frames run does not change the
  // expected entries.
  void OnFrame() override { CallIfSet(onFrame); }
};

// The name is set inside the callback of AddChild, which runs before OnCreated. Set after AddChild
// returned, it would be too late for the first entries under an active parent.
Witness& AddWitness(Node& parent, std::string name) {
  return *parent.AddChild(name, [&](Node& node) { node.Add<Witness>().name = name; }).Get<Witness>();
}

// Does not derive from Component, so finding it through a node means casting across from the
// component's real type.
struct Speaker {
  virtual ~Speaker() = default;
  virtual std::string Says() const = 0;
};
struct Plain : Component {};
struct Base : Component {};
struct Derived : Base {};
// Its Speaker part stands after its Component part, at another address.
struct Talker : Component, Speaker {
  std::string Says() const override { return "hello"; }
};

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_LT(glm::distance(actual, expected), 1e-3f); }

using SceneTest = EngineTest;

TEST_F(SceneTest, TemplateIsWholeBeforeAnyHookAndHiddenPartsWait) {
  templates::Register("Pair", [](Node& root) {
    AddWitness(root, "a");
    AddWitness(root, "b");
    AddWitness(root, "hidden").GetNode().SetActive(false);
  });
  const Ref<Node> pair = Instantiate("Pair");
  // Both parts are created before either is turned on, so a hook can rely on its siblings. The
  // hidden part receives no hook at all.
  EXPECT_THAT(TakeJournal(), ElementsAre("a created", "b created", "a on", "b on"));
  pair->Find("b")->Get<Witness>()->SetEnabled(false);
  RunFrames(2);
  // Starting waits for the first frame. The part disabled before then gets only its off entry, and
  // the other is started once although two frames run.
  EXPECT_THAT(TakeJournal(), ElementsAre("b off", "a started"));
  EXPECT_FALSE(Instantiate("Missing"));
}

TEST_F(SceneTest, DestroyWaitsForTheFramesEndAndRefsNeverComeBack) {
  const Ref<Witness> witness = AddWitness(scenes::ActiveRoot(), "a");
  // Holds a Ref by value, so the callback does not depend on the test's local variable.
  witness->onFrame = [witness] {
    witness->GetNode().Destroy();
    witness->Note("still here");
  };
  RunFrames();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("a created", "a on", "a started", "a still here", "a off", "a destroyed"));
  // A new component of the same type may take over the freed storage. The old Ref must stay empty
  // even then, and using it must throw instead of reaching the newcomer.
  AddWitness(scenes::ActiveRoot(), "reuses the slot");
  EXPECT_FALSE(witness);
  EXPECT_THROW(witness->Note(""), std::runtime_error);
}

TEST_F(SceneTest, FaultInOneHookLeavesTheOthersRunning) {
  int frames = 0;
  // Using an empty Ref throws. The engine must catch that for each hook, and it must call the hook
  // again on the next frame, hence two faults in two frames.
  AddWitness(scenes::ActiveRoot(), "a").onFrame = [] { Ref<Node>()->Destroy(); };
  AddWitness(scenes::ActiveRoot(), "b").onFrame = [&] { ++frames; };
  RunFrames(2);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(logging::FaultCount(), 2);
  logging::ForgetFaults();
}

TEST_F(SceneTest, TurningInactiveEndsTasksButNotLastingOnes) {
  Node& parent = Node::Create("parent");
  Witness& witness = AddWitness(parent, "a");
  // Nobody completes these Completions, so the tasks can end only by being stopped.
  const TaskHandle routine = witness.Start(Completion<>());
  const TaskHandle lasting = witness.StartLasting(Completion<>());
  witness.SetEnabled(false);
  // Disabling the component is not enough to end its routine; the node has to become inactive,
  // here through its parent. A routine started after that does not run.
  EXPECT_TRUE(routine.IsRunning());
  parent.SetActive(false);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_FALSE(witness.Start(Completion<>()).IsRunning());
  EXPECT_TRUE(lasting.IsRunning());
  parent.Destroy();
  // Destroy takes effect at the end of a frame, so the lasting task needs this one to end.
  RunFrames();
  EXPECT_FALSE(lasting.IsRunning());
}

// Look-ups remember which kinds of component are no T; a kind met for the first time after that, or a kind
// that is one, must still be answered as dynamic_cast answers.
TEST_F(SceneTest, LookUpsFindByBaseClassOrInterfaceAndMissOtherKinds) {
  Node& plain = Node::Create("plain");
  plain.Add<Plain>();
  Node& mixed = Node::Create("mixed");
  Plain& first = mixed.Add<Plain>();
  Derived& derived = mixed.Add<Derived>();
  Talker& talker = mixed.Add<Talker>();
  // The first pass may fill the memory of the look-ups and the second is answered with it, so both
  // must agree.
  for (int time = 0; time < 2; ++time) {
    EXPECT_FALSE(plain.Get<Base>());
    EXPECT_FALSE(plain.Get<Speaker>());
    EXPECT_EQ(mixed.Get<Component>().Get(), &first);
    EXPECT_EQ(mixed.Get<Base>().Get(), &derived);
    EXPECT_EQ(mixed.Get<Derived>().Get(), &derived);
    ASSERT_TRUE(mixed.Get<Speaker>());
    // The cast moves the pointer to the Speaker part. A look-up that returned the component's own
    // address would fail here.
    EXPECT_EQ(mixed.Get<Speaker>().Get(), static_cast<Speaker*>(&talker));
    EXPECT_EQ(mixed.Get<Speaker>()->Says(), "hello");
    EXPECT_EQ(mixed.GetAll<Component>().size(), 3u);
    EXPECT_EQ(static_cast<const Component&>(talker).As<Talker>(), &talker);
  }
  // No component of exactly this kind existed during the look-ups above, so the earlier failures
  // for Base must not be held against the node.
  Base& base = plain.Add<Base>();
  EXPECT_EQ(plain.Get<Base>().Get(), &base);
  EXPECT_FALSE(plain.Get<Derived>());
}

TEST_F(SceneTest, ReparentingKeepsEitherPoseUnderMirroredAndFlatParents) {
  Node& parent = Node::Create("parent").SetPose({1, 2, 3}, math::Euler(0, 90, 0)).SetLocalScale({-2, 2, 2});
  Node& child = Node::Create("child").SetPosition({4, 5, 6});
  child.SetParent(parent);
  ExpectNear(child.Position(), {4, 5, 6});
  ExpectNear(child.WorldScale(), {1, 1, 1});

  child.SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved
  // by (1, 2, 3), which gives (3, 2, 3).
  ExpectNear(child.Position(), {3, 2, 3});
  parent.SetLocalScale(0);
  // Under a parent of scale 0 no local position can reach this point. The local position has to
  // stay at (0, 0, 1), which the detached child then shows.
  child.SetPosition({9, 9, 9});
  child.SetParent(nullptr, Keep::Local);
  ExpectNear(child.Position(), {0, 0, 1});
  ExpectNear(math::EulerAngles(math::Euler(20, 300, 45)), {20, 300, 45});
}

TEST_F(SceneTest, SingleLoadReplacesScenesButNotKeptNodes) {
  scenes::Register("First", [](Node& root) { AddWitness(root, "first"); });
  scenes::Register("Second", [](Node& root) { AddWitness(root, "second"); });
  scenes::LoadNow("First", scenes::Mode::Single);
  const Ref<Node> kept = Node::Create("kept");
  scenes::KeepAcrossScenes(*kept);
  RunFrames();
  // Drops the entries of the first scene's start, so that the next take holds only the change of
  // scenes.
  TakeJournal();

  const Task<> load = scenes::Load("Second", scenes::Mode::Single);
  EXPECT_FALSE(scenes::IsLoaded("Second"));
  ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
  // The old scene is fully destroyed before the new one creates anything.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("first off", "first destroyed", "second created", "second on", "second started"));
  EXPECT_TRUE(kept);
  EXPECT_EQ(scenes::ActiveName(), "Second");
}

TEST_F(SceneTest, SharedAssetLivesUntilItsLastRelease) {
  assets::Register<SharedAsset>("Shared");
  const Ref<SharedAsset> asset = assets::LoadAny("Shared");
  EXPECT_EQ(assets::LoadAny("Shared"), asset);
  // The asset was loaded twice, so the first release leaves one use and the second ends it.
  assets::Release("Shared");
  EXPECT_TRUE(asset);
  assets::Release("Shared");
  EXPECT_FALSE(asset);
}

}  // namespace
