// Every kind of layer and board object, met by real shots. To cover a new kind, add a row to kCases.

#include <fstream>

#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "board/powerups/firework_target_selector.h"
#include "board/powerups/piece_firework_system.h"
#include "board/powerups/piece_super_star_system.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game_support/game_test.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/systems/gameplay_systems.h"
#include "pieces/layers/ball_eaters/piece_layer_pig.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/layers/blockers/tiles/piece_layer_tile_renderer.h"
#include "pieces/layers/chains/chain_link.h"
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_layer_life_part.h"

namespace {

// A piece of the layout; ids count from 1 in the order given. The launcher holds nothing but 8s.
struct Placed {
  std::string kind;    // "Box" for PieceLayerBoxDef.
  std::string fields;  // More members of its definition, as JSON.
  Vec2 position;
  int value = 8;
  bool coversBall = false;
};

struct Case {
  std::string goal;  // The kind that the level asks for, 9 of them.
  std::vector<Placed> pieces;
  std::vector<float> shots;
  int collected = 0;
  std::string board;  // What is left, sorted: each piece's top layer, with its health if it has any.
  std::vector<std::string> objects = {};  // Board objects, as BoardObject() writes them.
};

// A layout entry of the definition class `kind`, turned by `angle` degrees.
std::string BoardObject(const std::string& kind, Vec2 position, const std::string& fields, float angle = 0) {
  const float half = glm::radians(angle) / 2;
  return fmt::format(R"({{"_position": {{"x": {}, "y": {}, "z": 0}},
      "_rotation": {{"x": 0, "y": 0, "z": {}, "w": {}}}, "TemplatePath": "Templates/{}",
      "_templateDefinition": {{"$type": "{}, Game"{}{}}}}})",
                     position.x, position.y, std::sin(half), std::cos(half), kind, kind,
                     fields.empty() ? "" : ", ", fields);
}

const std::string kEight = R"({"_pieceValue": {"_pieceValueInScale": 8},
    "_pieceLayerDefinitions": [{"$type": "PieceLayerMergeDef, Game"}]})";

// A shot at x = -2 merges with this ball, right beside whatever stands in the corner.
const Placed kBall{"Merge", "", {-2, 0.47f}};
constexpr Vec2 kCorner{-3, 0.5f};

Case OneHit(const std::string& kind, int health, int collected, std::string board) {
  return {kind, {{kind, fmt::format(R"("_health": {})", health), kCorner}, kBall}, {-2}, collected, board};
}

// Three flower boxes round a ball; the lead also names a piece that does not exist.
std::vector<Placed> FlowerBed(int health) {
  return {{"FlowerBox", "", kCorner},
          {"FlowerBox", "", {-3, 1.5f}},
          {"FlowerBox", "", {-1, 0.5f}},
          {"FlowerBoxLead", fmt::format(R"("_health": {}, "_membersID": [1, 2, 3, 99])", health), {3, 3}},
          kBall};
}

// A straight wall on the floor, left of the ball that the shot merges with.
Case WallHit(const std::string& kind, int health, int collected, std::string board) {
  return {
      kind, {{kind, fmt::format(R"("_health": {})", health), {-3.4f, 0.05f}}, kBall}, {-2}, collected, board};
}

// A slack chain of `kind` ("Chain" or "ChainV2") from `from` to `to`; an end at piece `id` (they count from
// 1) is held by that piece, which must lie there.
Placed ChainOf(const std::string& kind, std::pair<Vec2, int> from, std::pair<Vec2, int> to,
               const std::string& more = "") {
  const Vec3 a(from.first, 0);
  const Vec3 b(to.first, 0);
  const int links = int(glm::distance(a, b) / chain_links::kLength) + 3;
  std::string records;
  int index = 0;
  for (const chain_links::LinkPose& pose : chain_links::Lay(a, b, links)) {
    const Quat& q = pose.rotation;
    records += fmt::format(
        R"({}{{"position": {{"x": {}, "y": {}, "z": 0}}, "rotation": {{"x": {}, "y": {}, "z": {}, "w": {}}},
        "type": {}, "enabledCollisions": true}})",
        index == 0 ? "" : ", ", pose.position.x, pose.position.y, q.x, q.y, q.z, q.w, index % 2 == 1);
    ++index;
  }
  const auto point = [](Vec3 p) { return fmt::format(R"({{"x": {}, "y": {}, "z": 0}})", p.x, p.y); };
  return {
      kind,
      fmt::format(
          R"("_anchor1Id": {}, "_anchor2Id": {}, "_anchor1Pos": {}, "_anchor2Pos": {}, "_linkDefs": [{}]{})",
          from.second, to.second, point(a), point(b), records, more),
      (from.first + to.first) / 2.f};
}

constexpr int kFixed = -1;

const Case kCases[] = {
    OneHit("Box", 1, 1, "Merge"),
    OneHit("Box", 9, 0, "Box3 Merge"),
    OneHit("PaperBox", 1, 1, "Merge"),
    OneHit("Fan", 2, 0, "Fan1 Merge"),
    OneHit("Barrel", 1, 1, "Merge"),
    OneHit("Trunk", 3, 0, "Merge Trunk2"),
    OneHit("BoxMetal", 1, 0, "BoxMetal Merge"),
    OneHit("Butterfly", 1, 1, "Merge"),
    OneHit("BirdCage", 1, 1, "Merge"),
    OneHit("Rock", 1, 1, "Merge"),
    OneHit("Bricks", 1, 0, "Bricks1 Merge"),
    WallHit("DestructibleBoardWall", 1, 1, "Merge"),
    WallHit("DestructibleBoardWall", 3, 0, "DestructibleBoardWall Merge"),
    WallHit("StickyBoardWall", 1, 1, "Merge"),
    {"YarnBall",
     {{"YarnBall", R"("_health": 2)", {-0.9f, 0.63f}}, kBall},
     {-2},
     0,
     "Merge YarnBall1 YarnBall1"},
    {"Ice", {{"Ice", "", kCorner, 4, true}, kBall}, {-2}, 1, "Merge Merge"},
    {"Ice", {{"Ice", "", kCorner, 8, true}}, {-3}, 0, "Ice1 Merge"},
    // The freed ball merges with the one that freed it.
    {"Cage", {{"Cage", "", {-2.96f, 0.54f}, 16, true}, {"Merge", "", {-1.94f, 0.47f}}}, {-1.94f}, 1, "Merge"},
    {"Goal", {{"Goal", "", kCorner}}, {-3}, 1, "Merge"},
    {"Goal", {{"Goal", "", kCorner, 4}, kBall}, {-2}, 0, "Goal Merge"},
    OneHit("Grass", 1, 1, "Merge"),
    OneHit("Grass", 3, 0, "Grass2 Merge"),
    OneHit("HoneyJar", 1, 1, "Merge"),
    OneHit("WaterBottle", 1, 1, "Merge"),
    OneHit("WaterSponge", 1, 1, "Merge"),
    // The merge touches two boxes of the group, and counts once.
    {"FlowerBox", FlowerBed(3), {-2}, 0, "FlowerBox2 FlowerBox2 FlowerBox2 FlowerBoxLead Merge"},
    {"FlowerBox", FlowerBed(1), {-2}, 3, "Merge"},
    {"Box", {{"Dynamite", "", {-2, 0.47f}}, {"Box", "", {0, 0.5f}}}, {-2}, 1, "Merge"},
    {"Box", {{"Firework", "", {-2, 0.47f}}, {"Box", "", {3, 0.5f}}}, {-2}, 1, "Merge"},
    {"Box",
     {{"Star", "", {-2, 0.47f}}, {"Box", "", {0.5f, 0.5f}}, {"Box", "", {3, 0.5f}}},
     {-2},
     1,
     "Box1 Merge"},
    {"Dynamite", {{"SuperStar", "", {-2, 0.47f}}, {"Dynamite", "", {3, 0.47f}}}, {-2}, 1, "Merge Merge"},
    // With nothing to fly to, the jar comes back.
    {"Box", {{"SuperStar", "", {-2, 0.47f}}}, {-2}, 0, "SuperStar"},
    // Two power-ups that merge leave one ball; the other is the shot.
    {"Star", {{"Dynamite", "", {-2.9f, 0.54f}, 32}, {"Star", "", {-1.7f, 0.54f}, 32}}, {3}, 1, "Merge Merge"},
    {"Golden", {{"Golden", "", {-2, 0.47f}}}, {-2}, 0, "Golden"},
    // The shot makes the 16 that each eater wants.
    {"BallEater",
     {{"BallEater", R"("_ballsToEat": [{"_pieceValueInScale": 16}])", {3, 0.5f}}, kBall},
     {-2},
     1,
     ""},
    {"Pig", {{"Pig", R"("_ballsToEat": [{"_pieceValueInScale": 16}])", kCorner}, kBall}, {-2}, 1, ""},
    {"BallEater",
     {{"BallEater", R"("_ballsToEat": [{"_pieceValueInScale": 16}, {"_pieceValueInScale": 8}])", {3, 0.5f}},
      kBall},
     {-2},
     0,
     "Lock"},
    OneHit("Bomb", 3, 0, "Bomb2 Merge"),
    {"TNT", {{"Bomb", "", kCorner}, {"TNT", "", {-3, 2.2f}}, kBall}, {-2}, 1, "Merge"},
    OneHit("Cannon", 1, 1, "Merge"),
    {"Box",
     {{"PhysicsCannon", R"("_health": 2, "_initialRotation": -90)", kCorner}, kBall, {"Box", "", {3, 0.5f}}},
     {-2},
     1,
     "Merge PhysicsCannon1"},
    // The barrel has turned towards the box by the time the shot lands.
    {"Box",
     {{"Cannon", R"("_turnBasedRotationParams": {"_rotationJumpAfterTurn": -90, "_waitTimeBeforeTurn": 0.1})",
       kCorner},
      kBall,
      {"Box", "", {3, 0.5f}}},
     {-2},
     1,
     "Merge"},
    // The ball that the chain holds merges away, and the chain breaks.
    {"Chain", {kBall, ChainOf("Chain", {{-3.2f, 2.5f}, kFixed}, {kBall.position, 1})}, {-2}, 1, "Merge"},
    // With a ball at each end, the chain drops the end of the one that goes and keeps hanging.
    {"Chain",
     {kBall, {"Merge", "", {1, 0.6f}, 32}, ChainOf("Chain", {kBall.position, 1}, {{1, 0.6f}, 2})},
     {-2},
     0,
     "Chain Merge Merge"},
    // Blasts and boosters do not touch a chain.
    {"Chain",
     {{"Dynamite", "", {-2, 0.47f}}, ChainOf("Chain", {{-1, 1.4f}, kFixed}, {{1.5f, 1.4f}, kFixed})},
     {-2},
     0,
     "Chain Merge"},
    // The golden chain breaks with the first ball to go, unless it waits for all.
    {"ChainV2",
     {kBall, {"Merge", "", {1, 0.6f}, 32}, ChainOf("ChainV2", {kBall.position, 1}, {{1, 0.6f}, 2})},
     {-2},
     1,
     "Merge Merge"},
    {"ChainV2",
     {kBall,
      {"Merge", "", {1, 0.6f}, 32},
      ChainOf("ChainV2", {kBall.position, 1}, {{1, 0.6f}, 2}, R"(, "_destructionMode": 0)")},
     {-2},
     0,
     "ChainV2 Merge Merge"},
    // The shot lands far away; after it, the pipe drops an 8 onto the ball beside the box.
    {"Box",
     {{"Box", "", kCorner}, kBall},
     {3},
     1,
     "Merge Merge",
     {BoardObject(
         "TurnBasedSpawnerDef", {-2, 5},
         R"("_spawnCycles": [{"$type": "RegularSpawnCycle, Game", "_pieceDefinition": )" + kEight + "}]")}},
    // Down into one portal, and out of the other, which faces down onto the ball beside the box.
    {"Box",
     {{"Box", "", {3, 0.5f}}, {"Merge", "", {2, 0.47f}}},
     {-2},
     1,
     "Merge",
     {BoardObject("PortalSectionDefinition", {-2, 5}, R"("_id": 1)"),
      BoardObject("PortalSectionDefinition", {2, 3.5f}, R"("_id": 2)", 180),
      BoardObject("PortalsTemplateDefinition", {0, 0}, R"("_id": 3, "_memberIDs": [1, 2])")}},
};

constexpr int kGoalAmount = 9;

// "Box" names PieceLayerBoxDef; the second kind of chain puts its "V2" last.
std::string LayerJson(const std::string& kind, const std::string& fields = "") {
  const bool second = kind.ends_with("V2");
  const std::string name = second ? kind.substr(0, kind.size() - 2) + "DefV2" : kind + "Def";
  return fmt::format(R"({{"$type": "PieceLayer{}, Game"{}{}}})", name, fields.empty() ? "" : ", ", fields);
}

std::string LevelJson(const Case& play) {
  std::string pieces;
  int id = 0;
  for (const Placed& piece : play.pieces) {
    if (id++ > 0) pieces += ", ";
    pieces +=
        fmt::format(R"({{"_id": {}, "_pieceValue": {{"_pieceValueInScale": {}}},
        "_position": {{"x": {}, "y": {}, "z": 0}}, "_pieceLayerDefinitions": [{}{}]}})",
                    id, piece.value, piece.position.x, piece.position.y,
                    piece.coversBall ? LayerJson("Merge") + ", " : "", LayerJson(piece.kind, piece.fields));
  }
  return fmt::format(R"({{"_levelData": {{"_availableMoves": 20, "_levelStarsThresholds": [1, 2, 3],
      "_levelShooterData": {{"_startTier": 3, "_weightsPiecesBag": [1]}},
      "_levelGoalsData": {{"_goals": [{{"_amount": {}, "_pieceDef": {{"_pieceLayerDefinitions": [{}]}}}}]}},
      "_levelLayout": {{"_pieces": [{}], "_levelRooms": [{{"_levelBoardRef": "Board"}}],
      "_templates": [{}]}}}}}})",
                     kGoalAmount, LayerJson(play.goal), pieces, fmt::join(play.objects, ", "));
}

class KindsInPlayTest : public GameTest {
 protected:
  void Enter(const Case& play) {
    Boot();
    const std::filesystem::path file = DataFolder() / "case.json";
    std::ofstream(file) << LevelJson(play);
    Play("level 2 " + file.string());
    Play("wait 1.6");  // Rocks are safe at first.
  }

  static const PieceList& Pieces() {
    return LevelsBasedGameplay::Current()->GetPiecesManager().GameplayPieces();
  }
  int Collected() { return kGoalAmount - State()["goals"][0]["left"].AsInt(); }

  static std::string Board() {
    std::multiset<std::string> names;
    for (const Ref<Piece>& piece : Pieces()) {
      if (piece->GetPieceLogic().IsInShooter()) continue;
      const auto blocker = piece->ActiveLayer().As<PieceLayerBlockerBase>();
      names.insert(ToString(piece->ActiveLayer()->LayerType()) +
                   (blocker ? std::to_string(blocker->Health()) : ""));
    }
    std::string board;
    for (const std::string& name : names) board += (board.empty() ? "" : " ") + name;
    return board;
  }
};

class KindShotTest : public KindsInPlayTest, public testing::WithParamInterface<size_t> {};

TEST_P(KindShotTest, ShowsItsEffectAndCounts) {
  const Case& play = kCases[GetParam()];
  Enter(play);
  for (float x : play.shots) {
    Play(fmt::format("shoot {}", x));
    Play("wait 4");
  }
  EXPECT_EQ(Board(), play.board);
  EXPECT_EQ(Collected(), play.collected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindShotTest, testing::Range(size_t(0), std::size(kCases)),
                         [](const auto& row) {
                           return fmt::format("{}_{}", kCases[row.param].goal, row.param);
                         });

TEST_F(KindsInPlayTest, AHitOfSeveralLivesBreaksOffAPartForEach) {
  Enter(OneHit("Box", 4, 0, ""));
  Piece& box = *Pieces().front();
  box.ReceiveTrigger(TriggerTypes::BoosterHammer, {.damage = 2});
  const auto parts = box.GetNode().GetAllInChildren<PieceLayerLifePart>();
  EXPECT_EQ(std::ranges::count_if(parts, [](const auto& part) { return part->IsIntact(); }), 1);
}

// The parts of a wall's lives that still show.
int ShownLives(const Piece& wall) {
  const auto renderer = wall.ActiveLayer()->GetPieceLayerRenderer().As<PieceLayerBoardWallRenderer>();
  return int(
      std::ranges::count_if(renderer->HealthPieces(), [](const auto& part) { return part->IsIntact(); }));
}

TEST_F(KindsInPlayTest, AWallHitForSeveralLivesShattersThemAll) {
  Enter(WallHit("DestructibleBoardWall", 3, 0, ""));
  Piece& wall = *Pieces().front();
  EXPECT_EQ(ShownLives(wall), 3);
  wall.ReceiveTrigger(TriggerTypes::BoosterHammer, {.damage = 2});
  EXPECT_EQ(ShownLives(wall), 1);
}

// Segments are pooled: a mirrored one with a joint must not pass its look on.
TEST_F(KindsInPlayTest, AWallSegmentForgetsTheLookOfItsLastUse) {
  Enter(WallHit("DestructibleBoardWall", 3, 0, ""));
  const auto renderer =
      Pieces().front()->ActiveLayer()->GetPieceLayerRenderer().As<PieceLayerBoardWallRenderer>();
  renderer->Init(3, 1, false, true);
  renderer->Init(2, 0, false, false);
  for (const auto& part : renderer->HealthPieces()) EXPECT_EQ(part->GetNode().LocalScale(), Vec3(1));
  const auto complements = renderer->GetNode().GetAllInChildren<PieceLayerLifePart>(Search::All);
  EXPECT_FALSE(complements.empty());
  EXPECT_TRUE(std::ranges::none_of(complements, [](const auto& part) { return part->IsEnabled(); }));
}

TEST_F(KindsInPlayTest, AStickyWallHoldsABallUntilItBreaks) {
  Enter({"StickyBoardWall", {{"StickyBoardWall", R"("_health": 2)", {-2.5f, 2}}}});
  const Ref<Piece> wall = Pieces().front();
  Play("shoot -2");
  Play("wait 3");
  const auto stuck = [] {
    return std::ranges::count_if(Pieces(), [](const Ref<Piece>& piece) {
      return piece->GetPieceLogic().LastStickState() == PieceLogic::StickStates::STICKED;
    });
  };
  EXPECT_EQ(stuck(), 1);
  wall->ReceiveTrigger(TriggerTypes::Explosion, {.damage = 2});
  Play("wait 3");
  EXPECT_EQ(stuck(), 0);
  EXPECT_EQ(Collected(), 1);
}

TEST_F(KindsInPlayTest, ALooseBarIsCollectedWhateverItsHealth) {
  Enter(OneHit("Bricks", 3, 0, ""));
  for (int hit = 0; hit < 2; ++hit) {
    EXPECT_EQ(Collected(), 0);
    Pieces().front()->ReceiveTrigger(TriggerTypes::Explosion);
    Play("wait 1");
  }
  EXPECT_EQ(Collected(), 1);
}

TEST_F(KindsInPlayTest, GrassClosesAroundAGap) {
  using enum PieceLayerTiledRendererHelper::EVisualType;
  Enter({"Box", {{"Grass", "", kCorner}, {"Grass", "", {-2, 0.5f}}, {"Grass", "", {-3, 1.5f}}}});
  const auto corner = Pieces()[0]->GetNode().GetInChildren<PieceLayerTileRenderer>();
  EXPECT_EQ(corner->Shape(), Bot_Left);
  Pieces()[1]->ReceiveTrigger(TriggerTypes::Explosion);
  Play("wait 1");
  EXPECT_EQ(corner->Shape(), Hole_Top);
  EXPECT_EQ(Board(), "Grass1 Grass1");
}

// The golden chain swings its ball as the steel one does, but the ball's face does not turn with it.
TEST_F(KindsInPlayTest, AGoldenChainKeepsTheBallItSwingsUpright) {
  const Vec2 ball{0.5f, 2.5f};
  Enter(
      {"ChainV2",
       {{"Merge", "", ball, 16}, ChainOf("ChainV2", {{-2, 5}, kFixed}, {ball, 1}), {"Box", "", {3, 0.5f}}}});
  Piece& held = *Pieces().front();
  const Vec3 start = held.Position();
  Play("wait 1");
  EXPECT_GT(glm::distance(held.Position(), start), 0.5f);  // It is still swinging.
  const Quat face = held.ActiveLayer()->GetPieceLayerRenderer()->GetNode().Rotation();
  EXPECT_GT(std::abs(glm::dot(face, Quat(1, 0, 0, 0))), 0.999f);
}

TEST_F(KindsInPlayTest, HoneySticksToLoosePiecesUntilTheyAreHit) {
  Enter({"Box",
         {{"HoneyJar", R"("_projectileAmount": 3)", kCorner},
          {"Box", "", {0, 0.5f}},
          {"Barrel", R"("_health": 2)", {3, 0.5f}}}});
  const PieceList pieces = Pieces();
  const auto isStuck = [](Ref<Piece> piece) {
    return piece->GetPieceLogic().LastStickState() == PieceLogic::StickStates::STICKED;
  };
  pieces[0]->ReceiveTrigger(TriggerTypes::Explosion);
  Play("wait 1.5");
  EXPECT_EQ(std::ranges::count_if(Pieces(), isStuck), 1);
  EXPECT_TRUE(isStuck(pieces[2]));
  pieces[2]->ReceiveTrigger(TriggerTypes::Explosion);
  EXPECT_FALSE(isStuck(pieces[2]));
}

// A target that a ball cannot upgrade, because it went or changed, is never aimed at again in the level.
TEST_F(KindsInPlayTest, ASuperStarHoldsOnToATargetThatItCouldNotUpgrade) {
  Enter({"Box",
         {{"SuperStar", "", {-3, 0.47f}},
          {"Merge", "", {3, 0.47f}},
          {"Merge", "", {-1, 0.47f}},
          {"Merge", "", {1, 0.47f}}}});
  LevelsBasedGameplay& gameplay = *LevelsBasedGameplay::Current();
  const auto& reserved = gameplay.GetGameplaySystems()
                             .GetAllObjectsWithComponent<PieceSuperStarSystem>()
                             .at(0)
                             ->ReservedTargets();
  const PieceList pieces = Pieces();
  pieces[0]->ReceiveTrigger(TriggerTypes::Active);
  ASSERT_TRUE(RunUntil([&] { return reserved.size() == 3; }));
  gameplay.GetPiecesManager().DestroyPiece(pieces[1]);
  pieces[3]->ReceiveTrigger(TriggerTypes::Active);  // 8 to 16 while its ball is on the way.
  Play("wait 3");
  EXPECT_EQ(Board(), "Merge Merge Merge");  // Three 16s: the super star's own ball and two upgrades.
  EXPECT_EQ(reserved.size(), 2);            // The two that the balls found gone or changed.
}

// A target that is gone is not replaced: the rocket flies on to its point on the board and takes nothing
// else.
TEST_F(KindsInPlayTest, ARocketWhoseTargetIsGoneFliesOnWithoutAnother) {
  Enter({"Box", {{"Firework", "", {-3, 0.47f}}, {"Box", "", {0, 0.5f}}, {"Box", "", {3, 0.5f}}}});
  LevelsBasedGameplay& gameplay = *LevelsBasedGameplay::Current();
  const auto& targeted = gameplay.GetGameplaySystems()
                             .GetAllObjectsWithComponent<PieceFireworkSystem>()
                             .at(0)
                             ->TargetSelector()
                             .TargetedPieces();
  Pieces().front()->ReceiveTrigger(TriggerTypes::Active);
  ASSERT_TRUE(RunUntil([&] { return targeted.size() == 1; }));
  gameplay.GetPiecesManager().DestroyPiece(targeted.front());
  Play("wait 0.3");
  EXPECT_TRUE(std::ranges::none_of(targeted, [](const Ref<Piece>& piece) { return bool(piece); }));
}

// A trophy level with many moves left: a white ball only when nothing else is free, a metal box never, and no
// piece twice until it is let go.
TEST_F(KindsInPlayTest, RocketsShareNoTargetAndPassOverWhatTheyMayNotHit) {
  Enter({"Goal", {{"Goal", "", kCorner}, {"Merge", "", {0, 0.47f}}, {"BoxMetal", "", {3, 0.5f}}}});
  LevelsBasedGameplay& gameplay = *LevelsBasedGameplay::Current();
  FireWorkTargetSelector selector(gameplay.GetPiecesManager(), gameplay.GetGoalsSystem(),
                                  LevelSnapshot::Get());
  const PieceList pieces = Pieces();
  const Ref<Piece> firework =
      gameplay.GetPiecesManager().CreateNoNotifiedPiece(PieceDefinition::Ball({8, 1}), {-1, 3, 0});

  EXPECT_EQ(selector.GetTarget(firework), pieces[1]);
  EXPECT_EQ(selector.GetTarget(firework), pieces[0]);
  EXPECT_EQ(selector.GetTarget(firework), nullptr);
  selector.ReleaseTarget(pieces[1]);
  EXPECT_EQ(selector.GetTarget(firework), pieces[1]);
}

// Nothing takes a golden ball up once it is set off; it stays, and merges no more.
TEST_F(KindsInPlayTest, ASpentGoldenBallKeepsNoLevelFromEnding) {
  Enter({"Golden", {{"Golden", "", {-2, 0.47f}}}});
  for (const char* board : {"Golden", "Golden Merge"}) {
    Play("shoot -2");
    Play("wait 4");
    EXPECT_EQ(Board(), board);
    EXPECT_TRUE(LevelsBasedGameplay::Current()
                    ->GetPiecesManager()
                    .GetPieceFinder()
                    .AreAllPiecesReadyToCompleteLevel());
  }
}

TEST_F(KindsInPlayTest, APresentBoxTellsAFourFromAFourK) {
  Enter({"Box",
         {{"PresentBox",
           R"("_ballsToEat": [{"_pieceValueInScale": 16}, {"_pieceValueInScale": 16, "_pieceScale": 2}])",
           kCorner},
          kBall}});
  const auto shownTier = [] {
    const Ref<Node> wanted = Pieces().front()->GetNode().FindDescendant("WantedBall");
    return wanted->Get<MeshRenderer>()->Values().GetFloat(PieceLayerRenderer::Number);
  };
  EXPECT_EQ(shownTier(), PieceValue(16, 1).GetTierGlobal());
  Play("shoot -2");
  Play("wait 3");
  EXPECT_EQ(shownTier(), PieceValue(16, 2).GetTierGlobal());
}

TEST_F(KindsInPlayTest, APigThatWasAGoalIconComesBackToTheBoardWhole) {
  Enter({"Box", {}});
  PiecesManager& manager = LevelsBasedGameplay::Current()->GetPiecesManager();
  PieceDefinition pig(-1);
  pig.AddLayerDef<PieceLayerPigDef>().AddBallToEat({16, 1});
  const auto look = [](Piece& piece) {
    const Ref<Node> model = piece.GetNode().FindDescendant("Model");
    return std::pair{model->LocalScale(), model->FindDescendant("Hat")->IsActiveSelf()};
  };
  Piece& board = manager.CreateNoNotifiedPiece(pig, {0, 1, 0});
  const auto onBoard = look(board);
  manager.DestroyPiece(board);
  Piece& icon = manager.CreatePieceForUi(pig, UIType::Goal);
  EXPECT_NE(look(icon), onBoard);
  manager.DestroyUiPiece(icon);
  Piece& again = manager.CreateNoNotifiedPiece(pig, {0, 1, 0});
  ASSERT_EQ(&again, &icon);
  EXPECT_EQ(look(again), onBoard);
}

TEST_F(KindsInPlayTest, APigFliesToTheGoalsAndStopsFlyingOnceBackOnTheBoard) {
  Enter({"Box", {}});
  PiecesManager& manager = LevelsBasedGameplay::Current()->GetPiecesManager();
  PieceDefinition pig(-1);
  pig.AddLayerDef<PieceLayerPigDef>().AddBallToEat({16, 1});
  const auto isFlying = [](Piece& piece) {
    return std::ranges::any_of(piece.GetNode().GetAllInChildren<Animator>(),
                               [](const Ref<Animator>& animator) { return animator->IsInState("Flying"); });
  };
  Piece& flying = manager.CreatePieceForUi(pig, UIType::Gameplay);
  Play("wait 0.2");
  EXPECT_TRUE(isFlying(flying));
  manager.DestroyUiPiece(flying);
  Piece& again = manager.CreateNoNotifiedPiece(pig, {0, 1, 0});
  ASSERT_EQ(&again, &flying);
  Play("wait 0.5");
  EXPECT_FALSE(isFlying(again));
}

TEST_F(KindsInPlayTest, APowerUpSwappedInTheLauncherKeepsItsKindAndStillGoesOff) {
  Enter({"Box", {{"Box", "", {0, 0.5f}}, {"Merge", "", {-2, 0.54f}, 16}}});
  Shooter& shooter = *LevelsBasedGameplay::Current()->GetShooter();
  shooter.ModifyCurrentShooterPiece(Shooter::PreLevelBoosterType::Dynamite);
  Play("shoot 3");
  Play("wait 2");

  shooter.ChangePieceInShooterRandom();
  const Ref<Piece> swapped = shooter.CurrentPieces().front();
  EXPECT_EQ(swapped->ActiveLayer()->LayerType(), PieceLayerTypes::Dynamite);
  EXPECT_NE(swapped->Value().PieceValueInScale(), 8);

  Play("shoot -1.2");
  Play("wait 2");
  if (swapped) swapped->ReceiveTrigger(TriggerTypes::Active);
  Play("wait 2");
  EXPECT_EQ(Collected(), 1);
}

}  // namespace
