#pragma once

#include <limits>

#include "engine/base/math.h"
#include "level/controller/gameplay_state.h"

class GoalsSystem;
class Level;
class LevelSnapshot;
class Piece;
class PiecesManager;

// Decides when a level with no moves left is lost: once the board rests, or has had long enough to.
class LoseLevelChecker {
 public:
  // Adds up the frames in which it is asked.
  class TimeChecker {
   public:
    explicit TimeChecker(float maxTime) : _maxTime(maxTime) {}
    void Reset() { _timer = 0; }
    // True in the frame that reaches the limit; it then starts again.
    bool UpdateAndCheck();

   private:
    float _maxTime;
    float _timer = 0;
  };

  LoseLevelChecker();

  // Once a frame. Answers Lose, or `state`.
  GameplayState GoingToCheckLose(GameplayState state, const LevelSnapshot& snapshot,
                                 const GoalsSystem& goalsSystem, PiecesManager& piecesManager);
  void Reset() { _safetyLoseTimer.Reset(); }

 private:
  TimeChecker _safetyLoseTimer;
};

// Every few seconds removes the pieces that have left the board, so that they cannot hold the level up.
class OutOfBoardChecker {
 public:
  OutOfBoardChecker(const Level& level, PiecesManager& piecesManager);

  void SetLevel(const Level& level);
  void ChekPieces();
  bool IsOutOfBoard(const Piece& piece) const;

 private:
  static constexpr double checkCooldown = 3;  // Real seconds.
  static constexpr Vec3 Margin{2, 20, 0};

  static void NotifyMissingGoals(Piece& piece);

  PiecesManager& _piecesManager;
  Vec3 _min{0};
  Vec3 _max{0};
  double _lastCheckTime = std::numeric_limits<float>::lowest();
};
