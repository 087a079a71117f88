#pragma once

#include "engine/base/rng.h"

class LevelsBasedGameplay;

// Decides where to shoot, from what a player sees: the pieces and the numbers that eaters show, the walls,
// the glowing portals and the colour that pairs them, the arms and how they turn, the launcher and the goals.
class Bot {
 public:
  enum class Style {
    Random,
    Greedy,  // The shot that looks best now, without a thought for the next.
    Spot     // Every ball at one place, as a player who does not aim.
  };

  explicit Bot(Style style, float spot = 0);

  // An x in the world. The launcher must hold a piece.
  float ChooseShot(const LevelsBasedGameplay& gameplay);

 private:
  Style _style;
  float _spot;
  RandomStream _random;  // Its own, so that it does not change what the launcher is dealt.
};
