#pragma once

#include <string>

namespace GlobalGameMessages {

// A save file could not be read; its record goes on with its defaults.
struct BrokenDataMessage {
  std::string FilePath;
  std::string JsonData;
};

// The player starts a level from the main screen. This is what spends the life.
struct GoToGameplayStateMessage {};

}  // namespace GlobalGameMessages

namespace DebugMessages {

// Makes the level-completed state move on without waiting for its screens.
struct DEBUG_GoToNextState {
  bool goToNextLevel = false;
};

}  // namespace DebugMessages
