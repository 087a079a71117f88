#pragma once

#include <string>

#include "core/services/system.h"

// Runs the tutorials and remembers which are finished.
// Switched off: every tutorial.
class TutorialSystem : public AssetSystem {
 public:
  // False if it was not finished.
  bool RemoveTutorial(const std::string& /*tutorial*/) { return false; }
};
