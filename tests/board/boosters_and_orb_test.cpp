/*
 * Plays scenario levels in the running game and checks how boosters, the orb, the video offers and
 * the ball swap behave there. Enter boots the game and loads a board under a chosen level number.
 * Use grants one booster, goes through its buttons and a touch on the board, and expects the
 * booster to be spent. The tests then read the outcome from the current gameplay, the player's
 * inventory and the level snapshot.
 */
#include "board/boosters/boosters_system.h"
#include "board/launcher/shooter.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "engine/render/camera.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/level_hud.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/stage/multiple_room_level_system.h"
#include "ui/boosters/booster_selected_controller.h"
#include "ui/boosters/buy_booster_popup.h"
#include "ui/hud/hud.h"
#include "ui/hud/orb/orb_ui.h"
#include "ui/screens/ui_system.h"

namespace {

using Boosters::BoosterTypes;

class BoostersAndOrb : public GameTest {
 protected:
  // Looked up afresh on each call, so a test that enters several levels in a row does not hold on
  // to an earlier one.
  static LevelsBasedGameplay& Gameplay() { return *LevelsBasedGameplay::Current(); }
  static PieceFinder& Finder() { return Gameplay().GetPiecesManager().GetPieceFinder(); }
  static BoosterInventory& Inventory() { return PlayerData::Current().GetBoosterInventory(); }
  static int OrbValue() { return LevelSnapshot::Get().OrbValue().Value(); }

  // Pieces in the launcher are skipped, so one waiting to be shot is not taken for one on the
  // board. The result is null if nothing matches, and the first one found if several do.
  static Ref<Piece> Ball(int value) {
    const PieceList& found = Finder().GetPiecesByCondition([value](const Piece& piece) {
      return piece.Value().PieceValueInScale() == value && !piece.GetPieceLogic().IsInShooter();
    });
    return found.empty() ? nullptr : found.front();
  }

  static std::filesystem::path LevelFile(const std::string& file) {
    return platform::ShippedAssetFolder() / "../tests/scenarios/levels" / file;
  }

  // The level number is given apart from the file, so the same board can be played as level 6 or
  // as level 8, with different features open.
  void Enter(int level, const std::string& file) {
    Boot();
    // A path that starts with a slash is used as it stands, such as the one from WithOrbMaximum. A
    // bare name like "locks.json" is looked up among the scenario levels.
    const std::filesystem::path path = file.starts_with('/') ? std::filesystem::path(file) : LevelFile(file);
    Play(fmt::format("level {} {}", level, path.string()));
    RunSeconds(1);
  }

  // The orb's level, with another maximum; a file in the player's folder.
  std::string WithOrbMaximum(int maximum) {
    std::string text = files::Read(LevelFile("orb_chain.json"));
    const std::string from = "\"_maxValue\": 30";
    // The text must match to the letter. If it is not there, find returns npos and replace throws
    // out_of_range, so no test goes on with the old maximum.
    text.replace(text.find(from), from.size(), fmt::format("\"_maxValue\": {}", maximum));
    const std::filesystem::path path = DataFolder() / "orb_maximum.json";
    files::Write(path, text);
    return path.string();
  }

  void Use(BoosterTypes type, const std::string& name, Vec3 target) {
    Inventory().AddBooster(type, 1, TransactionInfo::Cheat());
    Play("tap Button_" + name);
    RunSeconds(1);
    // The touch command takes fractions of the screen, so pixels are divided by the camera's size:
    // 540 on a width of 1080 becomes 0.5.
    const Vec2 point = Vec2(CinemachineCameraController::GetWorldToScreenPoint(target)) /
                       CinemachineCameraController::GetCamera()->PixelSize();
    Play(fmt::format("touch {} {}", point.x, point.y));
    RunSeconds(0.3f);
    Play("tap Use");
    Play("until gone BoosterSelectedUI");
    RunSeconds(2);
    // Expecting 0 relies on the player having had none of this booster before the one granted
    // above.
    EXPECT_EQ(Inventory().GetBoosterQuantity(type), 0);
  }
};

}  // namespace

// Booster 2 is the horizontal blast, while reward 101 is the vertical one.
TEST(BoosterKinds, NamesAndRewardsCrossOverAndEndInNothing) {
  using Boosters::BoostersSystem;
  EXPECT_EQ(BoostersSystem::GetTrackingName(BoosterTypes::HORIZONTAL_LINE_BLAST), "booster_glove");
  EXPECT_EQ(BoostersSystem::GetTrackingName(static_cast<BoosterTypes>(5)), "booster_unknown");
  EXPECT_EQ(BoostersSystem::GetTrackingName(static_cast<BoosterTypes>(-1)), "booster_unknown");
  EXPECT_EQ(BoostersSystem::GetRewardType(BoosterTypes::HORIZONTAL_LINE_BLAST),
            ERewardType::BoosterHorizontalLineBlast);
  EXPECT_EQ(BoostersSystem::GetBoosterType(ERewardType::BoosterVerticalLineBlast),
            BoosterTypes::VERTICAL_LINE_BLAST);
  for (const int reward : {98, 104, 0})
    EXPECT_EQ(BoostersSystem::GetBoosterType(static_cast<ERewardType>(reward)), BoosterTypes::INVALID)
        << reward;
  // Going to the reward and back must return the same booster, which also means that no two
  // boosters share a reward.
  for (const BoosterTypes type : Boosters::kAllBoosterTypes)
    EXPECT_EQ(BoostersSystem::GetBoosterType(BoostersSystem::GetRewardType(type)), type);
}

// Each booster opens at the level of its row in the tutorials sheet: the hammer at 5, the vertical blast
// at 8.
TEST_F(BoostersAndOrb, ABoosterOpensAtItsOwnLevel) {
  // Level 6 is past the hammer's 5 but short of the vertical blast's 8. Level 8 itself must
  // already count as open.
  for (const auto& [level, button, opens] :
       {std::tuple(6, "HAMMER", true), std::tuple(6, "VERTICAL_LINE_BLAST", false),
        std::tuple(8, "VERTICAL_LINE_BLAST", true)}) {
    Enter(level, "booster_targets.json");
    Play(fmt::format("tap Button_{}", button));
    RunSeconds(1);
    // The player has no such booster in stock, so an open button answers the tap with the offer to
    // buy one, and a closed button does not.
    EXPECT_EQ(static_cast<bool>(UiPackage::UiSystem::GetStackedUiScreen<BuyBoosterPopup>()), opens)
        << button << " at level " << level;
  }
}

TEST_F(BoostersAndOrb, TheHammerIsAimedInASecondRoom) {
  Enter(14, "three_rooms.json");
  // Destroying the room's lock takes the place of meeting its goals and sends the board on to the
  // next room.
  Gameplay().GetPiecesManager().DestroyPiece(Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).at(0));
  ASSERT_TRUE(RunUntil([] { return !Gameplay().GetMultipleRoomLevelSystem().IsBoardTransitioning(); }));
  RunSeconds(3);
  // Use works out the touch from the camera as it stands now, after the move, so a ball in the
  // second room must still be hit.
  Use(BoosterTypes::HAMMER, "HAMMER", Ball(64)->Position());
  EXPECT_FALSE(Ball(64));
}

TEST_F(BoostersAndOrb, TheHammerOpensAnOrdinaryLock) {
  Enter(14, "locks.json");
  const PieceList locks = Finder().GetPiecesWithLayer(PieceLayerTypes::Lock);
  ASSERT_EQ(locks.size(), 2u);
  Use(BoosterTypes::HAMMER, "HAMMER", locks.front()->Position());
  // One blow opens the whole lock, although each lock in this file still wants two balls.
  EXPECT_EQ(Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).size(), 1u);
  EXPECT_TRUE(Logged("Sound hammer_smash"));
}

// Aimed at a room's lock, which only the room's goals open, the hammer was spent for nothing.
TEST_F(BoostersAndOrb, TheHammerIsNotSpentOnARoomsLock) {
  Enter(14, "three_rooms.json");
  const PieceList locks = Finder().GetPiecesWithLayer(PieceLayerTypes::Lock);
  ASSERT_EQ(locks.size(), 1u);
  // The steps are written out because Use waits for the booster screen to go and expects the
  // booster to be spent, and here neither may happen.
  Inventory().AddBooster(BoosterTypes::HAMMER, 1, TransactionInfo::Cheat());
  Play("tap Button_HAMMER");
  RunSeconds(1);
  const Vec2 point = Vec2(CinemachineCameraController::GetWorldToScreenPoint(locks.front()->Position())) /
                     CinemachineCameraController::GetCamera()->PixelSize();
  Play(fmt::format("touch {} {}", point.x, point.y));
  RunSeconds(0.3f);
  Play("tap Use");
  RunSeconds(2);
  EXPECT_EQ(Inventory().GetBoosterQuantity(BoosterTypes::HAMMER), 1);
  // The screen stays up with the booster unspent, so the player can still aim elsewhere.
  EXPECT_TRUE(UiPackage::UiSystem::GetStackedUiScreen<BoosterSelectedUI>());
  EXPECT_EQ(Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).size(), 1u);
}

TEST_F(BoostersAndOrb, AFullOrbMakesAPowerUpWhichEitherLineBlastSetsOffFromAfar) {
  for (const bool row : {true, false}) {
    Enter(14, "booster_targets.json");
    Gameplay().GetOrbSystem().ForceFill();
    RunSeconds(5);
    // The full orb has turned into the power-up by now, and its points have gone back to 0.
    EXPECT_EQ(OrbValue(), 0);
    ASSERT_EQ(Finder().GetPowerups().size(), 1u);
    const Vec3 powerUp = Finder().GetPowerups().front()->Position();
    // The aim is 2.5 to the side for the row and 6 above for the column, so it is the line of the
    // blast, not the aimed point, that has to reach the power-up.
    row ? Use(BoosterTypes::HORIZONTAL_LINE_BLAST, "HORIZONTAL_LINE_BLAST", powerUp + Vec3(2.5f, 0, 0))
        : Use(BoosterTypes::VERTICAL_LINE_BLAST, "VERTICAL_LINE_BLAST", powerUp + Vec3(0, 6, 0));
    RunSeconds(3);
    EXPECT_TRUE(Finder().GetPowerups().empty());
  }
}

TEST_F(BoostersAndOrb, MergesFillTheOrbFromItsLevelOn) {
  // The same two shots bring nothing at level 3 and 10 points at level 4, where the orb starts to
  // count.
  for (const auto& [level, points] : {std::pair(3, 0), std::pair(4, 10)}) {
    Enter(level, "booster_targets.json");
    Play("shoot 3");
    Play("shoot 3");
    RunSeconds(4);
    EXPECT_EQ(OrbValue(), points);
  }
}

TEST_F(BoostersAndOrb, ATopBallThatNoGoalWantsFillsTheOrb) {
  Enter(14, "booster_targets.json");
  // The upper 1024 falls on the lower one, and they merge into a 2048. That ball has to leave the
  // board and bring the orb 200 points.
  for (const float y : {1.f, 3.f}) {
    Gameplay().GetPiecesManager().CreateNoNotifiedPiece(PieceDefinition::Ball({1024, 1}), {-2.3f, y, 0});
  }
  EXPECT_TRUE(RunUntil([] { return OrbValue() == 200; }));
  EXPECT_FALSE(Ball(2048));
}

TEST_F(BoostersAndOrb, EitherVideoOfferGivesAPowerUpAndLetsPlayGoOn) {
  using enum LevelHud::RvGameplayType;
  for (const auto& [offer, button] : {std::pair(Orb, "OrbVideo"), std::pair(Shooter, "PowerUpVideo")}) {
    Enter(14, "booster_targets.json");
    Gameplay().ShowRvType(true, offer);
    RunSeconds(1);
    Play(fmt::format("tap {}", button));
    EXPECT_TRUE(RunUntil([] { return !Finder().GetPowerups().empty(); })) << button;
    // This shot comes after the gift, when the offer must no longer hold up play.
    Play("shoot 3");
  }
}

// Nothing flies while the HUD is away, so the points and the conversion must not wait for a flight.
TEST_F(BoostersAndOrb, WithTheHudAwayAChainStillFillsTheOrbAndTheOrbStillConverts) {
  Enter(14, "orb_chain.json");
  UiPackage::UiSystem::InstantCloseScreen<Hud>();
  // A second 4 lands on the first, and their 8 on the 8 beside them.
  Gameplay().GetPiecesManager().CreateNoNotifiedPiece(PieceDefinition::Ball({4, 1}), {-2.6f, 2, 0});
  // The chain's two merges, 4 + 4 and 8 + 8, bring 30 points, which is exactly this file's
  // maximum. The 30 has to be caught before looking for the power-up, because the conversion sets
  // the value back to 0.
  EXPECT_TRUE(RunUntil([] { return OrbValue() == 30; }));
  EXPECT_TRUE(RunUntil([] { return !Finder().GetPowerups().empty(); }));
  EXPECT_EQ(OrbValue(), 0);
}

// An orb of no points is always full: it converts, and shows an empty meter rather than a fraction of zero.
TEST_F(BoostersAndOrb, AnOrbOfNoPointsConvertsAndShowsNothing) {
  const std::string level = WithOrbMaximum(0);
  Enter(14, level);
  EXPECT_TRUE(RunUntil([] { return !Finder().GetPowerups().empty(); }));
  const float shown = UiPackage::UiSystem::GetStackedUiScreen<Hud>()->GetOrbUi().GetOrbBar().OrbProgress();
  // Dividing 0 by 0 in floating point gives NaN, which equals nothing, so this comparison would
  // fail on it too.
  EXPECT_EQ(shown, 0);
}

TEST_F(BoostersAndOrb, TheSwapVideoChangesTheBallInTheLauncher) {
  Boot();
  Play("level 14");
  Play("until ready");
  RunSeconds(1);
  // A copy of the value, to compare with whatever piece is in front after the swap.
  const PieceValue before = Gameplay().GetShooter()->CurrentPieces().front()->Value();
  Play("tap SwapBall");
  RunSeconds(1);
  Play("tap Video");
  Play("until gone SwapBallRVPopup");
  RunSeconds(2);
  EXPECT_NE(Gameplay().GetShooter()->CurrentPieces().front()->Value(), before);
}
