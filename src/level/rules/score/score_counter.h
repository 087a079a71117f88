#pragma once

#include <functional>

#include "engine/base/object.h"

class ClearScoreSystem;
class GoalDefinition;
class Piece;
class PieceDefinition;

// Each award, for the score display. The definitions are good only while the message is being delivered.
namespace ClearScoreMessages {

struct OnMergeMessage {
  const PieceDefinition* pieceDef = nullptr;
  int scoreAdded = 0;
};

struct OnBlockedRemovedMessage {
  const PieceDefinition* pieceDef = nullptr;
  int scoreAdded = 0;
};

struct OnComboMessage {
  int steps = 0;
  int scoreAdded = 0;
};

}  // namespace ClearScoreMessages

// Turns what happens on the board into points, and reports them.
class IScoreCounter {
 public:
  explicit IScoreCounter(std::function<void(int)> onScoreAdded) : _onScoreAdded(std::move(onScoreAdded)) {}
  virtual ~IScoreCounter() = default;

  virtual void AddScoreForMerge(const Piece& piece) = 0;
  virtual void AddScoreForUpgraded(const Piece& piece) = 0;
  virtual void AddScoreForPieceLayerRemoved(const Piece& piece) = 0;
  // Returns what was awarded.
  virtual int AddScore(int points) = 0;
  virtual void OnChainReactionFinished(int step) = 0;
  virtual void AddScoreForGoalCollected(const GoalDefinition& goal) = 0;

 protected:
  std::function<void(int)> _onScoreAdded;
};

// The counter of one attempt, by the point values of the ClearScore sheet.
class ClearScoreCounter : public IScoreCounter {
 public:
  ClearScoreCounter(Ref<ClearScoreSystem> clearScoreSystem, std::function<void(int)> onScoreAdded);

  void AddScoreForMerge(const Piece& piece) override;
  void AddScoreForUpgraded(const Piece& piece) override;
  void AddScoreForPieceLayerRemoved(const Piece& piece) override;
  int AddScore(int points) override;
  void OnChainReactionFinished(int step) override;
  void AddScoreForGoalCollected(const GoalDefinition& goal) override;

 private:
  bool ScoresWhenRemoved(const Piece& piece) const;

  Ref<ClearScoreSystem> _clearScoreSystem;
  int _mergeCounter = 0;  // A merge is announced once for each of its two pieces.
};
