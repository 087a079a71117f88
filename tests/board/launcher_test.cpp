/*
 * Sets a launcher above the bare board and checks what it deals, how it moves, and how it refills
 * after shots, hiding, a reset or a swap. Begin puts the level data into the shared LevelSnapshot
 * before it creates the shooter, then enables it and waits for the first pieces. The bag tests
 * need no board and work on ShooterData alone.
 */
#include "board/board_test.h"
#include "board/launcher/aiming_line.h"
#include "board/launcher/shooter.h"
#include "board/launcher/shooter_data.h"
#include "level/controller/level_snapshot.h"

namespace {

using Values = std::vector<int>;

class LauncherTest : public BoardTest {
 protected:
  void Begin(int moves, std::vector<int> scriptedTiers = {}) {
    LevelData level;
    level._availableMoves = moves;
    // With a single weight the bag deals only 2s, so any other value comes from the script or a
    // swap.
    level._levelShooterData._weightsPiecesBag = {1};
    level._levelShooterData._customSpawnPieces = std::move(scriptedTiers);
    LevelSnapshot::Get().SetNewLevelData(level, "test", false);
    shooter = Instantiate<Shooter>(Shooter::kTemplate);
    shooter->Init(*manager, {0, 10, 0});
    shooter->EnableAfterPresentation();
    RunSeconds(1);
  }

  Values Held() const { return NumbersOf(shooter->CurrentPieces()); }

  Ref<Shooter> shooter;
};

TEST_F(LauncherTest, DealsTheScriptThenTheBagAndNeverMoreThanTheMovesLeft) {
  Begin(3, {5, 3});
  // Scripted tiers are powers of two: 5 is a 32 and 3 is an 8. With one move left, only one piece
  // is held.
  for (const Values& held : {Values{32, 8}, Values{8, 2}, Values{2}}) {
    EXPECT_EQ(Held(), held);
    EXPECT_TRUE(shooter->Shoot());
    // Refused, because the refill has not come yet.
    EXPECT_FALSE(shooter->Shoot());
    RunSeconds(1);
  }
  EXPECT_TRUE(Held().empty());
  EXPECT_FALSE(shooter->Shoot());
  EXPECT_EQ(LevelSnapshot::Get().RemainingMoves(), 0);
}

TEST_F(LauncherTest, KeepsThePieceBetweenTheWallsAndAimsAtWhatItWouldHit) {
  Begin(3, {6});
  // The walls are 3.5 from the middle, and the piece's centre stops one radius short of them.
  const float limit = 3.5f - Radius(64);
  const Ref<AimingLine> line = shooter->GetNode().GetInChildren<AimingLine>();
  EXPECT_NEAR(line->Length(), 10, 0.05);

  Ball(16, limit);
  shooter->Move({50, 0, 0});
  RunFrames();
  EXPECT_NEAR(shooter->CurrentPieces()[0]->Position().x, limit, 0.001);
  // The 16 lies on the floor right below, so the line ends one diameter sooner.
  EXPECT_NEAR(line->Length(), 10 - 2 * Radius(16), 0.05);
}

TEST_F(LauncherTest, RefillsWhenShownIfItWasHiddenJustAfterAShot) {
  Begin(5);
  shooter->Shoot();
  shooter->Hide();
  RunSeconds(1);
  EXPECT_FALSE(shooter->Shoot());
  shooter->Show();
  RunSeconds(1);
  EXPECT_EQ(Held().size(), 2u);
  EXPECT_TRUE(shooter->Shoot());
}

TEST_F(LauncherTest, ARetryInMidRefillLeavesNothingBehind) {
  Begin(5);
  shooter->Shoot();
  RunSeconds(0.1);
  shooter->Reset();
  RunSeconds(1);
  // Only the ball already shot remains.
  EXPECT_EQ(Numbers(), Values{2});
  shooter->EnableAfterPresentation();
  RunSeconds(1);
  EXPECT_TRUE(shooter->Shoot());
}

TEST_F(LauncherTest, ASwapGivesAnotherValueEvenFromABagOfOne) {
  Begin(5);
  shooter->ChangePieceInShooterRandom();
  // Only the front piece changes.
  EXPECT_EQ(Held(), (Values{4, 2}));
  EXPECT_TRUE(shooter->Shoot());
}

using BagTest = EngineTest;

TEST_F(BagTest, FollowsTheBoardUpwardsOnly) {
  ShooterData bag({._startTier = 1, ._weightsPiecesBag = {3, 0, 1}});
  // All rows run on the same bag, so their order matters: the last board drops to tiers 1 and 2,
  // yet the bag stays at 3 to 7.
  const struct {
    Vec2Int board;
    Vec2Int dealt;
  } steps[] = {{{1, 5}, {1, 3}}, {{1, 6}, {1, 5}}, {{1, 20}, {1, 5}}, {{3, 8}, {3, 7}}, {{1, 2}, {3, 7}}};
  for (const auto& [board, dealt] : steps) {
    bag.UpdateBag(board.x, board.y, {2, 4});
    std::set<int> tiers;
    for (int draw = 0; draw < 200; ++draw) tiers.insert(bag.GetNextShooterPieceValue(0).GetTierGlobal());
    EXPECT_EQ(Vec2Int(*tiers.begin(), *tiers.rbegin()), dealt)
        << "a board of " << board.x << " to " << board.y;
    // The count rules out gaps: 3 to 7 must show five tiers.
    EXPECT_EQ(std::ssize(tiers), dealt.y - dealt.x + 1);
  }
}

TEST_F(BagTest, SharesMovesOutByWeight) {
  // Exact shares would be 2.5, 2.5 and 5, and the odd move goes to the first.
  EXPECT_EQ(ShooterData::GetAmountOfPiecesAccordingToWeightsAndMoves({1, 1, 2}, 10), (Values{3, 2, 5}));
  EXPECT_EQ(ShooterData::GetAmountOfPiecesAccordingToWeightsAndMoves({0, 5, 0}, 2), (Values{0, 2, 0}));
}

}  // namespace
