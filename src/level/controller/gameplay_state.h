#pragma once

#include <string>

#include "engine/async/reactive.h"

// Where a level stands. The level flow never sets Win, EndLevelSequence, Paused or Ads.
enum class GameplayState {
  None = 0,
  ShowingGoals = 1,
  ShowingPreLevelBoosters = 2,
  Playing = 3,
  Retry = 4,
  Win = 5,
  WinCelebration = 6,
  EndLevelSequence = 7,
  Lose = 8,
  Paused = 9,
  QuitLevel = 10,
  Ads = 11,
};

std::string ToString(GameplayState state);

using GameplayStateReactiveProperty = Property<GameplayState>;

// The one GameplayState. The level controller writes it; the app's states turn its changes into transitions.
struct GameplayStateVariable {
  GameplayStateReactiveProperty State{GameplayState::None};

  static GameplayStateVariable& Get();
  static GameplayState Current() { return Get().State.Value(); }
  static void Set(GameplayState state) { Get().State.SetValue(state); }
};
