#include "engine/input/input.h"
#include "engine/base/platform.h"
#include "support/engine_test.h"

namespace {

class MouseTest : public EngineTest {
 protected:
  input::feed::Mouse mouse;
};

// The pinch key, held as the button goes down or pressed while it is held, adds a finger mirrored through the
// middle of the screen, which follows the mouse the other way and lifts with the button; without it, or with
// no button held, the mouse is finger 0 alone.
TEST_F(MouseTest, ThePinchKeyAddsAFingerMirroredThroughTheMiddleThatLiftsWithTheButton) {
  const int mirrored = input::feed::Mouse::kMirroredFinger;
  struct Case {
    const char* name;
    bool heldAsItGoesDown;
    bool pressedWhileHeld;
  };
  for (const Case& test :
       {Case{"held as the button goes down", true, false},
        Case{"pressed while the button is held", false, true}, Case{"not pressed", false, false}}) {
    mouse.PressPinchKey();  // With no button held.
    mouse.Press({100, 200}, test.heldAsItGoesDown);
    RunFrames(1);
    if (test.pressedWhileHeld) mouse.PressPinchKey();
    RunFrames(1);
    mouse.Move({150, 260});
    RunFrames(1);
    ASSERT_TRUE(input::FindTouch(0)) << test.name;
    EXPECT_EQ(input::FindTouch(0)->position, Vec2(150, 260)) << test.name;
    const std::optional<Touch> second = input::FindTouch(mirrored);
    if (test.heldAsItGoesDown || test.pressedWhileHeld) {
      ASSERT_TRUE(second) << test.name;
      EXPECT_EQ(second->position, display::Size() - Vec2(150, 260)) << test.name;
    } else {
      EXPECT_FALSE(second) << test.name;
    }
    mouse.Release({150, 260});
    RunFrames(1);
    for (const Touch& touch : input::Touches()) EXPECT_TRUE(touch.IsOver()) << test.name;
    RunFrames(1);
    EXPECT_TRUE(input::Touches().empty()) << test.name;
  }
}

}  // namespace
