#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/services/system.h"
#include "engine/async/reactive.h"
#include "level/rules/score/score_counter.h"

class Level;

// Keeps the score of the level being played, and turns it into stars when the level is won.
class GameScoreSystem : public Orvalis::System {
 public:
  void OnAllSystemsReady() override;
  // Watches the chains of merges; called each time a level's systems are set up.
  void Reset();

  const Property<int>& CurrentScore() const { return _currentScore; }
  // The thresholds that the score is strictly above.
  int GetCurrentStars() const;
  // The threshold of a star, from 0; the last one serves those beyond the list. 1 before any level.
  int GetStarPoints(int star) const;
  // From 0 to 1, towards the third star.
  float GetCurrentProgress() const;

  int StarsEarnedForLevel() const { return _starsEarnedForLevel; }
  // What the last won level paid, which the won screen shows.
  int CoinsEarnedForLevel() const { return _coinsEarned; }
  int GetFinalStars() const { return _starsEarnedForLevel; }
  void SetStarsEarnedForLevel(int stars) { _starsEarnedForLevel = stars; }
  void ResetAddedStars() { _starsAdded = 0; }
  void ResetScore();
  // The rewards of the won screen's videos.
  void AddStartFromRV();
  void DoubleStarsFromRV();

  // The rest is driven by the broker.
  bool CanAddScore() const { return _scoreCounter && !_won; }
  void LevelLoaded(const Level& level);
  void SetStarThresholds(std::vector<int> thresholds) { _starThresholds = std::move(thresholds); }
  void LevelStarted();
  void LevelFinished(bool won);
  // At the win, while the caller holds the save group that records it: the level's coins and its stars, and
  // what the listeners of LevelWonMessage pay.
  void PayForTheWin(int level, bool isBonusLevel);
  void AddScoreForRemainingMoves();
  void OnChainReactionFinished(int step);
  void OnScoreAdded(int points);

 private:
  void SubscribeToBoard();
  void PayForTheLevel(int level, bool isBonusLevel);
  void SubscribeToChainChanges(const Property<int>& step);

  Property<int> _currentScore;
  Ref<ClearScoreSystem> _clearScoreSystem;
  std::optional<std::vector<int>> _starThresholds;
  std::unique_ptr<IScoreCounter> _scoreCounter;
  int _starsEarnedForLevel = 0;
  int _starsAdded = 0;  // What the end of the level will announce.
  int _coinsEarned = 0;
  bool _updatingScore = true;
  bool _won = false;
  SubscriptionGroup _chainWatch;
};
