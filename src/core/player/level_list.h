#pragma once

#include "core/player/level_info.h"
#include "engine/async/reactive.h"

// The level list, as the profile needs it to tell which level is played for the player's. The level folder
// implements it, and the app hands it to the profile at start.
class LevelList {
 public:
  // How many levels the list holds; 0 without a list.
  virtual int LevelCount() const = 0;
  // From which level the list repeats once the player is past its end.
  virtual int StartCycleLevel() const = 0;
  // The player's `level`, played from the list's level `levelToLoad`; only the number without a list.
  virtual LevelInfo LoadLevelInfo(int level, int levelToLoad) const = 0;
  // Fires when another list has been loaded.
  virtual Subject<>& OnProgressionUpdated() = 0;

 protected:
  ~LevelList() = default;
};
