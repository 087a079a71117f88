// Ball eaters and board objects, met by real shots. The launcher holds nothing but 8s.

#include <fstream>

#include "board/objects/balloons/balloon.h"
#include "board/objects/obstacles/obstacle.h"
#include "board/objects/portals/portal.h"
#include "board/objects/walls/shrinking_wall.h"
#include "board/objects/water/water.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "engine/animation/animator.h"
#include "game_support/game_test.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/stage/board_measures.h"
#include "level/stage/level.h"
#include "level/stage/multiple_room_level_system.h"
#include "level/stage/object_manager.h"
#include "pieces/layers/ball_eaters/piece_layer_lock.h"
#include "pieces/layers/chains/chain_link.h"

namespace {

class ObjectsInPlayTest : public GameTest {
 protected:
  static LevelsBasedGameplay& Gameplay() { return *LevelsBasedGameplay::Current(); }
  static PieceFinder& Finder() { return Gameplay().GetPiecesManager().GetPieceFinder(); }

  void Enter(const std::string& name) {
    Boot();
    Play("level 2 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels" / name).string());
  }

  void Shoot(float x, float seconds = 3) {
    Play("until ready");
    Play(fmt::format("shoot {}", x));
    RunSeconds(seconds);
  }

  // What each lock on view still wants, oldest first.
  static std::vector<int> LockLives() {
    std::vector<int> lives;
    for (const Ref<Piece>& piece : Finder().GetPiecesWithLayer(PieceLayerTypes::Lock)) {
      lives.push_back(piece->GetPieceLayers().GetActiveLayer<PieceLayerLock>()->Lives());
    }
    return lives;
  }

  // In the level file's order.
  template <class T>
  static T& BoardObject(int index) {
    return *Gameplay().GetObjectManager().GetAllObjectsWithComponent<T>().at(index);
  }

  static float Heading(const Node& node) { return glm::degrees(std::atan2(node.Right().y, node.Right().x)); }

  static PieceList Balls() {
    return Finder().GetPiecesByCondition(
        [](const Piece& piece) { return piece.IsBall() && !piece.GetPieceLogic().IsInShooter(); });
  }
};

}  // namespace

TEST_F(ObjectsInPlayTest, LocksEatTheirValuesInOrderAndTheOldestIsServedFirst) {
  Enter("locks.json");  // They want 16 16, and 16 32.
  for (const std::vector<int>& lives : {std::vector{1, 2}, {2}, {1}}) {
    Shoot(-3);
    Shoot(-3);
    EXPECT_EQ(LockLives(), lives);
    EXPECT_TRUE(Balls().empty());
  }
  Shoot(-3);
  Shoot(-3);
  EXPECT_EQ(LockLives(), std::vector{1});
  EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(ObjectsInPlayTest, ALockSmashedWhileItSwallowsLeavesNoBallHanging) {
  Enter("locks.json");
  const Ref<Piece> lock = Finder().GetPiecesWithLayer(PieceLayerTypes::Lock).at(0);
  Shoot(-3);
  Shoot(-3, 0);
  ASSERT_TRUE(RunUntil([&] { return lock->ActiveLayer()->IsActing(); }));
  EXPECT_TRUE(lock->ReceiveTrigger(TriggerTypes::BoosterHammer));
  RunSeconds(2);
  EXPECT_EQ(LockLives(), std::vector{2});
  EXPECT_TRUE(Finder().AreAllPiecesReadyToCompleteLevel());
}

// The first room has a room lock; the second one's lock wants a 16, which the first room makes too.
TEST_F(ObjectsInPlayTest, ThreeRoomsAreWonByShotsAndAgainAfterARetry) {
  Enter("locked_rooms.json");
  for (const bool retry : {true, false}) {
    EXPECT_FALSE(Finder()
                     .GetPiecesWithLayer(PieceLayerTypes::Lock)
                     .at(0)
                     ->ReceiveTrigger(TriggerTypes::BoosterHammer));
    for (int room = 0; room < 2; ++room) {
      ASSERT_EQ(Gameplay().CurrentLevel()->CurrentBoardPartIndex(), room);
      Shoot(-3, 8);
    }
    ASSERT_EQ(Gameplay().CurrentLevel()->CurrentBoardPartIndex(), 2);
    if (retry) {
      Gameplay().FailAndRetryLevel(/*livesPurchased=*/false);
      Play("until state Playing");
    }
  }
  Shoot(-3, 0);
  Play("until state WinCelebration");
}

// The second room's lock wants a 16; one is made of that room's 8 while the board moves down to it.
TEST_F(ObjectsInPlayTest, ABallMadeWhileTheBoardMovesWaitsForTheMoveToEnd) {
  Enter("locked_rooms.json");
  const MultipleRoomLevelSystem& rooms = Gameplay().GetMultipleRoomLevelSystem();
  Shoot(-3, 0);
  ASSERT_TRUE(RunUntil([&] { return rooms.IsBoardTransitioning(); }));
  const Ref<Piece> eight = Finder().GetPieceById(3);
  ASSERT_TRUE(RunUntil([&] { return eight->GetNode().IsActive(); }));
  const Ref<Piece> sixteen =
      Gameplay().GetPiecesManager().CreateUpgradedAnimatedBallWithNoDamage(*eight, axis::Left);
  Gameplay().GetPiecesManager().DestroyPiece(eight);
  while (rooms.IsBoardTransitioning()) {
    EXPECT_TRUE(sixteen);
    EXPECT_EQ(LockLives(), std::vector{1});
    RunFrames();
  }
  EXPECT_TRUE(RunUntil([&] { return !sixteen; }));
  EXPECT_TRUE(RunUntil([&] { return Gameplay().CurrentLevel()->CurrentBoardPartIndex() == 2; }));
}

// A 4 lies where each of the first two rooms' locks appears, and must end on the lock, not in the floor.
TEST_F(ObjectsInPlayTest, BallsWhereARoomLockAppearsAreLaidOnItAndGoDownWithTheRooms) {
  Enter("balls_on_locks.json");
  RunSeconds(1);
  for (int room = 0; room <= 2; ++room) {
    if (room > 0) Shoot(-3, 8);
    ASSERT_EQ(Gameplay().CurrentLevel()->CurrentBoardPartIndex(), room);
    const float floor = -board_measures::kRoomLength * static_cast<float>(room);
    for (const Ref<Piece>& ball : Balls()) {
      if (!ball->GetNode().IsActive()) continue;  // In a room further down.
      EXPECT_GT(ball->Position().y, floor) << room << " " << ball->Value().PieceValueInScale();
    }
  }
  EXPECT_EQ(Balls().size(), 3u);
}

TEST_F(ObjectsInPlayTest, ObstaclesTurnSteadilyByTurnsAndWhenPushed) {
  Enter("obstacles.json");
  const Node& steady = BoardObject<Obstacle>(0).Rotor();
  const Node& byTurns = BoardObject<Obstacle>(1).Rotor();
  const Node& free = BoardObject<Obstacle>(2).Rotor();

  const float before = Heading(steady);
  RunSeconds(1);
  EXPECT_NEAR(std::remainder(Heading(steady) - before, 360.f), -90, 4);
  EXPECT_NEAR(Heading(free), 0, 1);

  Shoot(-3, 1.5f);
  EXPECT_GT(std::abs(Heading(free)), 10);
  EXPECT_NEAR(free.Position().y, 7, 0.05f);
  EXPECT_NEAR(Heading(byTurns), 42, 0.1f);  // The last whole step before 45.
  Shoot(-3);
  EXPECT_NEAR(Heading(byTurns), 0, 0.1f);
}

class TurnBasedRotatorTest : public EngineTest {};

// A jump of 45 is no whole number of steps: a turn ends with a step back, which must not cut the next one
// short.
TEST_F(TurnBasedRotatorTest, EveryTriggerTurnsByTheJump) {
  Node& rotor = Node::Create("Rotor");
  auto& rotator = Node::Create("Rotator").Add<TurnBasedRotator>();
  rotator.Setup({._rotationJumpAfterTurn = 45, ._waitTimeBeforeTurn = 0}, rotor);
  for (const float heading : {42.f, 84.f}) {
    rotator.OnTurnDone();
    RunSeconds(1);
    EXPECT_NEAR(glm::degrees(std::atan2(rotor.Right().y, rotor.Right().x)), heading, 0.1f);
  }
}

TEST_F(ObjectsInPlayTest, AFlexibleArmBendsUnderABallAndSpringsBack) {
  Enter("obstacles.json");
  const Node& tip = *BoardObject<Obstacle>(3).GetNode().Children().back();
  Shoot(-1.2f, 0);
  RunSeconds(0.1f);
  Balls().at(0)->GetPiecePhysics().SetPosition({-1.2f, 4.5f, 0});  // Below the obstacle that is above it.
  EXPECT_TRUE(RunUntil([&] { return tip.Position().y < 2.7f; }));
  RunSeconds(6);
  EXPECT_NEAR(tip.Position().y, 3, 0.2f);
}

TEST_F(ObjectsInPlayTest, APortalPassesABallOnAtItsSpeed) {
  Enter("portals.json");
  EXPECT_FALSE(BoardObject<Portal>(0).IsPortalActive());
  Shoot(-2, 0.1f);
  const Ref<Piece> ball = Balls().at(0);
  const auto speed = [&] { return glm::length(ball->GetPiecePhysics().Velocity()); };

  float entrySpeed = 0;
  ASSERT_TRUE(RunUntil([&] {
    entrySpeed = std::max(entrySpeed, speed());
    return BoardObject<Portal>(0).IsAnimated();
  }));
  ASSERT_TRUE(RunUntil([&] { return speed() > 0; }));
  EXPECT_GT(ball->Position().x, 1);
  EXPECT_NEAR(speed(), entrySpeed, 1.5f);
  EXPECT_LT(ball->GetPiecePhysics().Velocity().x, -0.9f * speed());
  EXPECT_NEAR(ball->PieceScale().x, ball->InitialScale().x, 0.001f);
}

TEST_F(ObjectsInPlayTest, PortalsShutWhileAPieceLiesNearOneAndOpenOnceItHasGone) {
  Enter("portals.json");
  const auto setIsActive = [] {
    const bool first = BoardObject<Portal>(0).IsPortalActive();
    return BoardObject<Portal>(1).IsPortalActive() == first ? std::optional(first) : std::nullopt;
  };
  Shoot(0);
  EXPECT_EQ(setIsActive(), true);

  Piece& lying =
      Gameplay().GetPiecesManager().CreateNoNotifiedPiece(PieceDefinition::Ball({4, 1}), {-2, 4.5f, 0});
  lying.GetPiecePhysics().GetRigidBody().SetUseGravity(false);
  Shoot(0);
  EXPECT_EQ(setIsActive(), false);
  lying.GetPiecePhysics().SetPosition({0, 8, 0});
  RunSeconds(1);
  EXPECT_EQ(setIsActive(), true);
}

// A ball spat out faster than a physics step takes it through the exit's zone is never seen there: the set
// must not wait for it to leave. Three shots at the entry of a bare pair go through, each time. A pair whose
// exit throws a 16 back into its entry passes it on a few times, then lets it fall past, and the board rests.
TEST_F(ObjectsInPlayTest, APairOfPortalsPassesEveryBallShotAtIt) {
  struct Layout {
    Vec3 entry;
    Vec3 exit;
    float exitDegrees;  // 90 faces left, -90 right.
    int tier = 3;       // Of the launcher's balls: an 8.
  };
  const auto portal = [](int id, Vec3 at, float degrees) {
    const float half = glm::radians(degrees) / 2;
    return Json::Object(
        {{"_position", Json::Object({{"x", at.x}, {"y", at.y}, {"z", 0}})},
         {"_rotation", Json::Object({{"x", 0}, {"y", 0}, {"z", std::sin(half)}, {"w", std::cos(half)}})},
         {"TemplatePath", "Templates/PortalSectionDefinition"},
         {"_templateDefinition", Json::Object({{"$type", "PortalSectionDefinition, Game"}, {"_id", id}})}});
  };
  const Json set =
      Json::Object({{"TemplatePath", "Templates/PortalsTemplateDefinition"},
                    {"_templateDefinition", Json::Object({{"$type", "PortalsTemplateDefinition, Game"},
                                                          {"_id", 3},
                                                          {"_memberIDs", Json::Array({1, 2})}})}});
  std::ifstream shipped(platform::ShippedAssetFolder() / "../tests/scenarios/levels/portals.json");
  Json level = Json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
  Json& layoutJson = *level.Find("_levelData")->Find("_levelLayout");

  for (const Layout& layout : {Layout{{-2, 4, 0}, {2.6f, 1, 0}, 90}, Layout{{0.5f, 3, 0}, {-2.6f, 6, 0}, -90},
                               Layout{{-2, 3, 0}, {2, 6, 0}, 90}, Layout{{-2, 3, 0}, {2, 6, 0}, 90, 4}}) {
    SCOPED_TRACE(fmt::format("entry at ({}, {}), tier {}", layout.entry.x, layout.entry.y, layout.tier));
    layoutJson.Set("_templates", Json::Array({portal(1, layout.entry, 0),
                                              portal(2, layout.exit, layout.exitDegrees), set}));
    level.Find("_levelData")->Find("_levelShooterData")->Set("_startTier", layout.tier);
    const std::filesystem::path file = DataFolder() / "pair.json";
    std::ofstream(file) << level.Dump();
    Boot();
    Play("level 2 " + file.string());
    const Portal& entry = BoardObject<Portal>(0);
    const Portal& exit = BoardObject<Portal>(1);
    for (int shot = 1; shot <= 3; ++shot) {
      SCOPED_TRACE(fmt::format("shot {}", shot));
      Shoot(layout.entry.x, 0);
      EXPECT_TRUE(RunUntil([&] { return entry.IsAnimated(); }, 4)) << "falls through";
      Play("until rest");
      EXPECT_TRUE(RunUntil([&] { return entry.IsPortalActive() && exit.IsPortalActive(); }, 0.1))
          << "grey once the ball has gone";
    }
  }
}

TEST_F(ObjectsInPlayTest, WaterSlowsAndLiftsABallAndFollowsBottlesAndSponges) {
  Enter("water.json");
  const Water& water = BoardObject<Water>(0);
  Shoot(0, 0.1f);
  const Ref<Piece> ball = Balls().at(0);
  ASSERT_TRUE(RunUntil([&] { return ball->Position().y < water.Top() - 0.5f; }));
  ASSERT_TRUE(RunUntil([&] { return ball->GetPiecePhysics().Velocity().y > 0; }));
  EXPECT_GT(ball->Position().y, 1);
  RunSeconds(4);
  EXPECT_NEAR(ball->Position().y, water.Top(), 0.3f);

  for (const auto& [kind, fill] :
       {std::pair{PieceLayerTypes::WatterBottle, 0.8f}, {PieceLayerTypes::WaterSponge, 0.f}}) {
    Finder().GetPiecesWithLayer(kind).at(0)->ReceiveTrigger(TriggerTypes::MergeNearby);
    RunSeconds(4);
    EXPECT_FLOAT_EQ(water.FillAmount(), fill);
    EXPECT_NEAR(ball->Position().y, water.Top(), 0.6f);
  }
  EXPECT_EQ(ball->GetPiecePhysics().GetRigidBody().Drag(), ball->GetPiecePhysics().StoredDrag());
}

// Two 8s apart are lost on the last move, two together make the 16 that wins; either way the balls float.
// The level must end as soon as they are still, not when the patience for a restless board runs out.
TEST_F(ObjectsInPlayTest, FloatingBallsComeToRestAndTheLevelEndsPromptly) {
  for (const auto& [shots, end] : {std::pair{std::array{-2.5f, 2.5f}, "state Lose"},
                                   {std::array{0.f, 0.f}, "screen ClearScoreLevelWonScreen"}}) {
    Enter("floating.json");
    const Water& water = BoardObject<Water>(0);
    Shoot(shots[0]);
    Shoot(shots[1], 0);
    const double shot = frame::Time();
    ASSERT_TRUE(RunUntil([] { return Finder().AreAllPiecesSleeping(); }, 4)) << end;
    for (const Ref<Piece>& ball : Balls()) EXPECT_NEAR(ball->Position().y, water.Top(), 0.1f) << end;
    Play(fmt::format("until {}", end));
    EXPECT_LT(frame::Time() - shot, 4) << end;
  }
}

// Blocked for a turn, then one 128; two turns later two 256s; then no more.
TEST_F(ObjectsInPlayTest, ASpawnerKeepsToItsScheduleAndStartsOverOnARetry) {
  const auto spawnedValue = [] {
    int sum = 0;
    for (const Ref<Piece>& ball : Balls()) {
      if (const int value = ball->Value().PieceValueInScale(); value >= 128) sum += value;
    }
    return sum;
  };
  Enter("spawner.json");
  Shoot(-3);
  Shoot(-3, 0.6f);  // In mid-drop.
  Gameplay().FailAndRetryLevel(/*livesPurchased=*/false);
  Play("until state Playing");

  for (const int expected : {0, 128, 128, 640, 640, 640}) {
    Shoot(-3);
    EXPECT_EQ(spawnedValue(), expected);
  }
  for (const Ref<Piece>& ball : Balls()) EXPECT_LT(ball->Position().y, 4);
  EXPECT_TRUE(Finder().AreAllPiecesReadyToCompleteLevel());
}

TEST_F(ObjectsInPlayTest, APigEatsItsBallAndAFedPresentHandsOutPowerUps) {
  Enter("pig_and_present.json");  // Each wants a 16; two more balls lie ready for the gifts.
  for (const PieceLayerTypes kind : {PieceLayerTypes::Pig, PieceLayerTypes::PresentBox}) {
    EXPECT_EQ(Finder().GetPiecesWithLayer(kind).size(), 1u);
    Shoot(-3);
    Shoot(-3, 5);
    EXPECT_TRUE(Finder().GetPiecesWithLayer(kind).empty());
  }
  EXPECT_EQ(Finder().GetPowerups().size(), 2u);
  EXPECT_TRUE(Finder().AreAllPiecesReadyToCompleteLevel());
}

// It wants a 16 and a 32, and has a segment for each.
TEST_F(ObjectsInPlayTest, AShrinkingWallReelsInASegmentForEachBallAndTheHammer) {
  Enter("shrinking_wall.json");
  const Ref<ShrinkingWall> wall = &BoardObject<ShrinkingWall>(0);
  Shoot(2, 4);  // Merges with the 8 that lies there.
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->Lives(), 1);
  EXPECT_EQ(wall->Members().size(), 1u);
  EXPECT_EQ(State()["goals"][0]["left"].AsInt(), 1);

  Finder()
      .GetPiecesWithLayer(PieceLayerTypes::ShrinkingWall)
      .at(0)
      ->ReceiveTrigger(TriggerTypes::BoosterHammer);
  RunSeconds(3);
  EXPECT_FALSE(wall);
  EXPECT_TRUE(Finder().GetPiecesWithLayer(PieceLayerTypes::ShrinkingWall).empty());
  Play("until state WinCelebration");
}

// Each link belongs to one chain, and a retry builds every chain anew from its records.
TEST_F(ObjectsInPlayTest, ChainsAreBuiltAgainOnARetry) {
  Enter("all_chains.json");
  const auto links = [] { return scenes::FindAll<ChainLink>().size(); };
  const size_t atStart = links();
  EXPECT_EQ(atStart, 10u + 10 + 10 + 10 + 7 + 7);
  // The 4 at one end of a steel chain leaves, and the chain drops that end.
  Gameplay().GetPiecesManager().DestroyPiece(Finder().GetPieceById(7));
  RunSeconds(0.1f);
  EXPECT_EQ(links(), atStart - 1);
  Gameplay().FailAndRetryLevel(/*livesPurchased=*/false);
  Play("until state Playing");
  RunSeconds(1);
  EXPECT_EQ(links(), atStart);
  EXPECT_EQ(State()["goals"][0]["left"].AsInt(), 3);
}

// A broken chain goes once its links' fade has played out, however long that takes.
TEST_F(ObjectsInPlayTest, ABrokenChainWaitsForItsLinksToFade) {
  Enter("all_chains.json");
  for (const Ref<ChainLink>& link : scenes::FindAll<ChainLink>())
    link->GetNode().Get<Animator>()->SetSpeed(0.5f);
  const auto links = [] { return scenes::FindAll<ChainLink>().size(); };
  const size_t atStart = links();
  const auto chainsLeft = [this](int kind) { return State()["goals"][kind]["left"].AsInt(); };
  // The 16 is all that holds its steel chain of ten links, which drops the link at the ball and breaks; the
  // 64 holds a golden chain of ten whose end link it hides.
  Gameplay().GetPiecesManager().DestroyPiece(Finder().GetPieceById(3));
  Gameplay().GetPiecesManager().DestroyPiece(Finder().GetPieceById(5));
  RunSeconds(1.5f + 0.4f + 0.2f);
  EXPECT_EQ(links(), atStart - 1);
  EXPECT_EQ(chainsLeft(0), 3);
  EXPECT_EQ(chainsLeft(1), 3);
  RunSeconds(0.5f);
  EXPECT_EQ(links(), atStart - 20);
  EXPECT_EQ(chainsLeft(0), 2);
  EXPECT_EQ(chainsLeft(1), 2);
}

// The links inside a ball that holds a chain pass through the ball, but never through the board.
TEST_F(ObjectsInPlayTest, AChainStaysOnTheBoardThroughAGame) {
  Enter("all_chains.json");
  Play("wait 2");
  Play("autoplay greedy");
  for (const Ref<ChainLink>& link : scenes::FindAll<ChainLink>()) {
    const Vec3 at = link->GetNode().Position();
    EXPECT_LT(std::abs(at.x), 3.5f) << link->GetNode().Name();
    EXPECT_GT(at.y, 0) << link->GetNode().Name();
  }
}

// A level file cannot set a balloon's forces or a ribbon's size, whatever it says.
TEST_F(ObjectsInPlayTest, ABalloonFromAFileHasItsDefaultsAndKeepsToItsSpeedLimit) {
  Enter("balloons.json");
  Balloon& balloon = BoardObject<Balloon>(0);
  EXPECT_EQ(balloon.GetNode().Name(), "Balloon_1_0");
  EXPECT_EQ(BoardObject<BalloonRibbon>(0).GetNode().LocalScale(), Vec3(0, 0, 1));
  RunSeconds(1);
  EXPECT_NEAR(balloon.GetNode().Position().y, 4, 0.01f);  // No up force.

  // The limit holds from the next step on; what is left of it then is the drag's.
  for (const float speed : {12.f, 10.f}) {
    balloon.Body().SetVelocity({0, -speed, 0});
    RunSeconds(0.1);
    EXPECT_LE(glm::length(balloon.Body().Velocity()), 10) << speed;
    EXPECT_GT(glm::length(balloon.Body().Velocity()), 9) << speed;
  }
}
