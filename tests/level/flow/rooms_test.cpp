/*
 * Plays a level of three rooms that lie one below the other and checks what changes as each opens.
 * A room is opened by destroying the piece that carries its lock, after which camera, launcher and
 * goal move on. Room() puts all of that into one line of text, so a single comparison covers a
 * room. The second test restarts the game and resumes from the saved player data.
 */
#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/messages/app_messages.h"
#include "core/player/player_data.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/file/level_definition.h"
#include "level/rules/goals/goals_system.h"
#include "level/stage/level.h"
#include "level/stage/multiple_room_level_system.h"
#include "pieces/live/piece.h"
#include "ui/screens/ui_system.h"

namespace {

class RoomsTest : public GameTest {
 protected:
  static std::string File() {
    return (platform::ShippedAssetFolder() / "../tests/scenarios/levels/three_rooms.json").string();
  }
  static LevelsBasedGameplay& Gameplay() { return *LevelsBasedGameplay::Current(); }
  static PieceFinder& Finder() { return Gameplay().GetPiecesManager().GetPieceFinder(); }

  // The finder would pass over the hidden ones.
  static Ref<Piece> Ball(int value) {
    // Searches all pieces of the level for the value at scale 1. Gives the first match, or an
    // empty reference if there is none.
    const PieceList& pieces = Gameplay().GetPiecesManager().GameplayPieces();
    const auto found =
        std::ranges::find(pieces, PieceValue(value, 1), [](Ref<Piece> piece) { return piece->Value(); });
    return found == pieces.end() ? nullptr : *found;
  }

  // All that tells one room from another.
  static std::string Room() {
    // Heights are rounded to whole numbers, the camera's after taking off half a unit. The
    // launcher is then 5 above the camera in each room. A goal must be present.
    return fmt::format(
        "room {}, launcher {:.0f}, camera {:.0f}, goal {}, locks {}",
        Gameplay().CurrentLevel()->CurrentBoardPartIndex(), Gameplay().GetShooter()->GetNode().Position().y,
        CinemachineCameraController::GetCameraPos().y - 0.5f,
        Gameplay().GetGoalsSystem().CurrentGoals().at(0)->PieceDef().GetPieceValue().PieceValueInScale(),
        Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).size());
  }

  void OpenRoom() {
    // Needs a lock in the current room, so it cannot be called in the last one.
    Gameplay().GetPiecesManager().DestroyPiece(Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).at(0));
    ASSERT_TRUE(RunUntil([] { return !Gameplay().GetMultipleRoomLevelSystem().IsBoardTransitioning(); }));
    RunSeconds(1);
  }
};

}  // namespace

TEST_F(RoomsTest, RoomsArePlayedFromTheTopDownAndARetryStartsInTheFirst) {
  Boot();
  Play("level 2 " + File());
  const float ballSize = Ball(32)->PieceScale().x;

  // The first round ends with a retry from the last room and the second must find everything as at
  // the start, including the ball's size. The second round is then played on to the win.
  for (const bool retry : {true, false}) {
    EXPECT_EQ(Room(), "room 0, launcher 10, camera 5, goal 512, locks 1");
    EXPECT_FLOAT_EQ(Ball(32)->PieceScale().x, ballSize);
    EXPECT_FALSE(Ball(64)->GetNode().IsActive());

    OpenRoom();
    EXPECT_EQ(Room(), "room 1, launcher -6, camera -11, goal 256, locks 1");
    EXPECT_TRUE(Ball(64)->GetNode().IsActive());
    // The 32 has dropped from the first room into the second, where balls are 1.25 times as large.
    EXPECT_LT(Ball(32)->Position().y, -12);
    EXPECT_FLOAT_EQ(Ball(32)->PieceScale().x, ballSize * 1.25f);

    OpenRoom();
    EXPECT_EQ(Room(), "room 2, launcher -22, camera -27, goal 8, locks 0");
    if (retry) {
      Gameplay().FailAndRetryLevel(/*livesPurchased=*/false);
      Play("until state Playing");
    }
  }
  Play("shoot -2.5");
  Play("until state WinCelebration");
}

TEST_F(RoomsTest, ALayoutThatAsksForItResumesInTheSavedRoom) {
  // Puts the definition straight into the player's progress, since the flag to resume is set on
  // the object and is not in the file.
  const auto enter = [this] {
    const auto level = LevelDefinition::Deserialize(files::Read(File()), "long");
    level->GetLevelData()._levelLayout.NeedsToLoadFromPlayerData = true;
    PlayerData::Current().GetPlayerProgressionData().ReplacePlayLevel(level);
    UiPackage::UiSystem::RemoveAllScreens();
    broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
    Play("until state Playing");
  };
  BootAtLevel(2);
  enter();
  OpenRoom();
  RunSeconds(2);

  // Starts again on the same folder, so the room can only come from what was saved.
  Boot();
  enter();
  // Goal and lock are those of the second room when reached by play, but launcher and camera stand
  // 9 lower: -15 for -6 and -20 for -11.
  EXPECT_EQ(Room(), "room 1, launcher -15, camera -20, goal 256, locks 1");
  RunSeconds(4);
  EXPECT_NEAR(Ball(32)->Position().y, -24, 2);
}
