#pragma once

// Switched off: the panel itself.
// The bar at the foot of the main screen.
class PlayPanel {
 public:
  enum class PlayStates { Shop = 0, CityMap = 1, Events = 2 };
};
