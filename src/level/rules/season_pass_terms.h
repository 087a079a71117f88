#pragma once

#include <functional>
#include <string>

#include "engine/async/reactive.h"

// What the game of balls asks of the season pass, which stands above it: the lives of its premium track, the
// debug switch that boosts a level's stars, and the look of the season, which the town's trees and roads take
// too. The app hands in the pass's answers as it builds the services; without them, no pass runs.
struct SeasonPassTerms {
  // Whether a pass runs; the other answers are asked only then.
  std::function<bool()> isOn;
  std::function<int()> maxLives;
  std::function<const Property<bool>*()> premiumClaimed;
  std::function<bool()> moreStars;
  std::function<std::string(bool fromUi)> graphicStyle;
  // Whether the season restyles the world.
  std::function<bool()> hasGraphicStyle;
};

void SetSeasonPassTerms(SeasonPassTerms terms);

namespace season_pass {

// 0 without a pass.
int MaxLives();
// Null without a pass.
const Property<bool>* PremiumClaimed();
bool MoreStars();
// The normal style without a pass.
std::string GraphicStyle(bool fromUi);
// False without a pass.
bool HasGraphicStyle();

}  // namespace season_pass
