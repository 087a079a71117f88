#include "game_support/game_test.h"

namespace {

// Over a whole loop of its drift the bunch stays where a tap reaches it: never under the home screen's bars
// or buttons.
TEST_F(GameTest, TheBalloonsDriftWhereATapReachesThem) {
  BootAtLevel(5);
  Play("until screen CityMainScreen");
  RunSeconds(1);
  for (int sample = 0; sample < 50; ++sample) {
    RunSeconds(0.5);
    const Json state = State();
    bool reachable = false;
    for (const Json& thing : state["world"].Items()) reachable |= thing["name"].AsString() == "BalloonReward";
    EXPECT_TRUE(reachable) << "at " << sample * 0.5 << " s";
  }
}

}  // namespace
