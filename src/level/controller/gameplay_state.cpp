/*
 * Turns a GameplayState into its name and holds the single shared instance behind
 * GameplayStateVariable.
 */
#include "level/controller/gameplay_state.h"

#include <array>

#include "engine/base/global.h"

std::string ToString(GameplayState state) {
  // The position is the enum's number, so Playing, 3, finds the fourth name. A new state needs its
  // name at the matching place; a number past the end makes at() throw.
  static constexpr std::array kNames{"None",
                                     "ShowingGoals",
                                     "ShowingPreLevelBoosters",
                                     "Playing",
                                     "Retry",
                                     "Win",
                                     "WinCelebration",
                                     "EndLevelSequence",
                                     "Lose",
                                     "Paused",
                                     "QuitLevel",
                                     "Ads"};
  return kNames.at(static_cast<size_t>(state));
}

GameplayStateVariable& GameplayStateVariable::Get() { return Global<GameplayStateVariable>(); }
