/*
 * Drives the pieces manager on a small physics board: pieces are put down at chosen places, time
 * is run, and the tests look at what is left and where it stands. The first group covers ids,
 * removal messages, what keeps a level from completing, explosions and stacked balls. The second
 * covers merging, where a piece is first reserved for a partner and then replaced by one of a
 * higher value. Messages are gathered in a text log, so their order is checked along with their
 * number.
 */
#include "board/actions/action_explosion_helper.h"
#include "board/actions/piece_system_action.h"
#include "board/board_test.h"
#include "pieces/piece_messages.h"

namespace {

using namespace GlobalGameMessages::GameplayMessages;
using Values = std::vector<int>;
using PiecesManagerTest = BoardTest;
using MergeTest = BoardTest;

int ChainStep() { return PieceChainReactionsAsset::Get().GetChainReactionStep("piece")->Value(); }

// The handler keeps a reference to the log, so the log must outlive the subscription. Tests
// declare the log first, which makes it the last to be destroyed.
template <class Message>
Subscription Note(std::string& log, const char* word) {
  return broker::Subscribe<Message>([&log, word] { log += word; });
}

TEST_F(PiecesManagerTest, KeepsALayoutsIdsUnlessTheyAreTakenOrNegative) {
  std::vector<PieceDefinition> layout;
  for (int id : {7, 7, -1, 5000}) layout.emplace_back(id, PieceDefinition::Ball(Value(2)));
  manager->CreateGameplayLayout(layout);
  Ball(4, 9);

  Values ids;
  for (const Ref<Piece>& piece : manager->GameplayPieces()) ids.push_back(piece->Id());
  // The first 7 is kept, the second becomes 1001 and the -1 becomes 1002. 5000 is free and stays,
  // and the ball added afterwards continues from it with 5001.
  EXPECT_EQ(ids, (Values{7, 1001, 1002, 5000, 5001}));
}

TEST_F(PiecesManagerTest, AnnouncesEachLayerAndPieceOnceHoweverItGoes) {
  std::string log;
  const Subscription layers = Note<PieceLayerRemovedMessage>(log, "layer ");
  const Subscription pieces = Note<PieceRemovedMessage>(log, "piece ");

  manager->DestroyPiece(Ball(2, 0));
  Ball(2, 0)->ActiveLayer()->DisableLayer();
  RunFrames();
  Ball(2, 0);
  manager->ResetGameplayLayout();
  // Three balls go, but the log must hold two pairs, each with the layer ahead of its piece.
  EXPECT_EQ(log, "layer piece layer piece ");
  EXPECT_TRUE(Numbers().empty());
  EXPECT_TRUE(manager->GetPieceFinder().AreAllPiecesReadyToCompleteLevel());
}

TEST_F(PiecesManagerTest, WhatIsInFlightHoldsTheLevelOpenUntilItIsGone) {
  PieceFinder& finder = manager->GetPieceFinder();
  const Ref<Piece> flying = Ball(2, 0);
  // A piece handed to the UI no longer shows up in overlap queries, yet it still counts as
  // unfinished until it is destroyed.
  manager->ChangePieceToUI(*flying);
  EXPECT_TRUE(finder.GetPiecesOverlapSphere(Vec3(0), 5).empty());
  EXPECT_FALSE(finder.AreAllPiecesReadyToCompleteLevel());
  manager->DestroyUiPiece(flying);
  EXPECT_TRUE(finder.AreAllPiecesReadyToCompleteLevel());

  // As when a restart destroys the projectile that carries it.
  manager->CreateBallForUi(Value(8), UIType::Goal).GetNode().Destroy();
  RunFrames();
  EXPECT_TRUE(finder.AreAllPiecesReadyToCompleteLevel());

  const PieceSystemAction firework;
  finder.AddSpecialSystem(firework);
  EXPECT_FALSE(finder.AreAllPiecesReadyToCompleteLevel());
  finder.RemoveSpecialSystem(firework);
  EXPECT_TRUE(finder.AreAllPiecesReadyToCompleteLevel());
}

TEST_F(PiecesManagerTest, AnExplosionPushesOnlyWhatIsInReach) {
  const Ref<Piece> near = Ball(2, 1.5f);
  const Ref<Piece> far = Ball(4, -6);
  // The balls stand 1.5 and 6 from the centre, on either side of the reach of 4.
  ActionExplosionHelper::CreateExplosion(*manager, Vec3(0), 4, 750);
  RunSeconds(0.3);
  EXPECT_GT(near->Position().x, 2);
  EXPECT_NEAR(far->Position().x, -6, 0.01);
}

// Dropped dead on the top of another, a ball rolls off to one side, as a real one would, and the same way
// every run.
TEST_F(PiecesManagerTest, ABallDroppedOnTheTopOfAnotherRollsOff) {
  const auto drop = [this] {
    const Ref<Piece> below = Ball(8, 0);
    // With the lower ball resting on y = 0, contact would be at 2 * Radius(8) + Radius(4), so the
    // last 1 is the height of the drop.
    const Ref<Piece> above = manager->CreateNoNotifiedPiece(PieceDefinition::Ball(Value(4)),
                                                            {0, 2 * Radius(8) + Radius(4) + 1, 0});
    RunSeconds(3);
    const Vec3 offset = above->Position() - below->Position();
    EXPECT_GT(std::abs(offset.x), Radius(8)) << "it stands on the other";
    const Vec3 at = above->Position();
    manager->DestroyPiece(above);
    manager->DestroyPiece(below);
    // Gives the destroyed pair time to go, so that the second drop starts from the same empty
    // board as the first.
    RunFrames(2);
    return at;
  };
  const Vec3 first = drop();
  EXPECT_EQ(drop(), first);
}

// In a well as wide as they are, a ball on the top of another cannot roll off: it is pushed once, and the two
// fall asleep rather than being pushed at every step.
TEST_F(PiecesManagerTest, ABallWedgedOnTheTopOfAnotherFallsAsleep) {
  const float radius = Radius(8);
  for (const float side : {-1.f, 1.f}) {
    // The box is 2 wide, so its inner face is at radius + 1.001 - 1, which leaves the balls 0.001
    // of room on each side.
    Node& wall = Node::Create("Wall").SetPosition({side * (radius + 1.001f), 5, 0});
    wall.SetLayer(Layers::BORDER_INT);
    wall.Add<BoxCollider>(Vec3(2, 10, 4));
  }
  const Ref<Piece> below = Ball(8, 0);
  const Ref<Piece> above =
      manager->CreateNoNotifiedPiece(PieceDefinition::Ball(PieceValue(8, 2)), {0, 3 * radius + 0.5f, 0});
  RunSeconds(3);
  // Stacked straight up, the upper centre is at 3 * radius, so 2.5 leaves room for settling but
  // not for a fall.
  EXPECT_GT(above->Position().y, 2.5f * radius) << "it left the top";
  EXPECT_TRUE(above->GetPiecePhysics().IsSleeping());
  EXPECT_TRUE(below->GetPiecePhysics().IsSleeping());
}

TEST_F(MergeTest, OnlyEqualsWithinTheMagnetsReachMerge) {
  // The gap is measured between the surfaces, not the centres. Equal 2s merge across 0.25 but not
  // across 0.4, a 2 and a 4 stay apart even when touching, and so do two 2048s.
  const struct {
    int left, right;
    float gap;
    Values after;
  } cases[] = {{2, 2, 0.25f, {4}}, {2, 2, 0.4f, {2, 2}}, {2, 4, 0, {2, 4}}, {2048, 2048, 0, {2048, 2048}}};
  for (const auto& [left, right, gap, after] : cases) {
    manager->ResetGameplayLayout();
    Ball(left, 0);
    Ball(right, Radius(left) + gap + Radius(right));
    RunSeconds(1);
    EXPECT_EQ(Numbers(), after) << left << " and " << right << ", " << gap << " apart";
  }
}

TEST_F(MergeTest, NothingMergesThroughAnotherPiece) {
  const Ref<Piece> between = Ball(4, 0);
  between->SetPieceScale(Vec3(0.2f));
  between->GetPiecePhysics().SetIsKinematic(true);
  between->GetNode().SetPosition({0, Radius(2), 0});
  // The 2s are 0.24 apart, within the 0.25 at which equals do merge, so it is the small fixed
  // piece between them that has to prevent it.
  Ball(2, -Radius(2) - 0.12f);
  Ball(2, Radius(2) + 0.12f);
  RunSeconds(1);
  EXPECT_EQ(Numbers(), (Values{4, 2, 2}));
}

TEST_F(MergeTest, PicksThePartnerThatStartsAChainAndCountsTheChain) {
  const float pitch = 2 * Radius(2) + 0.1f;
  // The row is 2, 2, 2, 4. If the middle 2 took the left one, the chain would end there; with the
  // right one it makes a 4 beside the 4, which then becomes an 8.
  const Ref<Piece> deadEnd = Ball(2, -pitch);
  Ball(2, 0);
  Ball(2, pitch);
  Ball(4, pitch + Radius(2) + Radius(4) + 0.05f);

  std::string log;
  const Subscription merged = Note<PieceMergedMessage>(log, "merged ");
  const Subscription created =
      broker::Subscribe<PieceCreatedMessage>([&log](const PieceCreatedMessage& message) {
        // The step is read while the message is handled, so it must already have been advanced
        // when the new piece is announced.
        log += fmt::format("{} at step {}, ", message.piece->Value().GetPieceValueString(), ChainStep());
      });
  RunSeconds(2);
  EXPECT_EQ(log, "merged merged 4 at step 1, merged merged 8 at step 2, ");
  EXPECT_TRUE(deadEnd);
  EXPECT_EQ(ChainStep(), 0);
}

TEST_F(MergeTest, APieceIsFreeAgainWhenItsPartnerIsDestroyedOnTheWay) {
  const Ref<Piece> survivor = Ball(8, 0);
  const Ref<Piece> victim = Ball(8, 2 * Radius(8) + 0.2f);
  // Destroying the victim before it is reserved would test nothing, as the survivor would not yet
  // be waiting for it.
  ASSERT_TRUE(RunUntil([&] { return victim->GetPieceLogic().IsReserved(); }));
  manager->DestroyPiece(victim);
  RunSeconds(1);
  EXPECT_EQ(Numbers(), Values{8});
  EXPECT_TRUE(survivor->GetPieceLogic().IsIdle());
}

TEST_F(MergeTest, AWandRaisesABallOnce) {
  Ball(16, 0)->ReceiveTrigger(TriggerTypes::BoosterMagicWand);
  RunSeconds(1);
  EXPECT_EQ(Numbers(), Values{32});
}

}  // namespace
