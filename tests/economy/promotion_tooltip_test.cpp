#include "game_support/game_test.h"

namespace {

using PromotionTooltipTest = GameTest;

TEST_F(PromotionTooltipTest, AdvertisesTheRunningOfferAndOpensTheShop) {
  BootAtLevel(12);
  Play("until screen CityMainScreen");
  // The events tab's tooltips and the shop's take turns, and the daily bonus's had the first.
  Play("until button DailyBonusTooltip");
  Boot();
  Play("until screen CityMainScreen");
  Play("until button Tooltip");
  Play("tap Tooltip");
  Play("until screen ShopScreen");
  Play("wait 0.5");
  const Json state = State();
  for (const Json& button : state["buttons"].Items()) EXPECT_NE(button["name"].ToText(), "Tooltip");
}

}  // namespace
