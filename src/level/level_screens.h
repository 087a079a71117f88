#pragma once

#include <memory>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "level/rules/goals/goal_definition.h"

class LevelsBasedGameplay;

// The lose screen of one loss: leads to a retry, which needs a life, or out of the level.
class LoseScreen {
 public:
  virtual ~LoseScreen() = default;
  // Calls `onRetry` once the level is being built again, or `onClose` once the player gives it up.
  virtual void ShowScreen(Action onRetry, Action onClose) = 0;
};

// What the game of balls shows on the interface, which stands above it: the cheers over play, the end of a
// won level, the won panel, the lose screen and the loading cover. The interface implements it and hands it
// in with its templates. Without one nothing shows, and each call answers at once as a player who goes on
// would: the won panel is left, and the lose screen closed.
class LevelScreens {
 public:
  virtual ~LevelScreens() = default;

  // Each cheer calls back at its clip's end, and whoever showed it closes it.
  virtual void ShowLastMoves(int moves, Action onEnded) = 0;
  virtual void CloseLastMoves() = 0;
  virtual void ShowLastGoal(Action onEnded) = 0;
  virtual void CloseLastGoal() = 0;

  // Says that a tap speeds the shower of a won level up.
  virtual void ShowTapToSkip() = 0;
  virtual void CloseTapToSkip() = 0;
  // Where a point of the screen lies on the interface.
  virtual Vec3 ScreenToInterface(Vec3 screen) = 0;

  // Closes the shop if it is open and plays the celebration; calls back at its clip's end, once it is closed.
  virtual void Celebrate(Action onEnded) = 0;
  // The won panel, which a live feature may replace; calls back when the player goes on, and stays until
  // HideWonPanel, which calls back once it is gone.
  virtual void ShowWonPanel(const GoalList& goals, int level, int stars, Action onContinue) = 0;
  virtual void HideWonPanel(Action onGone) = 0;
  virtual std::unique_ptr<LoseScreen> MakeLoseScreen(LevelsBasedGameplay& gameplay) = 0;

  // The loading cover that a level is left behind; the level lifts it once it is loaded.
  virtual Task<> ShowCover() = 0;
  virtual void HideCover() = 0;
  // Every screen: a popup that opened as the level came to its end belongs to the level, and goes with it.
  virtual void RemoveAllScreens() = 0;
};

void SetLevelScreens(std::unique_ptr<LevelScreens> screens);
LevelScreens& GetLevelScreens();
