/*
 * Feeds fingers, mouse and keys to the engine and checks what GameplayInput makes of them:
 * sideways movement, shots and swipes. Frame lets the engine take in what was fed, has
 * GameplayInput read it, and adds what it consumes to the counters. Stroke clears those counters
 * and plays one finger from press to release. Positions are fractions of the screen and are scaled
 * to its size as they are fed.
 */
#include "board/input/gameplay_input.h"

#include <gtest/gtest.h>

#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "support/engine_test.h"

namespace {

class GameplayInputTest : public EngineTest {
 protected:
  // The board takes no finger in the first moments of play.
  void SetUp() override {
    EngineTest::SetUp();
    for (int frame = 0; frame < 30; ++frame) Frame();
  }

  void Frame() {
    // The engine's frame goes first, because UpdateInput works on the input which that frame has
    // taken in.
    RunFrames();
    gameplayInput.UpdateInput();
    moved += gameplayInput.ConsumeMovement().x;
    shots += gameplayInput.ConsumeShoot();
    if (gameplayInput.IsSwipe()) swipes += gameplayInput.ConsumeSwipe() != Vec2(0);
  }

  // A point a frame, in fractions of the screen.
  void Stroke(std::vector<Vec2> points) {
    moved = 0;
    shots = swipes = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      (i == 0 ? input::feed::Press : input::feed::Move)(0, points[i] * display::Size());
      Frame();
    }
    input::feed::Release(0, points.back() * display::Size());
    // Letting go needs a frame of its own, since a finger shoots when it is lifted.
    Frame();
  }

  GameplayInput gameplayInput;
  float moved = 0;
  int shots = 0;
  int swipes = 0;
};

TEST_F(GameplayInputTest, Strokes) {
  // A length of 150 pixels at 200 dpi, scaled to this display and turned into a fraction of its
  // height. At 400 dpi that is 300 pixels, or 0.15 of a height of 2000.
  const float flick = 150 * display::Dpi() / 200 / display::Size().y;
  // The plain drag counts 0.6 - 0.3 = 0.3, without its first move from 0.2 to 0.3. The one off the
  // edge counts 0.99 - 0.6 = 0.39 but ends too near the side to shoot. A flick up is a swipe as
  // well as a shot, while one down is only a shot.
  const struct {
    const char* what;
    std::vector<Vec2> points;
    float moved;
    int shots, swipes;
  } cases[] = {
      {"a tap", {{0.5, 0.5}}, 0, 1, 0},
      {"a drag, less its first move", {{0.2, 0.5}, {0.3, 0.5}, {0.6, 0.5}}, 0.3f, 1, 0},
      {"a drag off the edge", {{0.5, 0.5}, {0.6, 0.5}, {0.99, 0.5}}, 0.39f, 0, 0},
      {"a flick up", {{0.5, 0.5}, {0.5, 0.5 + flick}, {0.5, 0.51 + flick}}, 0, 1, 1},
      {"the same flick down", {{0.5, 0.5}, {0.5, 0.5 - flick}}, 0, 1, 0},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.what);
    Stroke(expected.points);
    EXPECT_NEAR(moved, expected.moved, 0.001);
    EXPECT_EQ(shots, expected.shots);
    EXPECT_EQ(swipes, expected.swipes);
  }

  gameplayInput.SetIsBlocked(true);
  Stroke(cases[1].points);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(shots, 0);
}

// A finger that came down while the board was not free, or just after it came free, is not the board's.
TEST_F(GameplayInputTest, AFingerFromBeforeTheBoardCameFreeNeitherAimsNorShoots) {
  gameplayInput.SetIsBlocked(true);
  input::feed::Press(0, Vec2(0.5f) * display::Size());
  Frame();
  gameplayInput.SetIsBlocked(false);
  // Were this finger taken, the moves after the first would add up to 0.2.
  for (const float x : {0.6f, 0.7f, 0.8f}) {
    input::feed::Move(0, Vec2(x, 0.5f) * display::Size());
    Frame();
  }
  input::feed::Release(0, Vec2(0.8f, 0.5f) * display::Size());
  Frame();
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(shots, 0);
  EXPECT_FALSE(gameplayInput.TakesTouches());

  // This tap comes on the fifth frame after the board came free, which is too soon. The same tap
  // shoots once 20 more frames have passed.
  Stroke({{0.5, 0.5}});
  EXPECT_EQ(shots, 0);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_TRUE(gameplayInput.TakesTouches());
  Stroke({{0.5, 0.5}});
  EXPECT_EQ(shots, 1);
}

// The mouse alone moves from where the button went down, with no first move held back.
TEST_F(GameplayInputTest, TheMouseDragsWhileHeldAndShootsWhenLetGoOffTheEdge) {
  // Frame cannot be used here, because the mouse is read by UpdateMouseMovement instead of
  // UpdateInput.
  const auto step = [this](void (*feed)(int, Vec2), float x) {
    feed(0, Vec2(x, 0.5f) * display::Size());
    RunFrames();
    gameplayInput.UpdateMouseMovement();
    moved += gameplayInput.ConsumeMovement().x;
    shots += gameplayInput.ConsumeShoot();
  };
  for (const auto& [end, expectedShots] : {std::pair(0.6f, 1), std::pair(0.99f, 0)}) {
    moved = 0;
    shots = 0;
    step(input::feed::Press, 0.2f);
    step(input::feed::Move, 0.3f);
    step(input::feed::Move, end);
    step(input::feed::Release, end);
    // The button is up, so this move must add nothing: the first round stays at 0.6 - 0.2 = 0.4.
    step(input::feed::Move, 0.1f);
    EXPECT_NEAR(moved, end - 0.2f, 0.001);
    EXPECT_EQ(shots, expectedShots);
  }
}

TEST_F(GameplayInputTest, LeftBeatsRightAndSpaceShootsOnce) {
  input::feed::KeyDown(KeyCode::Left);
  input::feed::KeyDown(KeyCode::Right);
  for (int frame = 0; frame < 30; ++frame) Frame();
  // Opposite keys do not cancel out to 0. Thirty frames of Left come to half a screen, about 1/60
  // a frame.
  EXPECT_NEAR(moved, -0.5, 0.001);

  input::feed::KeyDown(KeyCode::Space);
  Frame();
  // Space is still down in this second frame and must not shoot again.
  Frame();
  EXPECT_EQ(shots, 1);
}

}  // namespace
