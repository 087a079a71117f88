/*
 * Runs tweens, a clip player and curves against known easing values. Coroutines that wait on a
 * tween show when it lets its waiters go, whether it finished, was killed or lost its node. The
 * last test stands apart from the engine and checks how a curve is read and written.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_player.h"
#include "engine/data/archive.h"
#include "support/engine_test.h"

namespace {

class TweenTest : public EngineTest {
 protected:
  Node& node = Node::Create("Node");
};

// Takes the tween by value, so that the suspended coroutine holds a handle of its own.
Task<> Await(Tween tween) { co_await tween; }

TEST_F(TweenTest, ItWaitsMovesAndCompletesOnce) {
  int completions = 0;
  const Tween tween =
      tween::Move(node, {4, 0, 0}, 1, Ease::InQuad).Delay(0.5f).OnComplete([&] { ++completions; });
  const Task<> waiter = Await(tween);
  RunSeconds(1);
  // After the delay of 0.5 the move has run for half its second, and InQuad gives 0.5 * 0.5 * 4 =
  // 1.
  EXPECT_NEAR(node.Position().x, 1, 0.1);
  EXPECT_TRUE(waiter.IsRunning());
  RunSeconds(1);
  // The tween ended at 1.5 seconds, so completing it again must change nothing and call nothing.
  tween.Complete();
  EXPECT_EQ(node.Position().x, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(waiter.Succeeded());
}

TEST_F(TweenTest, KillingItOrItsOwnerReleasesWaitersWithoutCompleting) {
  Node& doomed = Node::Create("Doomed");
  // Completion must not be reported for a tween that was cut short, so any call fails the test.
  // The waiters still have to end, or their tasks would hang.
  const auto fail = [] { ADD_FAILURE(); };
  const Task<> killed = Await(tween::Scale(node, 3, 1).OnComplete(fail));
  const Task<> orphaned = Await(tween::Scale(doomed, 3, 1).OnComplete(fail));
  tween::KillAll(node);
  doomed.Destroy();
  RunSeconds(2);
  EXPECT_EQ(node.LocalScale().x, 1);
  EXPECT_TRUE(killed.Succeeded());
  EXPECT_TRUE(orphaned.Succeeded());
}

TEST_F(TweenTest, OverlappingPunchesEndAtTheOriginalScale) {
  for (int punch = 0; punch < 3; ++punch) {
    // Each punch begins while the one before still holds the node enlarged. If it took that scale
    // as its origin, the node would end above 1.
    tween::PunchScale(node, Vec3(0.5f), 0.5f);
    RunFrames(2);
    EXPECT_GT(node.LocalScale().x, 1.3);
  }
  RunSeconds(1);
  EXPECT_EQ(node.LocalScale(), Vec3(1));
}

TEST_F(TweenTest, APlayerTurnsRoundWhereItStands) {
  auto& player = node.Add<TweenPlayer>().Use(Clip().Scale(node, {{0, 0}, {1, 1, Ease::Linear}}));
  int completions = 0;
  player.onComplete = [&] { ++completions; };
  player.PlayForward();
  RunSeconds(0.6);
  player.PlayBackward();
  RunSeconds(0.2);
  // 0.6 seconds forward and 0.2 back leave it at 0.4; a player that started over from either end
  // would miss this.
  EXPECT_NEAR(node.LocalScale().x, 0.4, 0.02);
  player.PlayForward();
  RunSeconds(1);
  // Already at the end, so this plays nothing and reports no second completion.
  player.PlayForward();
  RunFrames();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(player.IsPlaying());
  player.Rewind();
  EXPECT_EQ(node.LocalScale().x, 0);
}

// A window draws fewer frames once nothing is on its way: a tween that ends is, one that loops for ever is
// the scenery's slow motion.
TEST_F(TweenTest, OnlyATweenThatEndsKeepsTheFramesLively) {
  const Tween pulse = tween::Scale(node, 1.1f, 0.5f).Loops(-1, true);
  RunSeconds(2);
  EXPECT_GT(frame::SecondsSinceLively(), 1.5);
  const Tween move = tween::Move(node, {4, 0, 0}, 1).Delay(0.5f);
  RunSeconds(0.3f);
  EXPECT_GT(frame::SecondsSinceLively(), 1.5) << "a tween that waits moves nothing yet";
  RunSeconds(1);
  // The move runs from 0.5 to 1.5 seconds after its start, and this is 1.3. The next check, at
  // 2.3, comes about 0.8 seconds after its end.
  EXPECT_LT(frame::SecondsSinceLively(), 0.05);
  RunSeconds(1);
  EXPECT_GT(frame::SecondsSinceLively(), 0.5);
}

TEST(CurveTest, ItIsStoredAsKeysAnEaseOrANumber) {
  // Each text goes with its value at 0.5: keys from 0 to 4 give 2, OutQuad gives 1 - 0.5 * 0.5 =
  // 0.75, a number is constant and no keys give 0. The value is read from the copy, so writing is
  // tested too.
  const std::pair<const char*, float> cases[] = {
      {R"([[0, 0], [1, 4, "Linear"], [2, 0]])", 2}, {R"("OutQuad")", 0.75f}, {"3", 3}, {"[]", 0}};
  for (const auto& [text, halfway] : cases) {
    Curve curve, copy;
    records::Read(Json::Parse(text), curve);
    records::Read(records::Write(curve), copy);
    EXPECT_FLOAT_EQ(copy.Evaluate(0.5f), halfway) << text;
  }
  // An unknown ease, keys that run back in time and a key without a value are refused.
  for (const char* text : {R"("Sideways")", "[[1, 0], [0, 1]]", "[[1]]"}) {
    Curve curve;
    EXPECT_THROW(records::Read(Json::Parse(text), curve), DataError) << text;
  }
}

}  // namespace
