#pragma once

#include <functional>
#include <memory>

#include "engine/async/event.h"

class LevelsBasedGameplay;

// What comes before play at the start of every attempt: the goals, the queued gameplay commands and the
// selected boosters landing in the launcher. The interface shows it and registers the way to make one with
// its templates; a level's goals state makes it through MakeLevelPresentation.
class LevelPresentation {
 public:
  virtual ~LevelPresentation() = default;
  // Calls `finishCallback` once play can start; the goals are left out unless `showGoalsUi`.
  virtual void StartPresentation(bool showGoalsUi, Action finishCallback) = 0;
};

using LevelPresentationMaker =
    std::function<std::unique_ptr<LevelPresentation>(LevelsBasedGameplay& gameplay)>;
void SetLevelPresentationMaker(LevelPresentationMaker maker);
std::unique_ptr<LevelPresentation> MakeLevelPresentation(LevelsBasedGameplay& gameplay);
