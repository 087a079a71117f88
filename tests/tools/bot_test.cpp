#include "engine/base/platform.h"
#include "game_support/game_test.h"

namespace {

class Bot : public GameTest {};

// A player whose lives run out with too few coins for their refill cannot go on: the bot says so, where it
// used to wait in the shop that the refill opens until its patience ran out.
TEST_F(Bot, StopsWhereTheLivesRunOutAndTheirRefillCannotBePaid) {
  BootAtLevel(3, 100);
  Play("level 3 " +
       (platform::ShippedAssetFolder() / "../tests/scenarios/levels/out_of_reach.json").string());
  const Json answer = GetPlaytest().Execute("win random");
  EXPECT_EQ(
      answer["error"].AsString(),
      "win random: the lives ran out, and the player has too few coins for their refill: 100 of the 300 "
      "it costs");
  EXPECT_EQ(State()["coins"].AsInt(), 100);
}

}  // namespace
