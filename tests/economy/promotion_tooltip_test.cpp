#include "game_support/game_test.h"

namespace {

using PromotionTooltipTest = GameTest;

TEST_F(PromotionTooltipTest, AdvertisesTheRunningOfferAndOpensTheShop) {
  BootAtLevel(12);
  Play("until screen CityMainScreen");
  PassTownGreetings();
  // The events tab's tooltips and the shop's take turns, and the daily bonus's had the first.
  Play("until button DailyBonusTooltip");
  // Each showing of the home screen's tooltips switches between the two; the town's greetings took some.
  for (int visit = 0; visit < 2; ++visit) {
    Boot();
    Play("until screen CityMainScreen");
    Play("wait 2");
    const Json state = State();
    const std::vector<Json>& buttons = state["buttons"].Items();
    if (std::ranges::none_of(
            buttons, [](const Json& button) { return button["name"].ToText() == "DailyBonusTooltip"; }))
      break;
  }
  Play("until button Tooltip");
  Play("tap Tooltip");
  Play("until screen ShopScreen");
  Play("wait 0.5");
  const Json state = State();
  for (const Json& button : state["buttons"].Items()) EXPECT_NE(button["name"].ToText(), "Tooltip");
}

}  // namespace
