#pragma once

#include <cstdint>

class Archive;

// The rating prompt's own conditions, as a phone's rating package keeps them apart from the game's: the
// game must have been opened often enough, and first opened long enough ago. The numbers are in
// assets/tuning/AppRaterConditions.json.
struct AppRaterConditions {
  int launchesUntilPrompt = 5;
  int daysUntilPrompt = 3;

  bool AreMet(int launches, int64_t secondsSinceFirstLaunch) const;
  void Fields(Archive& archive);

  // Asks the saved sessions.
  static bool Met();
};
