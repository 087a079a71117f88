#pragma once

#include <string>

#include "core/services/system.h"

// Runs the tutorials and remembers which are finished.
// Switched off: every tutorial.
class TutorialSystem : public AssetSystem {
 public:
  bool IsFinishedTutorial(const std::string& /*tutorial*/) const { return true; }
  // False if it was not finished.
  bool RemoveTutorial(const std::string& /*tutorial*/) { return false; }
};
