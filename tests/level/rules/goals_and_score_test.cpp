/*
 * Checks how goals count down, when a room is won, how score and stars add up, and what the score
 * display shows. Most tests publish the messages that a board would send and then read the goals,
 * the score service or the display. Two enter a level, because they need its goals system and
 * rooms. The checkers and displays react to messages on their own, so the order of publishing and
 * the time run between are what each test is about.
 */
#include "board/merge/piece_chain_reactions_asset.h"
#include "engine/ui/canvas.h"
#include "game_support/game_test.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/level_messages.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/score/clear_score_items.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/clear_score_ui.h"
#include "level/rules/score/game_score_system.h"
#include "pieces/factory/pieces_factory.h"
#include "pieces/model/piece_skins.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

// A plain blocker layer, enough to give a piece or a goal a second layer.
class IceDef : public LayerDefOf<PieceLayerTypes::Ice, PieceLayerBlockerDef> {};

std::shared_ptr<GoalDefinition> BallGoal(GoalType type, int value, int amount) {
  return std::make_shared<GoalDefinition>(type, PieceDefinition::Ball({value, 1}), amount);
}

// The services on the home screen, where no level listens, and loose balls to announce to them.
class RulesTest : public GameTest {
 protected:
  void SetUp() override {
    BootAtLevel(2);
    // The factory gets a pool of its own, so balls can be made without a board.
    Node& pool = Node::Create("Pool");
    _factory = std::make_unique<PiecesFactory>(1, pool, PiecesSkinData::Current(),
                                               std::make_unique<PieceLayerPools>(PieceLayersEntries(), pool),
                                               nullptr);
    _factory->Init();
  }

  Piece& Ball(int value, int scale = 1) {
    return _factory->CreatePiece(PieceDefinition::Ball({value, scale}), scenes::ActiveRoot());
  }

  static GameScoreSystem& Score() { return Service<GameScoreSystem>(); }
  static int Points() { return Score().CurrentScore().Value(); }

 private:
  std::unique_ptr<PiecesFactory> _factory;
};

TEST_F(RulesTest, AReachGoalCountsItsValueInAnyScaleAndKeeps2048FromTheOrb) {
  const GoalList goals{BallGoal(GoalType::Reach, 64, 2), BallGoal(GoalType::Reach, 2048, 1)};
  // Nothing calls the checker afterwards: it hears the messages for as long as it lives. It asks
  // for the goals through the first function and leaves the counting to the second.
  const GoalsChecker checker([&]() -> const GoalList& { return goals; },
                             [](Piece&, const auto& goal) { goal->GoalCollected(); });
  int forTheOrb = 0;
  const auto listening = broker::Subscribe<Piece2048Created>([&] { ++forTheOrb; });

  Piece& eaten = Ball(64);
  eaten.GetPieceLogic().SetEatenState();
  // The eaten 64 and the 32 do not count. The 64 at scale 2 does, and takes the goal from 2 to 1.
  for (Piece* piece : {&eaten, &Ball(32), &Ball(64, 2)}) broker::Publish(PieceCreatedMessage{piece});
  EXPECT_EQ(goals[0]->Amount(), 1);
  // The second 64 comes when the goal is already at 0 and must not push it below. The 2048 is used
  // up by its own goal, so the orb gets nothing until the next one.
  for (int value : {64, 64, 2048}) broker::Publish(PieceCreatedMessage{Ball(value)});
  EXPECT_EQ(goals[0]->Amount(), 0);
  EXPECT_EQ(forTheOrb, 0);
  broker::Publish(PieceCreatedMessage{Ball(2048)});
  EXPECT_EQ(forTheOrb, 1);
}

TEST_F(RulesTest, ACollectGoalCountsOneLayerWhenItGoesAndSeveralWhenThePieceDoes) {
  // The pieces are 8s while the goals are written with a 2, so for these goals the value plays no
  // part, only the layers.
  Piece& ball = Ball(8);
  Piece& frozen = Ball(8);
  frozen.GetPieceDefinition().AddLayerDef<IceDef>();
  PieceDefinition wanted = PieceDefinition::Ball({2, 1});
  wanted.AddLayerDef<IceDef>();
  const GoalList goals{BallGoal(GoalType::Collect, 2, 5),
                       std::make_shared<GoalDefinition>(GoalType::Collect, std::move(wanted), 5)};
  const GoalsChecker checker([&]() -> const GoalList& { return goals; },
                             [](Piece&, const auto& goal) { goal->GoalCollected(); });

  // The goal with one layer counts here, and not once more when the same ball is removed. The goal
  // with ball and ice waits for a whole piece that has both, which is the frozen one. Each goes
  // from 5 to 4.
  broker::Publish(PieceLayerRemovedMessage{ball, ball.ActiveLayer()});
  broker::Publish(PieceRemovedMessage{ball});
  broker::Publish(PieceRemovedMessage{frozen});
  EXPECT_EQ(goals[0]->Amount(), 4);
  EXPECT_EQ(goals[1]->Amount(), 4);
}

TEST_F(RulesTest, ARoomIsWonWhenItsLastFlightLandsAndTheLevelOnlyInItsLastRoom) {
  Play("level 1");
  GoalsSystem& goals = LevelsBasedGameplay::Current()->GetGoalsSystem();
  LevelGoalsData room;
  room.AddGoal(BallGoal(GoalType::Collect, 2, 1));
  // The goal object is shared with the goals system, so its amount can be read from the local data
  // below.
  goals.AddToGoalsData({room});

  Piece& ball = Ball(2);
  broker::Publish(PieceLayerRemovedMessage{ball, ball.ActiveLayer()});
  // The amount drops at once, but the room is not won while the flight to the goal display is
  // still under way.
  EXPECT_EQ(room.Goals()[0]->Amount(), 0);
  EXPECT_TRUE(goals.HaveGoalAnimationsRunning());
  EXPECT_FALSE(goals.HaveWonCurrentRoom());
  EXPECT_TRUE(RunUntil([&] { return goals.HaveWonCurrentRoom(); }));
  EXPECT_FALSE(goals.HaveWon());
}

// Balls that fall into the next room while the camera moves there must not use up its pieces for nothing; but
// only what lies in a later room counts for it. The level's first room wants a box, its second two 8s.
TEST_F(RulesTest, APieceOfALaterRoomCountsForThatRoomsGoalWithoutAFlight) {
  Play("level 2 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/room_goals.json").string());
  GoalsSystem& goals = LevelsBasedGameplay::Current()->GetGoalsSystem();
  const auto removeBall = [this](Vec3 at) {
    Piece& ball = Ball(8);
    // The place decides which room the ball belongs to, so it is set before the message goes out.
    ball.GetNode().SetPosition(at);
    broker::Publish(PieceLayerRemovedMessage{ball, ball.ActiveLayer()});
  };
  removeBall({-1.5f, 0.6f, 0});  // In the first room.
  removeBall({0, -2, 0});        // Between the rooms.
  removeBall({0.5f, -15.3f, 0});
  EXPECT_FALSE(goals.HaveGoalAnimationsRunning());
  // This is the first room's box, still wanted. After the room is completed the same call gives
  // the second room's goal, which started at 2 and has lost one to the ball at -15.3.
  EXPECT_EQ(goals.CurrentGoals().at(0)->Amount(), 1);
  goals.OnRoomCompleted();
  EXPECT_EQ(goals.CurrentGoals().at(0)->Amount(), 1) << "the 8 below counted, those above did not";
}

TEST(Goals, TheModeFollowsTheGoalsThatAreOpen) {
  using enum LevelGoalsData::EGameMode;
  LevelGoalsData data;
  data.AddGoal(BallGoal(GoalType::Reach, 64, 1));
  data.AddGoal(BallGoal(GoalType::Collect, 64, 1));  // For the same piece, so left out.
  EXPECT_EQ(data.GetCurrentGameMode(), Reach);
  data.AddGoal(BallGoal(GoalType::Collect, 8, 1));
  EXPECT_EQ(data.GetCurrentGameMode(), MultiMode);
  data.Goals()[0]->GoalCollected();
  // With the Reach goal done, one kind is left open. Index 1 is the goal for the 8, as the doubled
  // 64 was never stored.
  EXPECT_EQ(data.GetCurrentGameMode(), Collect);
  data.Goals()[1]->GoalCollected();
  EXPECT_EQ(data.GetCurrentGameMode(), None);
}

TEST_F(RulesTest, StarsNeedStrictlyMoreThanTheirThresholdAndTheScoreThenFreezes) {
  Score().SetStarThresholds({1000, 2000, 3000});
  // Exactly 1000 points earn no star and exactly 2000 only the first, while 2001 earn the second.
  for (const auto& [points, stars] : {std::pair{1000, 0}, {2000, 1}, {2001, 2}, {3001, 3}}) {
    // Each start clears the score and lifts the freeze, or the points of the pass before would
    // remain.
    Score().LevelStarted();
    Score().OnScoreAdded(points);
    broker::Publish(AllLevelGoalsCompletedMessage{});
    // These points come after the goals were completed and must be lost.
    Score().OnScoreAdded(5000);
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(Score().GetFinalStars(), stars) << points;
  }

  // Subscribed after the loop, whose last pass left 3 stars. Messages carry the stars added, not
  // the total: 3 for the win, 3 for doubling and 1 extra make 7.
  std::vector<int> announced;
  const auto listening = broker::Subscribe<StarsEarnedMessage>(
      [&](const StarsEarnedMessage& message) { announced.push_back(message.StarsCount); });
  // Announced at the win, and not again as the level finishes.
  Score().PayForTheWin(12, /*isBonusLevel=*/false);
  Score().LevelFinished(true);
  Score().DoubleStarsFromRV();
  Score().AddStartFromRV();
  EXPECT_EQ(announced, (std::vector{3, 3, 1}));
  EXPECT_EQ(Score().GetFinalStars(), 7);
}

TEST_F(RulesTest, AMergeScoresOnceAndOnlyTheEndOfTheOrbChainIsACombo) {
  const ClearScoreSystem& values = Service<ClearScoreSystem>();
  auto& chains = PieceChainReactionsAsset::Get();
  Score().Reset();
  chains.AddChainReaction("piece", 0.1f);
  chains.AddChainReaction("orb", 0.1f);
  // Steps both chains and then ends both, so a combo that paid for either would show up twice.
  const auto runChain = [&](int steps) {
    for (int i = 0; i < steps; ++i) chains.AddStepToChainReaction();
    for (const auto& [id, chain] : chains.Chains().Entries()) chain->ResetStep();
  };
  runChain(3);  // No level has started yet.
  EXPECT_EQ(Points(), 0);

  Score().LevelStarted();
  // Two merge messages in a row, with no time between, are worth the points of one merge.
  for (int i = 0; i < 2; ++i) broker::Publish(PieceMergedMessage{Ball(4)});
  runChain(1);
  EXPECT_EQ(Points(), values.MergePoints());
  // The chain of one step before this added nothing. Three steps add the points for 3, a value
  // that rises with length and has levelled off by 50.
  runChain(3);
  EXPECT_EQ(Points(), values.MergePoints() + values.GetComboPoints(3));
  EXPECT_LT(values.GetComboPoints(2), values.GetComboPoints(3));
  EXPECT_EQ(values.GetComboPoints(50), values.GetComboPoints(51));
  EXPECT_EQ(ClearScoreSystem().GetComboPoints(3), 0);  // Without any combo points.
}

TEST_F(RulesTest, MovesLeftScoreUnlessTheyArePracticallyUnlimited) {
  const ClearScoreSystem& values = Service<ClearScoreSystem>();
  // 100 moves count as unlimited and earn nothing. One move later 99 are left, and each is paid.
  LevelSnapshot::Get().SetMovesAvailableInLevel(100);
  EXPECT_EQ(values.GetPointsFromRemainingMoves(), 0);
  LevelSnapshot::Get().MovePerformed();
  EXPECT_EQ(values.GetPointsFromRemainingMoves(), 99 * values.RemainingMovesPoints());
}

TEST_F(RulesTest, TheDisplayCountsEveryAwardAndACombosOnlyLater) {
  Node& hud = Node::Create("Hud");
  ClearScoreUi& display = ClearScoreUi::AddTo(hud, hud);
  display.Init();
  const PieceDefinition ball = PieceDefinition::Ball({8, 1});
  // The awards overlap, and none may be lost: 400 + 0 + 500 + 105 = 1005. The messages hold only a
  // pointer to the ball, which therefore has to outlive them.
  for (int points : {400, 0, 500, 105}) broker::Publish(ClearScoreMessages::OnMergeMessage{&ball, points});
  broker::Publish(ClearScoreMessages::OnComboMessage{3, 100});
  RunSeconds(1);
  EXPECT_EQ(ClearScoreUi::GetScoreString(display.ScoreShown()), "1 005");
  // The combo's 100 points join in the second second, which gives 1105.
  RunSeconds(1);
  EXPECT_EQ(display.ScoreShown(), 1105);

  // A combo still waiting for its turn must not reach the level that starts after it.
  broker::Publish(ClearScoreMessages::OnComboMessage{3, 100});
  broker::Publish(LevelStartedMessage{true});
  RunSeconds(2);
  EXPECT_EQ(display.ScoreShown(), 0);
}

// A banner over the level crosses where the combo cheers: the cheer under way makes way at once, and one that
// comes after the banner shows as usual.
TEST_F(RulesTest, ACheerUnderWayGivesWayToABanner) {
  Node& hud = Node::Create("Hud");
  ClearScoreUi& display = ClearScoreUi::AddTo(hud, hud);
  const Subject<> banners;
  display.Init(banners);
  // Faded cheers may stay in the tree, so only those more than half opaque are counted.
  const auto cheersShown = [&hud] {
    int shown = 0;
    for (const Ref<ClearScoreComboFeedbackItem>& cheer : hud.GetAllInChildren<ClearScoreComboFeedbackItem>())
      shown += cheer->GetNode().GetOrAdd<CanvasGroup>().Alpha() > 0.5f;
    return shown;
  };
  broker::Publish(ClearScoreMessages::OnComboMessage{3, 100});
  RunSeconds(0.3f);
  EXPECT_EQ(cheersShown(), 1);

  // A cheer is normally still up at this point. Only the banner's signal clears it, and it must
  // not block the cheer that follows.
  banners.OnNext();
  RunSeconds(0.3f);
  EXPECT_EQ(cheersShown(), 0);
  broker::Publish(ClearScoreMessages::OnComboMessage{4, 100});
  RunSeconds(0.3f);
  EXPECT_EQ(cheersShown(), 1);
}

// The debug setter's number stays, whatever count was under way: an award's, or the won screen's countdown.
TEST_F(RulesTest, AScoreSetForTheDisplayIsTheOneItShowsAndCountsFrom) {
  Node& hud = Node::Create("Hud");
  ClearScoreUi& display = ClearScoreUi::AddTo(hud, hud);
  display.Init();
  LevelSnapshot::Get().ForceMoves(10);
  const PieceDefinition ball = PieceDefinition::Ball({8, 1});
  for (int points : {400, 500}) broker::Publish(ClearScoreMessages::OnMergeMessage{&ball, points});
  // Too short for the count towards 900 to finish, so the set score arrives in the middle of it.
  RunSeconds(0.1f);
  Service<ClearScoreSystem>().SetScoreAndMoves(1500, 4);
  RunSeconds(2);
  EXPECT_EQ(display.ScoreShown(), 1500);
  EXPECT_EQ(LevelSnapshot::Get().RemainingMoves(), 4);

  broker::Publish(ClearScoreMessages::OnMergeMessage{&ball, 10});
  RunSeconds(1);
  // The next award counts on from the set number: 1500 + 10.
  EXPECT_EQ(display.ScoreShown(), 1510);

  display.OnEndGameSequenceStart(10, display.ScoreShown());
  RunSeconds(1);
  // Interrupts the countdown after one second. The 12 seconds that follow are more than it had
  // left, so a countdown still running would have changed the number.
  Service<ClearScoreSystem>().SetScoreAndMoves(1500, 4);
  RunSeconds(12);
  EXPECT_EQ(display.ScoreShown(), 1500);
  // Setting a score stops the countdown under way but not a later one, which runs down to zero as
  // usual.
  display.OnEndGameSequenceStart(1, display.ScoreShown());
  RunSeconds(2);
  EXPECT_EQ(display.ScoreShown(), 0);
}

}  // namespace
