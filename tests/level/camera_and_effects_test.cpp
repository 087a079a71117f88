/*
 * Drives the camera controller, post processing, particles, vibration and labelling by direct
 * calls, and reads the outcome after letting simulated time run. EffectsTest starts the game for
 * its services, then adds a camera controller of its own, so no level has to be in play. The test
 * of the slow game needs no services and runs on the bare engine. Subscriptions and spawn tasks
 * are held in local variables, because later lines of the same test still depend on them.
 */
#include "core/messages/meta_messages.h"
#include "core/player/player_data.h"
#include "engine/async/broker.h"
#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/particle_system.h"
#include "game_support/game_test.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/camera/post_process.h"
#include "level/effects/effects_templates.h"
#include "level/effects/fps_check_enabler.h"
#include "level/effects/haptic_manager.h"
#include "level/labeling/level_labeling.h"

namespace {

// The services on the home screen, with a level's camera of its own.
class EffectsTest : public GameTest {
 protected:
  void SetUp() override {
    BootAtLevel(2);
    controller = Node::Create("Cameras").Add<CinemachineCameraController>();
    // The controller has to be initialised before its camera is asked for, and the tests hold on
    // to both.
    controller->Init(false);
    camera = controller->GetCamera();
  }

  Ref<CinemachineCameraController> controller;
  Ref<Camera> camera;
};

// The shake fades evenly over its 2 seconds: after 0.5 it has 1 - 0.5 / 2 = 0.75 of its strength.
// The second call must change nothing. After 2.1 seconds in all the amplitude is exactly zero,
// whereas a shake of 5 seconds would still be going.
TEST_F(EffectsTest, AShakeDiesAwayAndIgnoresAnother) {
  controller->DoShake(1, 2);
  // Read before a frame passes, so the later check is a ratio and does not depend on how strength
  // maps to amplitude.
  const float full = camera->ShakeAmplitude();
  RunSeconds(0.5);
  controller->DoShake(5, 5);
  EXPECT_NEAR(camera->ShakeAmplitude() / full, 0.75f, 0.02f);
  RunSeconds(1.6);
  EXPECT_EQ(camera->ShakeAmplitude(), 0);
}

TEST_F(EffectsTest, TheCameraTravelsToTheNextRoomAndARestartCallsTheJourneyOff) {
  const Vec3 start = controller->GetCameraPos();
  int arrivals = 0;
  controller->DoBoardTransition({0, -12, 0}, [&] { ++arrivals; });
  ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }));
  EXPECT_EQ(controller->GetCameraPos(), start + Vec3(0, -12, 0));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);

  // The journey takes longer than the one second it gets here. The 3 seconds after the reset would
  // let a forgotten callback fire, which would make arrivals 2. Reset goes back to the very first
  // position, not to the room reached before.
  controller->DoBoardTransition({0, -12, 0}, [&] { ++arrivals; });
  RunSeconds(1);
  controller->Reset();
  RunSeconds(3);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(controller->GetCameraPos(), start);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

// Users are counted, and the count must not drop below zero. The early disable has no user to take
// away, so the count runs 0, 1, 2, 1 and then 0. Had it started at -1, the camera would go off one
// call too soon.
TEST_F(EffectsTest, TheOverUiCameraStaysOnUntilItsLastUserIsDone) {
  controller->DisableUICamera();
  controller->EnableUICamera();
  controller->EnableUICamera();
  controller->DisableUICamera();
  EXPECT_TRUE(controller->GetUICamera()->IsEnabled());
  controller->DisableUICamera();
  EXPECT_FALSE(controller->GetUICamera()->IsEnabled());
}

TEST_F(EffectsTest, ACameraIsPostProcessedOnlyWhileItHasEffects) {
  using namespace HalvexQel::PostProcess;
  auto& system = Service<PostProcessSystem>();
  const auto blur = std::make_shared<KawaseBlurPostProcessEffect>();
  EXPECT_FALSE(camera->imageEffect);
  system.AddPostProcessEffect("Main", blur);
  EXPECT_TRUE(camera->imageEffect);
  // The blur works on a picture an eighth of the window's height, here 960 / 8 = 120.
  EXPECT_EQ(system.GenerateTextureFromPostProcessEffect("Main", *blur).Height(), 960 / 8);
  system.RemovePostProcessEffect("Main", blur);
  EXPECT_FALSE(camera->imageEffect);
  // A name under which no effect was added gives an empty texture.
  EXPECT_FALSE(system.GenerateTextureFromPostProcessEffect("Nobody", *blur));
}

TEST_F(EffectsTest, EveryEffectEmitsAndGoesBackToItsPool) {
  auto& particles = Service<ParticlesManager>();
  std::vector<Task<Ref<Node>>> spawns;
  // The last argument is how long the effect lives, in seconds. With 0, as for the kept one below,
  // it stays until the pool is released.
  for (const auto& entry : FxEntries()) spawns.push_back(particles.SpawnParticle(entry.type, 1));
  for (const auto& entry : MergeEntries()) {
    spawns.push_back(particles.SpawnMergeParticle(entry.type, {}, Color::Black(), {}, 1));
  }
  const auto kept = particles.SpawnParticle(ParticlesManager::EParticleType::SMOKE_PIECE, 0);
  RunSeconds(0.18);
  for (const auto& spawn : spawns) {
    // An effect can consist of several particle systems, and one that emits nothing would go
    // unnoticed on screen, so each is checked and named by its path.
    for (const auto& system : spawn.Result()->GetAllInChildren<ParticleSystem>()) {
      EXPECT_GT(system->ParticleCount(), 0) << system->GetNode().Path();
    }
  }
  EXPECT_FALSE(Logged("There is no sprite \"particles"));

  RunSeconds(1);
  // Finished effects are switched off and not destroyed, which is why the references can still be
  // followed.
  for (const auto& spawn : spawns) EXPECT_FALSE(spawn.Result()->IsActive());
  EXPECT_TRUE(kept.Result()->IsActive());
  particles.ReleasePoolParticles();
  EXPECT_FALSE(kept.Result()->IsActive());
}

TEST_F(EffectsTest, OnlyMergesVibrateBeyondTheCapAndNothingWhenSwitchedOff) {
  auto& haptic = Service<HapticManager>();
  SettingsData& settings = PlayerData::Current().GetSettingsData();
  settings.SetVibrationActive(true);
  // Six requests leave five running, so five is the cap for boosters. The merge after them still
  // gets through as the sixth.
  for (int i = 0; i < 6; ++i) haptic.AddBoosterApplied();
  EXPECT_EQ(haptic.RunningCount(), 5);
  haptic.AddMerge(9);
  EXPECT_EQ(haptic.RunningCount(), 6);
  RunSeconds(1);
  EXPECT_EQ(haptic.RunningCount(), 0);

  settings.SetVibrationActive(false);
  // Any vibration played from here on fails the test, for as long as the subscription lives.
  const auto listening = haptics::Played().Subscribe([] { ADD_FAILURE(); });
  haptic.AddBoosterApplied();
  haptic.AddMerge(1);
  haptic.ApplyHaptic(haptics::Pattern::LightImpact);
}

TEST_F(EffectsTest, ALabelThatIsNotListedHidesNodesAndLeavesTheRest) {
  Node& skull = Node::Create("Skull");
  auto& renderer = skull.Add<ParticleSystem>();
  Node& hidden = Node::Create("Labeling");
  hidden.SetActive(false);
  auto& labeling = hidden.Add<DifficultyLevelLabeling::LevelLabeling>();
  labeling.sceneObjects.Add(skull, {{"Hard", true}});
  // The label stands twice for the same renderer, and the first entry, Matte, is the one that must
  // win.
  labeling.materials.Add(renderer, {{"Hard", Material::Matte()}, {"Hard", Material::Lit()}});

  labeling.OnShowLevelLabeling("Hard");
  EXPECT_TRUE(skull.IsActive());
  labeling.OnShowLevelLabeling("None");
  EXPECT_FALSE(skull.IsActive());
  EXPECT_EQ(renderer.GetMaterial(), Material::Matte());
}

// In a season the stars of a big merge are its leaves; with the normal style they are stars again.
TEST_F(EffectsTest, AMergesStarsAreTheSeasonsLeavesWhileItRuns) {
  const Ref<Node> merge = Instantiate("Effects/Merge3");
  RunFrames(1);
  const Ref<ParticleSystem> stars = merge->FindDescendant("star")->Get<ParticleSystem>();
  // Looks the sprite up afresh on each call, so it sees a swap as soon as the message has been
  // published, without a frame between.
  const auto firstSprite = [&stars] { return stars->Settings().sprites.front().Key(); };
  EXPECT_EQ(firstSprite(), "particles/star");
  broker::Publish(GlobalGameMessages::SeasonPassStartMessage{"Autumn", true});
  EXPECT_EQ(firstSprite(), "particles/star_Autumn");
  broker::Publish(GlobalGameMessages::SeasonPassStartMessage{"Normal", false});
  EXPECT_EQ(firstSprite(), "particles/star");
}

using FpsCheckTest = EngineTest;

TEST_F(FpsCheckTest, ASlowGameLosesTheOrnamentUntilTheFocusChanges) {
  Node& ornament = Node::Create("Ornament");
  Node::Create("Check").Add<FpsCheckEnabler>(ornament);
  // Steps the engine at 30 frames a second, so 9 seconds are 270 frames. The ornament survives
  // those but not 15 seconds, and the single slow second after the focus change is too short to
  // take it away again.
  const auto runSlowly = [&](int seconds) {
    for (int i = 0; i < 30 * seconds; ++i) GetEngine().Step(1.0 / 30);
  };
  runSlowly(9);
  EXPECT_TRUE(ornament.IsActive());
  runSlowly(6);
  EXPECT_FALSE(ornament.IsActive());
  GetEngine().SetFocus(false);
  runSlowly(1);
  EXPECT_TRUE(ornament.IsActive());
}

}  // namespace

// The episode's picture is tall, with its ground at the foot: a wide window must still show that ground
// behind the board, and no bare sky or clear colour at its sides.
TEST_F(EffectsTest, TheBackdropShowsItsGroundAtAnyWindowShape) {
  const Ref<Node> backdrop = camera->GetNode().Find("EpisodeBackground");
  ASSERT_TRUE(backdrop);
  backdrop->Get<SpriteRenderer>()->SetSprite(Sprite::Find("backgrounds/meadow"));
  // The backdrop may be pieced together from several sprites, so the bounds are joined over the
  // enabled ones. The frame run first lets it adapt to the new window.
  const auto shown = [&] {
    RunFrames(1);
    Bounds all = backdrop->Get<SpriteRenderer>()->WorldBounds();
    for (const Ref<SpriteRenderer>& picture : backdrop->GetAllInChildren<SpriteRenderer>()) {
      if (picture->IsEnabled()) all.Encapsulate(picture->WorldBounds());
    }
    return all;
  };
  // The shapes run from 0.45 to 3.33 in width over height. All lie below the limit of 3.56 used
  // further down, so the check against cropping applies to each.
  for (const Vec2& window : {Vec2(540, 960), Vec2(1280, 720), Vec2(1080, 2400), Vec2(2400, 720)}) {
    SCOPED_TRACE(window.x);
    display::SetWindowPixels(window);
    const float distance = 80;
    const Vec2 view = Vec2(camera->DrawnAspect(), 1) * camera->ViewHeight(distance);
    const Bounds bounds = shown();
    EXPECT_GE(bounds.Size().x, view.x);
    EXPECT_GE(bounds.Size().y, view.y);
    // Sky to ground, whole: the picture is never cropped top and bottom on a window up to twice 16:9.
    if (window.x / window.y <= 2 * 16.0f / 9) EXPECT_LT(bounds.Size().y, view.y * 1.05f);
  }
  // The window size is not part of the fixture, so it is put back by hand. The blur test counts on
  // a height of 960.
  display::SetWindowPixels({540, 960});
}
