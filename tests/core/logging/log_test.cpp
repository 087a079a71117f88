/*
 * Drives the logging calls and looks for their exact markup with Logged, first for the debug
 * helpers, then for tagged lines under two channel settings.
 */
#include "core/logging/log_dumps.h"
#include "core/logging/logger.h"
#include "game_support/game_test.h"

namespace {

namespace debug = FDebug::debug;
using Logging = GameTest;

struct Crate {
  int weight = 0;
  // The name given here becomes the label in LogList's output.
  void Fields(Archive& archive) { archive("weight", weight); }
};

TEST_F(Logging, MarksLinesUpUnlessItIsSwitchedOff) {
  debug::LogBoldItalic("x", debug::Color::red);
  EXPECT_TRUE(Logged("<i><b><color=red>x</color></b></i>"));
  debug::LogTitle("Hi", 7);
  EXPECT_TRUE(Logged("<b><color=black><color=green>              ==Hi==</color></color></b>"));
  EXPECT_EQ(debug::Title("Hi", 9, debug::Color(12)), "<color=12>                  Hi</color>");
  // Items count from 0, so the crate of weight 4, the second, is Crate_1.
  debug::LogList(std::vector<Crate>{{3}, {4}});
  EXPECT_TRUE(Logged("=Crate_1==============</color>\n    <b><color=green>weight : </color></b>4\n"));

  debug::enable() = false;
  debug::LogError("unheard");
  EXPECT_FALSE(Logged("unheard"));
}

TEST_F(Logging, TagsPrintOnlyWhenEnabledAndOnTheTestChannel) {
  Boot();
  Service<Logger>().Log("[FireWorkTarget]", "on a release");
  EXPECT_FALSE(Logged("on a release"));

  // Set before Boot, so that the newly started game runs with it.
  options.settings["channel"] = "test";
  Boot();
  Service<Logger>().Log("[FireWorkTarget]", "aimed");
  // The test channel alone is not enough: a tag that isn't enabled stays silent there too.
  Service<Logger>().Log("[Unlisted]", "unheard");
  EXPECT_TRUE(Logged("<b><color=#FFCF33FF>[[FireWorkTarget]]</color></b> - aimed"));
  EXPECT_FALSE(Logged("unheard"));
}

}  // namespace
