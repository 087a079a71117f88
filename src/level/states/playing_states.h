#pragma once

#include <memory>

#include "engine/async/task.h"
#include "level/states/app_state.h"

class EndGameOffer;
class LoseScreen;

// While the level is played: cheers the player on, makes the video offers, and follows the GameplayState out.
class PlayingState : public GameplayStateBase {
 public:
  static constexpr char TransitionWinLevel[] = "win";
  static constexpr char TransitionLoseLevel[] = "lose";
  static constexpr char TransitionRetryLevel[] = "retry";
  static constexpr char TransitionQuit[] = "quit";

 private:
  void OnEnter() override;
  void OnExit() override { RemoveLastMoves(); }

  void OnGameplayStateChanged(Change<GameplayState> change);
  void OnLevelMovesChanged();
  void OnRemainingGoalsChanged(int goals);
  void ShowRVs(bool active);
  void LaunchLastMovesCheering();
  static void LaunchLastGoalCheering();
  static void RemoveLastMoves();
  static void RemoveLastGoal();

  // With that many moves left.
  int _movesForCheering = 10;
  int _movesForInGameRV = 20;
  LevelHud::RvGameplayType _rvType = LevelHud::RvGameplayType::None;
  bool _isRetry = false;
};

// Runs the level-won sequence.
class LevelCompletedState : public GameplayStateBase {
 public:
  static constexpr char LevelWon[] = "LevelWon";

 private:
  void OnEnter() override;
  Task<> ExecuteLevelWonSequence();
  void GoToNextState() { Leave(LevelWon); }
};

// Runs the level-lost sequence, offers more moves and, if those are refused, shows the lose screen.
class LoseLevelState : public GameplayStateBase {
 public:
  static constexpr char TransitionEgpLevel[] = "egp";
  static constexpr char TransitionRetryLevel[] = "retry";
  static constexpr char TransitionFailLevel[] = "endLevel";

  LoseLevelState();
  ~LoseLevelState() override;

 private:
  void OnEnter() override;
  void OnExit() override;
  Task<> ExecuteLooseLevelSequence();
  Task<> ShowFailureScreen();
  static Task<> TryShowWeeklyRaceScreen();

  float _delayFailScreen = 0.5f;
  std::unique_ptr<EndGameOffer> _egpManager;
  std::unique_ptr<LoseScreen> _loseLevelScreenController;
};

// Builds the level again for another attempt.
class RetryState : public GameplayStateBase {
 public:
  static constexpr char StartGameplay[] = "StartGameplay";

 private:
  void OnEnter() override;
};
