#include "ui/tutorials/tutorial_system.h"

#include "board/input/gameplay_input.h"
#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/flat_renderers.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "look/kit.h"
#include "pieces/live/piece.h"
#include "publisher/utils/data_prefs.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"

namespace {

// A sequence that owns itself for the test, read as a designer would write it.
std::unique_ptr<TutorialSequence> SequenceOf(std::string_view json) {
  auto sequence = std::make_unique<TutorialSequence>();
  records::Read(Json::Parse(json), *sequence);
  return sequence;
}

// Dims and blocks, then waits on "Wait", which an observer or the test ends.
constexpr std::string_view kBlockingSequence = R"({
  "_tutorialID": "Tutorial_Test", "_playOnlyOnce": true,
  "_actions": [
    {"$type": "TutorialActionFade", "actionID": "FadeOn", "immediate": true, "FadeVisible": true},
    {"$type": "TutorialActionTouchesBlock", "actionID": "Block", "immediate": true, "isTouchesAvailable": false},
    {"$type": "TutorialActionDefinition", "actionID": "Wait"}
  ]})";

// The disk, counting the times that the player's record is replaced.
class RecordCountingFileSystem : public FileSystem {
 public:
  int playerRecords = 0;

  void Rename(const Path& from, const Path& to) override {
    if (to.filename().string().starts_with("_player_data")) ++playerRecords;
    FileSystem::Rename(from, to);
  }
};

class TutorialSystemTest : public GameTest {
 protected:
  TutorialSystemTest() { playtestOptions.noTutorials = false; }

  static TutorialSystem& Tutorials() { return Service<TutorialSystem>(); }
  static bool TouchBlocked() { return UiPackage::UiSystem::Instance()->TouchBlocker().IsActive(); }
  bool Faded() {
    RunSeconds(0.5);
    return State()["tutorial"]["fade"].AsBool();
  }
  // Level 8 brings ice, which is presented before its booster's tutorial.
  void CloseTheIcesPresentation() {
    Play("until button Continue");
    Play("tap Continue");
  }
  // Boots with that preference and those ids in the profile.
  void BootWith(const std::optional<std::string>& stored, const std::vector<std::string>& profile) {
    BootAtLevel(3);
    stored ? prefs::SetString(TutorialSystem::FINISHED_TUTORIALS_KEY, *stored)
           : prefs::DeleteKey(TutorialSystem::FINISHED_TUTORIALS_KEY);
    PlayerData::Current().GetTutorialsData().SetFinishedTutorials(profile);
    Boot();
  }
};

TEST_F(TutorialSystemTest, TheStoredListAndTheProfileAreMergedAtStartUp) {
  struct Case {
    std::optional<std::string> stored;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> profile = {"Tutorial_B", "Tutorial_C"};
  for (const Case& test : std::vector<Case>{
           {std::nullopt, {"Tutorial_B", "Tutorial_C"}},
           {R"(["Tutorial_A","Tutorial_B"])", {"Tutorial_A", "Tutorial_B", "Tutorial_C"}},
           // A value that is not a list of ids is no reason to stop: the profile's copy serves.
           {"not json", {"Tutorial_B", "Tutorial_C"}},
           {R"({"Tutorial_A":true})", {"Tutorial_B", "Tutorial_C"}},
           {R"(["Tutorial_A",7])", {"Tutorial_B", "Tutorial_C"}},
       }) {
    SCOPED_TRACE(test.stored.value_or("absent"));
    BootWith(test.stored, profile);
    std::vector<std::string> finished = Tutorials().FinishedTutorials();
    std::vector<std::string> expected = test.expected;
    // The city's first visit was recorded by the boot at level 3 as well.
    std::erase(finished, "CityTutorial");
    EXPECT_EQ(finished, expected);
    for (const std::string& id : expected) EXPECT_TRUE(Tutorials().IsFinishedTutorial(id));
    // Only a new finish rewrites the preference.
    EXPECT_EQ(prefs::GetString(TutorialSystem::FINISHED_TUTORIALS_KEY), test.stored.value_or(""));
    EXPECT_EQ(State()["faults"].AsInt(), 0);
  }
}

TEST_F(TutorialSystemTest, ANewFinishIsStoredInBothCopiesAndRunsTheActiveSequencesCallback) {
  BootWith(std::nullopt, {});
  const auto sequence = SequenceOf(kBlockingSequence);
  int callbacks = 0;
  Tutorials().StartTutorialSequence(*sequence, [&] { ++callbacks; });
  Tutorials().FinishTutorial("Tutorial_Other");
  Tutorials().FinishTutorial("Tutorial_Other");
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(Tutorials().IsFinishedTutorial("Tutorial_Other"));
  EXPECT_NE(prefs::GetString(TutorialSystem::FINISHED_TUTORIALS_KEY).find("\"Tutorial_Other\""),
            std::string::npos);
  Tutorials().CancelSequence(*sequence);
}

TEST_F(TutorialSystemTest, ASequenceRunsItsActionsInOrderAndIsRecordedOnlyWhenPlayedOnce) {
  BootWith(std::nullopt, {});
  for (const bool once : {true, false}) {
    SCOPED_TRACE(once);
    const std::string id = once ? "Tutorial_Once" : "Tutorial_Again";
    const auto sequence = SequenceOf(fmt::format(R"({{"_tutorialID": "{}", "_playOnlyOnce": {}, "_actions": [
        {{"$type": "TutorialActionDefinition", "actionID": "First"}},
        {{"$type": "TutorialActionDefinition", "actionID": "Second", "immediate": true}},
        {{"$type": "TutorialActionDefinition", "actionID": "Third"}}]}})",
                                                 id, once));
    Tutorials().StartTutorialSequence(*sequence, nullptr);
    EXPECT_EQ(Tutorials().ActiveTutorialAction().Value(), &sequence->Action("First"));
    // A second start while one runs is dropped, not queued.
    const auto other = SequenceOf(kBlockingSequence);
    Tutorials().StartTutorialSequence(*other, nullptr);
    EXPECT_EQ(Tutorials().ActiveTutorialSequence().Value(), sequence.get());
    // A completion of another action than the current one changes nothing.
    Tutorials().FinishTutorialAction(sequence->Action("Third"));
    EXPECT_EQ(sequence->CurrentActionIndex(), 0);
    Tutorials().FinishTutorialAction(sequence->Action("First"));
    EXPECT_EQ(Tutorials().ActiveTutorialAction().Value(), &sequence->Action("Third"));
    Tutorials().FinishTutorialAction(sequence->Action("Third"));
    EXPECT_EQ(Tutorials().ActiveTutorialSequence().Value(), nullptr);
    EXPECT_EQ(Tutorials().IsTutorialFinished(id), once);
    EXPECT_EQ(sequence->CurrentActionIndex(), 0);
  }
}

TEST_F(TutorialSystemTest, ASequenceCutShortTakesBackItsFadeBlockerAndLiftedElements) {
  BootWith(std::nullopt, {});
  const auto sequence = SequenceOf(kBlockingSequence);
  Node& element = UiPackage::UiSystem::Instance()->GetNode().AddChild("Lifted");
  look::Widget(element).Clickable();
  const Ref<TutorialUIElement> lifted =
      element.Add<TutorialUIElement>(std::vector<const TutorialActionDefinition*>{&sequence->Action("Wait")});

  Tutorials().StartTutorialSequence(*sequence, nullptr);
  EXPECT_TRUE(TouchBlocked());
  EXPECT_TRUE(Faded());
  EXPECT_TRUE(lifted->IsActivated());
  EXPECT_EQ(element.Get<Canvas>()->SortingOrder(), UiPackage::SortingOrders::TutorialHighlight);

  Tutorials().CancelSequence(*sequence);
  EXPECT_FALSE(TouchBlocked());
  EXPECT_FALSE(Faded());
  EXPECT_FALSE(lifted->IsActivated());
  EXPECT_FALSE(element.Get<Canvas>());
  EXPECT_FALSE(Tutorials().IsTutorialFinished("Tutorial_Test"));

  // Played to its end, a sequence leaves the fade and the blocker as its actions set them.
  const auto ending = SequenceOf(R"({"_tutorialID": "Tutorial_Ends", "_actions": [
      {"$type": "TutorialActionFade", "actionID": "FadeOn", "immediate": true, "FadeVisible": true}]})");
  Tutorials().StartTutorialSequence(*ending, nullptr);
  EXPECT_EQ(Tutorials().ActiveTutorialSequence().Value(), nullptr);
  EXPECT_TRUE(Faded());
  Tutorials().StartTutorialSequence(*SequenceOf(R"({"_tutorialID": "Tutorial_Clears", "_actions": [
      {"$type": "TutorialActionFade", "actionID": "FadeOff", "immediate": true, "FadeVisible": false}]})"),
                                    nullptr);
  EXPECT_FALSE(Faded());
  // The element names actions of a sequence that ends with the test.
  element.Destroy();
  RunFrames(1);
}

TEST_F(TutorialSystemTest, ObserversCutShortGiveTheLauncherBack) {
  BootWith(std::nullopt, {});
  Play("level 2");
  const auto sequence = SequenceOf(R"({"_tutorialID": "Tutorial_Launcher", "_actions": [
      {"$type": "TutorialActionDefinition", "actionID": "Hold"},
      {"$type": "TutorialActionDefinition", "actionID": "Swap"}]})");
  Node& node = LevelsBasedGameplay::Current()->GetNode().AddChild("Observers");
  node.Add<TutorialActionObserverTimerBlockInput>(sequence->Action("Hold"), 5.f);
  node.Add<ShooterBallsSwappedActionObserver>(sequence->Action("Swap"), true, 0.f);
  RunFrames(2);
  GameplayInput& input = LevelsBasedGameplay::Current()->GetGameplayInput();
  Shooter& shooter = *LevelsBasedGameplay::Current()->GetShooter();

  Tutorials().StartTutorialSequence(*sequence, nullptr);
  EXPECT_TRUE(input.IsBlocked());
  Tutorials().CancelSequence(*sequence);
  EXPECT_FALSE(input.IsBlocked());

  Tutorials().StartTutorialSequence(*sequence, nullptr);
  Tutorials().FinishTutorialAction(sequence->Action("Hold"));
  EXPECT_TRUE(shooter.ShootBlocked());
  Tutorials().CancelSequence(*sequence);
  EXPECT_FALSE(shooter.ShootBlocked());

  // Played through, the timer frees the aiming itself.
  Tutorials().StartTutorialSequence(*sequence, nullptr);
  RunSeconds(5.5);
  EXPECT_FALSE(input.IsBlocked());
  EXPECT_EQ(Tutorials().ActiveTutorialAction().Value(), &sequence->Action("Swap"));
  shooter.BallsSwapped.Fire();
  EXPECT_FALSE(shooter.ShootBlocked());
  EXPECT_EQ(Tutorials().ActiveTutorialSequence().Value(), nullptr);
  Play("shoot 0");
  node.Destroy();
  RunFrames(1);
}

// The highest and lowest order among what a piece draws, its selection's shell included.
std::pair<int, int> DrawingOrders(const Piece& piece) {
  std::pair<int, int> orders{INT_MAX, INT_MIN};
  for (const Ref<Drawable>& part : piece.GetNode().GetAllInChildren<Drawable>(Search::All)) {
    orders.first = std::min(orders.first, part->SortingOrder());
    orders.second = std::max(orders.second, part->SortingOrder());
  }
  return orders;
}

// The board's shade dims the level behind the piece that a booster's tutorial lifts; the piece itself must
// be drawn over it, when first shown and once the selector is on it, and among the others once put back.
TEST_F(TutorialSystemTest, APieceLiftedForABoostersTutorialIsDrawnOverTheShade) {
  BootAtLevel(8);
  Play("level 8");
  CloseTheIcesPresentation();
  Play("until button Button_VERTICAL_LINE_BLAST");
  Play("wait 1");
  TutorialSequence& sequence = TutorialSequence::Load("Booster");
  const auto& pick = dynamic_cast<const TutorialBoosterActionDefinition&>(sequence.Action("Booster_Pick"));
  PiecesManager& pieces = LevelsBasedGameplay::Current()->GetPiecesManager();
  const Ref<Piece> lifted = pieces.GetPieceFinder().GetPieceByName(pick.LevelPieceName);
  ASSERT_TRUE(lifted);
  const int onTheBoard = DrawingOrders(*lifted).second;
  const Ref<BoxRenderer> shade = scenes::FindNode("BackgroundOverlay")->Get<BoxRenderer>();

  Play("tap Button_VERTICAL_LINE_BLAST");
  Play("wait 1");
  ASSERT_EQ(Tutorials().ActiveTutorialAction().Value(), &pick);
  EXPECT_GT(DrawingOrders(*lifted).first, shade->SortingOrder());
  const Vec2 point = Vec2(CinemachineCameraController::GetWorldToScreenPoint(lifted->Position())) /
                     CinemachineCameraController::GetCamera()->PixelSize();
  Play(fmt::format("drag 0.5 0.5 {} {}", point.x, point.y));
  Play("wait 1");
  ASSERT_EQ(Tutorials().ActiveTutorialAction().Value(), &sequence.Action("Booster_Use"));
  EXPECT_GT(DrawingOrders(*lifted).first, shade->SortingOrder());
  for (const Ref<Piece>& other : pieces.GameplayPieces()) {
    if (other != lifted)
      EXPECT_LT(DrawingOrders(*other).second, shade->SortingOrder()) << other->GetNode().Name();
  }

  Play("tap Use");
  Play("until gone BoosterSelectedUI");
  ASSERT_TRUE(lifted);
  EXPECT_LE(DrawingOrders(*lifted).second, onTheBoard);
  EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// The first bubble of a booster's tutorial points at that booster's own slot; the hammer's also teaches it
// on a ball that the level's goal can spare.
TEST_F(TutorialSystemTest, ABoostersTutorialPointsAtItsOwnSlot) {
  for (const auto& [level, button] :
       {std::pair(5, "Button_HAMMER"), std::pair(8, "Button_VERTICAL_LINE_BLAST")}) {
    SCOPED_TRACE(button);
    BootAtLevel(level);
    Play(fmt::format("level {}", level));
    if (level == 8) CloseTheIcesPresentation();
    Play("until text A new booster! Tap it to try it.");
    Play("wait 1");
    const Ref<Node> bubble = scenes::FindNode("TutorialBoosterTapBubble");
    ASSERT_TRUE(bubble);
    const Ref<Node> tail = bubble->FindDescendant("Tail");
    ASSERT_TRUE(tail);
    const float slot = UiRect::Of(*scenes::FindNode(button)).ScreenRect().Center().x;
    EXPECT_NEAR(UiRect::Of(*tail).ScreenRect().Center().x, slot, 20);
    const auto& pick = dynamic_cast<const TutorialBoosterActionDefinition&>(
        TutorialSequence::Load("Booster").Action("Booster_Pick"));
    const Ref<Piece> target =
        LevelsBasedGameplay::Current()->GetPiecesManager().GetPieceFinder().GetPieceByName(
            pick.LevelPieceName);
    ASSERT_TRUE(target) << pick.LevelPieceName;
    if (level == 5) EXPECT_LT(target->Value().PieceValueInScale(), 16) << "the goal needs the big ones";
  }
}

// Seeded once, the hammer may have been spent since its tutorial was cut short. Back at its level the
// tutorial then waits, and a hammer bought there is aimed as ever, with a way back.
TEST_F(TutorialSystemTest, ABoostersTutorialWaitsWhileThePlayerHasNone) {
  BootAtLevel(5, 1000);
  DataPrefs::SetString("BoostersTutorial_BoosterHammer", "3");
  Boot();
  Play("level 5");
  Play("until button Button_HAMMER");
  Play("wait 2");
  EXPECT_TRUE(State()["tutorial"]["sequence"].IsNull());
  Play("tap Button_HAMMER");
  Play("tap Buy");
  Play("until screen BoosterSelectedUI");
  Play("tap Cancel");
  Play("until gone BoosterSelectedUI");
  EXPECT_EQ(State()["boosters"]["HAMMER"].AsInt(), 3);
  EXPECT_FALSE(Tutorials().IsTutorialFinished("Tutorial_BoosterHammer"));
  EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// A player past the levels that present most kinds, whose profile lists none of their tutorials, as one whose
// level came from another device: the level's start finishes them all, and writes the record a few times, not
// once for each of them.
TEST_F(TutorialSystemTest, TheTutorialsOfPassedLevelsAreFinishedTogether) {
  BootAtLevel(41);
  Boot();
  const auto disk = std::make_shared<RecordCountingFileSystem>();
  files::Use(disk);
  const size_t finishedBefore = Tutorials().FinishedTutorials().size();
  Play("level 41");
  Play("wait 1");
  files::Use(nullptr);
  EXPECT_TRUE(Tutorials().IsFinishedTutorial("Tutorial_Box"));
  EXPECT_TRUE(Tutorials().IsFinishedTutorial("Tutorial_Ice"));
  // The disk thread writes what is queued when it comes to it, so a slower machine may write the record once
  // or twice more as the level comes up; one write for each tutorial would be many times more.
  const size_t finished = Tutorials().FinishedTutorials().size() - finishedBefore;
  ASSERT_GE(finished, 20u);
  EXPECT_LE(disk->playerRecords, 8);
  EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
