/*
 * Runs whole pieces through the engine: the factory builds each one from a definition, and the
 * tests then drive it with triggers, state changes, effects and simulated time. The fixture
 * supplies a layer pool that takes balls from the real pool and makes other layers from two small
 * local classes. Effects and physics advance as RunFrames, RunSeconds or RunUntil is called, so a
 * test starts something, lets time pass and then looks at the outcome. Destroying a piece returns
 * it to the factory for reuse, after which older handles to it are empty.
 */
#include <gtest/gtest.h>

#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/data/archive.h"
#include "engine/physics/collider.h"
#include "pieces/factory/pieces_factory.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/layers/powerups/piece_layer_powerup.h"
#include "pieces/live/death_zone.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/model/piece_skins.h"
#include "pieces/pieces_templates.h"
#include "pieces/rendering/piece_layer_life_part.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"
#include "support/engine_test.h"

namespace {

using enum TriggerTypes;

// The two definitions borrow the Ice and Dynamite codes, which is how TestLayers knows to answer
// with a Cover or a Fuse.
class CoverDef : public LayerDefOf<PieceLayerTypes::Ice, PieceLayerBlockerDef> {};
class FuseDef : public LayerDefOf<PieceLayerTypes::Dynamite, PieceLayerPowerupDef> {};

// The least blocker: it holds its piece still in a box, and goes when its health does.
class Cover : public PieceLayerBlocker<CoverDef> {
 public:
  void Build(Node& root) {
    MeshRenderer::AddChild(AddRenderer<PieceLayerRenderer>(root).GetNode(), "Cube", Mesh::Cube());
    // Kept for OnEnableLayer, which puts this box in place of the ball's own collider while the
    // cover is active.
    _collider = AddCollider<BoxCollider>(root);
  }
  // Returns whether the hit counted, not whether the layer broke. With health 3, a hit of 1 leaves
  // 2 and the cover stays; a following hit of 5 leaves 0 and disables it.
  bool TakeDamage(int damage) override {
    if (!PieceLayerBlockerBase::TakeDamage(damage)) return false;
    if (Health() > 0) return true;
    // The ball underneath goes on using the same piece and logic, and it's expected to find them
    // idle once the cover is released.
    SetIdle();
    DisableLayer();
    return true;
  }

 private:
  void OnEnableLayer() override {
    StackRendererAndCollider(*_collider);
    // The hold is stacked as a property of this layer, so it leaves with the layer and the ball
    // beneath becomes free to move again.
    Stack<PiecePropertyKinematic>(Physics());
    PieceLayerBlockerBase::OnEnableLayer();
  }

  Ref<Collider> _collider;
};

// The least power-up.
class Fuse : public PieceLayerPowerup<FuseDef> {
 public:
  // There is nothing to build, as the test of this layer watches states and callbacks and not its
  // look.
  void Build(Node&) {}

 private:
  void OnAffectedByStar() override {}
  void OnUnAffectedByStar() override {}
};

// The real pools for balls, and the two kinds above.
class TestLayers : public PieceLayerPools {
 public:
  explicit TestLayers(Node& parent) : PieceLayerPools({}, parent) {}

  // Every type other than Merge and Ice gives a Fuse, so a test that needs a further kind must
  // extend this choice.
  Ref<PieceLayer> GetPieceLayer(PieceLayerTypes type, Node& parent) override {
    if (type == PieceLayerTypes::Merge) return PieceLayerPools::GetPieceLayer(type, parent);
    return Instantiate<PieceLayer>(type == PieceLayerTypes::Ice ? "Cover" : "Fuse", parent);
  }
  // Mirrors GetPieceLayer: only Merge layers came from the base pools, so only they go back there.
  // The others were instantiated singly and are destroyed with their node.
  void ReleaseLayer(PieceLayer& layer) override {
    if (layer.LayerType() == PieceLayerTypes::Merge) return PieceLayerPools::ReleaseLayer(layer);
    layer.GetNode().Destroy();
  }
};

class PieceTest : public EngineTest {
 protected:
  PieceTest() {
    // Templates come first, since layers and pieces are later instantiated by name. "Cover" and
    // "Fuse" must match the names used in TestLayers.
    RegisterPiecesTemplates();
    templates::Register<Cover>("Cover");
    templates::Register<Fuse>("Fuse");
    Node& pool = Node::Create("Pool");
    // The last argument collects each piece reported ready, so a test can check both which piece
    // it was and how often it was reported.
    factory.emplace(0, pool, GameData::Get().GetPiecesSkinData(), std::make_unique<TestLayers>(pool),
                    [this](Piece& piece) { readyPieces.emplace_back(piece); });
    factory->Init();

    Node& floor = Node::Create("Floor");
    floor.SetTag(Tags::BORDER);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. The centre of a resting
    // ball is therefore as high as its radius.
    floor.SetLocalPosition({0, -0.5f, 0}).Add<BoxCollider>(Vec3(20, 1, 4));
  }

  // Each definition takes the next id, so pieces made by one test stay distinct.
  PieceDefinition BallDef(int value, Vec3 position = {0, 1, 0}) {
    PieceDefinition def(nextId++, PieceDefinition::Ball({value, 1}));
    def.SetPosition(position);
    return def;
  }
  Ref<Piece> Create(PieceDefinition def) { return factory->CreatePiece(std::move(def), board); }
  Ref<Piece> Ball(int value, Vec3 position = {0, 1, 0}) { return Create(BallDef(value, position)); }
  Ref<Piece> Covered(int health) {
    PieceDefinition def = BallDef(8, {0, 3, 0});
    // The cover is added after the ball's own layer and so becomes the active one, with the Merge
    // layer waiting beneath it.
    def.AddLayerDef<CoverDef>().SetHealth(health);
    return Create(std::move(def));
  }
  static bool IsHeld(Ref<Piece> piece) { return piece->GetPiecePhysics().GetRigidBody().IsKinematic(); }
  static Ref<Collider> ColliderOf(Ref<Piece> piece) {
    // Gives the collider in use at the moment of the call, which changes when a covering layer
    // comes or goes.
    return piece->GetPiecePhysics().GetPieceCollider().GetCollider();
  }
  static PieceRenderAnimatorHandler& Effects(Ref<Piece> piece) {
    return piece->GetPieceRenderer().AnimatorHandler();
  }

  Node& board = Node::Create("Board");
  // Optional because it can only be built in the constructor's body, after the templates are
  // registered.
  std::optional<PiecesFactory> factory;
  std::vector<Ref<Piece>> readyPieces;
  // The first piece of each test gets this id, and the node name "12_Merge_8" below relies on it.
  int nextId = 12;
};

TEST_F(PieceTest, AShotBallFallsAndLands) {
  const Ref<Piece> ball = Ball(8, {0, 10, 0});
  const float radius = ball->PieceScale().x / 2;
  EXPECT_EQ(ball->GetNode().Name(), "12_Merge_8");
  EXPECT_EQ(factory->GetPieceByCollider(*ColliderOf(ball)), ball);

  ball->InShooter();
  // In the shooter the piece is kept within 3.5 of the centre by its edge, so a move to x = 10
  // ends at 3.5 less the radius.
  ball->MoveTo({10, 10, 0});
  RunSeconds(0.5);
  EXPECT_NEAR(glm::distance(ball->Position(), Vec3(3.5f - radius, 10, 0)), 0, 1e-3);

  ball->Shoot({0, -5, 0});
  EXPECT_TRUE(ball->GetPieceLogic().IsFalling());
  // Both conditions matter: the logic may turn idle at the first contact while the body is still
  // settling.
  ASSERT_TRUE(
      RunUntil([&] { return ball->GetPieceLogic().IsIdle() && ball->GetPiecePhysics().IsSleeping(); }));
  EXPECT_NEAR(ball->Position().y, radius, 0.05);
}

TEST_F(PieceTest, APooledPieceComesBackCleanAndOldHandlesGoStale) {
  const Ref<Piece> first = Ball(8);
  // A plain address is kept for comparison, because the handle goes empty when the piece is
  // destroyed.
  const Piece* object = first.Get();
  bool arrived = false;
  // Everything here leaves something behind: a state, a lock, a grey look, a move with a callback
  // and a running animation. The piece is destroyed while the move is unfinished, so none of it
  // may reach the next user of the object.
  first->InShooter();
  first->LockToStickyWall(500, 100, 1, nullptr);
  first->GetPieceRenderer().ActivateGreyScale(0);
  first->ActiveLayer()->PiecePropertyMerge().MoveToMergePosition({3, 3, 0}, {}, 0.2f, Ease::Linear,
                                                                 [&](PieceLogic&) { arrived = true; });
  Effects(first).PlayDisappearAnimation();
  RunFrames(6);
  factory->DestroyPiece(*first);

  const Ref<Piece> second = Ball(64, {-2, 4, 0});
  EXPECT_FALSE(first);
  ASSERT_EQ(second.Get(), object);
  RunSeconds(2);
  // The cancelled move must not report arrival, nor pull the reused piece towards its old target.
  // The second piece drops straight down at x = -2 instead.
  EXPECT_FALSE(arrived);
  EXPECT_TRUE(second->GetPieceLogic().CanAct());
  EXPECT_NEAR(second->Position().x, -2, 0.01);
  EXPECT_NEAR(second->Position().y, second->PieceScale().x / 2, 0.05);
  EXPECT_EQ(ColliderOf(second)->GetNode().Layer(), Layers::PIECE_INT);
  const Ref<Renderer> look = second->GetPieceRenderer().GetPieceLayerRenderer()->GetRenderer();
  EXPECT_EQ(look->GetNode().WorldScale(), second->InitialScale());
  // The look is given the tier and not the printed value: 64 is 2 to the 6th, so the number is 6.
  EXPECT_EQ(look->Values().GetFloat(PieceLayerRenderer::Number), 6);
  EXPECT_EQ(look->Values().GetFloat(PieceLayerRenderer::GrayScaleEnabled), 0);
}

TEST_F(PieceTest, ABrokenCoverGivesTheBallBack) {
  const Ref<Piece> piece = Covered(3);
  const Ref<PieceLayer> cover = piece->ActiveLayer();
  EXPECT_TRUE(IsHeld(piece));
  // A direct merge is refused by the cover, while a merge next to it costs one health, from 3 to
  // 2.
  EXPECT_FALSE(piece->ReceiveTrigger(Merge));
  EXPECT_TRUE(piece->ReceiveTrigger(MergeNearby));
  EXPECT_EQ(cover.As<Cover>()->Health(), 2);

  // The damage exceeds the health left, and the result must stop at 0 and not go negative.
  piece->ReceiveTrigger(BoosterHammer, {.damage = 5});
  EXPECT_EQ(cover.As<Cover>()->Health(), 0);
  EXPECT_TRUE(piece->IsDisabled());
  // Breaking only disables the cover. Releasing it takes it off the piece and makes the ball's
  // layer active again.
  factory->ReleaseLayer(*piece, *cover);

  EXPECT_TRUE(piece->IsBall());
  EXPECT_TRUE(piece->GetPieceLogic().IsIdle());
  EXPECT_FALSE(IsHeld(piece));
  EXPECT_FALSE(piece->ActiveLayer()->HasProperty<PiecePropertyKinematic>());
  // The magnet reaches magnetSize beyond the ball's surface, so it is measured from half the full
  // scale.
  EXPECT_FLOAT_EQ(piece->ActiveLayer()->PiecePropertyMerge().MagnetRadius(),
                  piece->InitialScale().x / 2 + GameData::Get().MergeData().magnetSize);

  // The ball's collider was applied twice, and must still go home with its layer.
  const Ref<Collider> sphere = ColliderOf(piece);
  // The layer is held separately, since the piece's handle is empty after DestroyPiece and can't
  // be asked for it.
  const Ref<PieceLayer> merge = piece->ActiveLayer();
  factory->DestroyPiece(*piece);
  EXPECT_TRUE(sphere->GetNode().IsWithin(merge->GetNode()));
  EXPECT_FALSE(factory->GetPieceByCollider(*sphere));
}

TEST_F(PieceTest, AHitAsksToFreeAStuckBlocker) {
  std::vector<int> freed;
  const Subscription listening = broker::Subscribe<GlobalGameMessages::GameplayMessages::UnStickPieceMessage>(
      [&](const auto& message) { freed.push_back(message.AffectedPieceId); });
  const Ref<Piece> piece = Covered(3);
  // This first hit lands while the piece isn't stuck and must send no message. Only the one after
  // the lock does, so the list holds the id exactly once.
  piece->ReceiveTrigger(Explosion);
  piece->LockToStickyWall(500, 100, 0.02f, nullptr);
  piece->ReceiveTrigger(Explosion);
  EXPECT_EQ(freed, std::vector{piece->Id()});
}

TEST_F(PieceTest, WhatTriggersDoToABall) {
  struct Case {
    int value;
    TriggerTypes trigger;
    bool disabled;
    bool raised;
  };
  // The columns tell apart a ball that is used up from one marked to gain a value; no case here
  // does both. Active raises 8 but not 2048, the last value of its scale, and the two blasts leave
  // a ball alone.
  const Case cases[] = {{8, Merge, true, false},
                        {8, BoosterHammer, true, false},
                        {8, Active, false, true},
                        {8, BoosterMagicWand, false, true},
                        {2048, Active, false, false},
                        {8, Explosion, false, false},
                        {8, BoosterLineBlast, false, false}};
  for (const Case& c : cases) {
    // Each case gets its own ball, so a mark left by one trigger can't colour the next result.
    const Ref<Piece> ball = Ball(c.value);
    ball->ReceiveTrigger(c.trigger);
    EXPECT_EQ(ball->IsDisabled(), c.disabled) << int(c.trigger);
    EXPECT_EQ(ball->ActiveLayer()->PiecePropertyMerge().HasToIncValue(), c.raised) << int(c.trigger);
    factory->DestroyPiece(*ball);
  }
}

TEST_F(PieceTest, ABallGlowsUntilTheLastStarLeaves) {
  const Ref<Piece> ball = Ball(8);
  const ShaderValues& values = ball->GetPieceRenderer().GetPieceLayerRenderer()->GetRenderer()->Values();
  const auto glowAfter = [&](TriggerTypes trigger) {
    ball->ReceiveTrigger(trigger);
    RunSeconds(0.4);
    // The switch times the strength is zero when either is off, so one number tells whether a glow
    // can be seen.
    return values.GetFloat("_WhiteScaleEnabled") * values.GetFloat("_WhiteScaleForce");
  };
  // Stars are counted: two arrive, the first to leave still leaves one, and the glow ends when the
  // second has gone.
  glowAfter(AffectedByStar);
  EXPECT_GT(glowAfter(AffectedByStar), 0.1);
  EXPECT_GT(glowAfter(UnaffectedByStar), 0.1);
  EXPECT_EQ(glowAfter(UnaffectedByStar), 0);
}

TEST_F(PieceTest, OnlyBoardPiecesCountAsAbove) {
  const Ref<Piece> low = Ball(2, {0, 0.4f, 0});
  const Ref<Piece> high = Ball(4, {0, 6, 0});
  EXPECT_TRUE(low->HavePieceAbove());
  EXPECT_FALSE(high->HavePieceAbove());
  // The ball hasn't moved, as no frame has run. Its state alone takes it out of the count.
  high->InShooter();
  EXPECT_FALSE(low->HavePieceAbove());

  // Its look starts below a small piece, and so passes through the piece itself.
  const Ref<Piece> small = Ball(2, {-2, 3, 0});
  small->SetPieceScale(Vec3(0.5f));
  RunFrames(1);
  EXPECT_FALSE(small->HavePieceAbove());
}

TEST_F(PieceTest, ANewBallSwellsAndIsFreedButStaysHeldForItsNextMerge) {
  const Ref<Piece> ball = Ball(16, {0, 5, 0});
  const Vec3 fullScale = ball->PieceScale();
  Effects(ball).PerformCreationAnimation(axis::Up, fullScale, 1);
  // The swelling starts at four fifths of the full size, and the "Creating" reservation blocks
  // other actions until it is released.
  EXPECT_EQ(ball->PieceScale(), fullScale * 0.8f);
  EXPECT_EQ(ball->GetPieceLogic().GetCurrentStateAsString(), "Creating");
  ASSERT_TRUE(RunUntil([&] { return ball->GetPieceLogic().CanAct(); }, 0.2));

  std::optional<Vec3> arrival;
  // The move needs the body held throughout, so the end of the creation must not free it midway.
  // The position is noted in the callback because the ball is free to fall right afterwards.
  Effects(ball).MoveAndRotate({2, 6, 0}, {}, 0.3f, Ease::InQuad, [&] { arrival = ball->Position(); });
  RunFrames(5);
  EXPECT_TRUE(IsHeld(ball));
  ASSERT_TRUE(RunUntil([&] { return arrival.has_value(); }, 0.4));
  EXPECT_EQ(arrival, Vec3(2, 6, 0));
  EXPECT_EQ(ball->PieceScale(), fullScale);
  EXPECT_FALSE(IsHeld(ball));
}

TEST_F(PieceTest, APowerUpSpinsOnceAndThenReportsReady) {
  PieceDefinition def(1);
  def.AddLayerDef<FuseDef>();
  const Ref<Piece> piece = Create(std::move(def));
  const Ref<Fuse> fuse = piece->GetPieceLayers().GetActiveLayer<Fuse>();
  EXPECT_TRUE(piece->IsPowerUp());
  fuse->SetMergedWithPowerUp(true);
  piece->ReceiveTrigger(Merge);
  RunFrames(5);
  // The hit and the sticking come in the middle of the spin and must neither restart it nor
  // replace its "Merge" state.
  piece->ReceiveTrigger(Explosion);
  piece->GetPieceRenderer().SetSticked();
  RunFrames(5);
  EXPECT_EQ(piece->GetPieceLogic().GetCurrentStateAsString(), "Merge");

  RunSeconds(1);
  // Comparing the whole list also proves that the piece was reported only once.
  EXPECT_EQ(readyPieces, std::vector{piece});
  EXPECT_FALSE(fuse->HasToCreateBall());
  fuse->SetActing("Explode");
  fuse->SetIdle();
  EXPECT_TRUE(piece->GetPieceLogic().IsIdle());
}

TEST_F(PieceTest, APortalShrinksAPieceAwayAndGrowsItBack) {
  const Ref<Piece> ball = Ball(8);
  std::optional<Vec3> exit;
  // The way out is started from the callback of the way in, so the two can't overlap. It's given
  // the initial scale, as the current one has shrunk to zero by then.
  Effects(ball).Suck(0.2f, 0.5f, Ease::Linear, {1, 2, 0}, Vec3(0), [&](Piece& piece) {
    Effects(piece).Spit(0.2f, {-2, 6, 0}, {-2, 7, 0}, piece.InitialScale(), Ease::Linear,
                        [&](Piece& out) { exit = out.Position(); });
  });
  // At this point the piece has vanished and hasn't yet begun to grow at the exit.
  RunSeconds(0.6);
  EXPECT_EQ(ball->PieceScale(), Vec3(0));
  ASSERT_TRUE(RunUntil([&] { return exit.has_value(); }, 0.6));
  EXPECT_NEAR(glm::distance(*exit, Vec3(-2, 7, 0)), 0, 1e-3);
  EXPECT_EQ(ball->PieceScale(), ball->InitialScale());
  EXPECT_TRUE(ball->GetPieceLogic().IsIdle());
}

TEST_F(PieceTest, RotationLimitsHoldARollingPieceAndDoNotOutliveIt) {
  RotationPieceData limits;
  records::Read(Json::Parse(R"({"_applyLimits":true,"_z":{"angle":30}})"), limits);
  const auto rollAfterASpin = [&](Ref<Piece> ball) {
    ball->GetPiecePhysics().GetRigidBody().SetAngularVelocity({0, 0, 5});
    // At 5 radians a second, 0.3 s turns a free ball by 1.5 radians, about 86 degrees. That is
    // well above 50, while a limit of 30 stays below 35. Starting at height 8 keeps the floor out
    // of it.
    RunSeconds(0.3);
    return math::Angle(ball->GetPiecePhysics().Rotation(), Quat(1, 0, 0, 0));
  };
  const Ref<Piece> limited = Ball(8, {0, 8, 0});
  limited->GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>()->SetLimitRotationPieceData(
      limits);
  EXPECT_LT(rollAfterASpin(limited), 35);
  // Returned to the pool first, so that the next ball would show any limit left on a reused piece.
  factory->DestroyPiece(*limited);
  EXPECT_GT(rollAfterASpin(Ball(8, {0, 8, 0})), 50);
}

TEST_F(PieceTest, RestingPiecesShareTheDeathZonesCountdown) {
  const Ref<DeathZone> zone = Instantiate<DeathZone>(DeathZone::kTemplate);
  zone->GetNode().SetPosition({0, -10, 0});
  int deaths = 0;
  const Subscription listening = zone->OnPieceDeathZone.Subscribe([&] { ++deaths; });
  Ball(2, {-2, 0.4f, 0});
  Ball(4, {2, 0.45f, 0});
  // The reservation keeps this piece from being idle, unlike the two others resting on the floor.
  Ball(8, {0, 0.5f, 0})->GetPieceLogic().Reserve("busy");
  RunSeconds(0.9);
  EXPECT_EQ(deaths, 0);
  // After 3.9 s in all there is one death, although two pieces have been resting: they share a
  // countdown and don't each run their own.
  RunSeconds(3);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PieceTest, ALifePartFliesOffOnceAndIsWholeWhenReused) {
  PieceLayerLifePart& part = PieceLayerLifePart::AddChild(board, Mesh::Cube());
  // Counted with the part already in place, so any increase is the flying copy.
  const int nodes = Node::LiveCount();
  part.Explode(0.5f, 1000, 0.1f, false);
  const int withCopy = Node::LiveCount();
  // The part has already gone, so a second way of removing it must not make another copy.
  part.Shrink(2, 0.1f, 0.2f);
  EXPECT_EQ(Node::LiveCount(), withCopy);
  EXPECT_FALSE(part.IsIntact());
  RunSeconds(3.1);
  EXPECT_EQ(Node::LiveCount(), nodes);
  // The part itself survives its copy and is restored by enabling it, which lets the layer that
  // owns it be reused.
  part.Enable(true);
  EXPECT_TRUE(part.IsIntact());
}

TEST_F(PieceTest, ShardsScatterAndReportOneByOne) {
  const BrokenTemplate chips = BrokenTemplate::Chips({Color::White()}, 3);
  EXPECT_EQ(chips.HealthPiecesCount(), 3);
  PieceLayerBrokenRenderer& effect = chips.CreateEffect(board, 1);
  int gone = 0;
  effect.Shrink(0.3f, 0, [&] { ++gone; });
  // The distance is read at 0.2 s, while the shards are still shrinking. By 0.5 s the 0.3 s shrink
  // is over and each of the three has called back once.
  RunSeconds(0.2);
  EXPECT_GT(glm::distance(effect.GetNode().Child(0).Position(), effect.GetNode().Child(1).Position()), 0.8);
  RunSeconds(0.3);
  EXPECT_EQ(gone, 3);
}

}  // namespace
