#pragma once

#include <string>

#include "core/player/booster_types.h"
#include "engine/async/reactive.h"
#include "engine/base/object.h"
#include "level/file/level_definition.h"

class EventParams;

// The boosters and launcher power-ups used in an attempt. "Rv" ones were earned by watching a video.
struct BoosterInfo {
  int Hammer = 0;
  int Glove = 0;
  int Drums = 0;
  int MagicWand = 0;
  int Firework = 0;
  int Dynamite = 0;
  int Star = 0;
  int Bottle = 0;
  int FireworkRv = 0;
  int DynamiteRv = 0;
  int StarRv = 0;
  int BottleRv = 0;

  // Without those earned by videos.
  int TotalCount() const;
  void AddBooster(Boosters::BoosterTypes type);
  void AddPowerUp(PieceLayerTypes layerType, bool fromRV);
  void AddDataToDictionary(EventParams& dictionary) const;
  void Reset() { *this = {}; }
};

// The live figures of the attempt that is being played. There is one for the whole run; none of it is saved.
class LevelSnapshot : public Object {
 public:
  LevelSnapshot();
  static LevelSnapshot& Get();

  void SetNewLevelData(const LevelData& levelData, std::string levelName, bool randomLevel);
  // Takes copies to count down. Of goals for equal pieces only the first is kept.
  void SetGoals(const GoalList& goals);
  void ClearGoals() { _levelData.ClearGoals(); }
  // For a restart. The moves available stay, bought ones included.
  void Reset();

  const LevelData& GetLevelData() const { return _levelData; }
  const LevelGoalsData& GoalsData() const { return _levelData._levelGoalsData; }
  const std::string& LevelName() const { return _levelName; }
  // The level is played past the end of the level list.
  bool IsRandomLevel() const { return _isRandomLevel; }

  // The moves made, and those that the attempt may make in all.
  const Property<int>& MovesCounter() const { return _movesCounter; }
  const Property<int>& MovesAvailableInLevel() const { return _movesAvailableInLevel; }
  void SetMovesAvailableInLevel(int moves) { _movesAvailableInLevel.SetValue(moves); }
  int RemainingMoves() const { return _movesAvailableInLevel.Value() - _movesCounter.Value(); }
  bool HasPlayerMoves() const { return RemainingMoves() > 0; }
  bool HasDoneAnyMove() const { return _movesCounter.Value() != 0; }
  void MovePerformed() { _movesCounter.SetValue(_movesCounter.Value() + 1); }
  // Leaves exactly that many.
  void ForceMoves(int moves) { _movesCounter.SetValue(_movesAvailableInLevel.Value() - moves); }
  int OriginalMoves() const { return _originalMoves; }
  // Granted before play.
  int AdditionalMoves() const { return _additionalMoves; }
  void SetAdditionalMoves(int moves) { _additionalMoves = moves; }

  const Property<int>& RemainingGoals() const { return _remainingGoals; }
  void GoalCompleted() { _remainingGoals.SetValue(_remainingGoals.Value() - 1); }
  int GetGoalsLeft() const;

  // The moves that the next end-of-game offer adds.
  int EGPMoves() const { return _egpMoves; }
  void AddEGPMoves(int moves) { _egpMoves += moves; }
  void DoEGP(bool paidWithCoins);
  const Property<int>& CoinsEgpsDone() const { return _coinsEgpsDone; }
  const Property<int>& RvEgpsDone() const { return _rvEgpsDone; }

  const Property<int>& OrbValue() const { return _orbValue; }
  void AddToOrb(int value, int maxValue);
  void ResetOrb() { _orbValue.SetValue(0); }

  int CoinsInLevel() const { return _coinsInLevel; }
  const BoosterInfo& GetBoosterInfo() const { return _boosterInfo; }
  // For analytics: the boosters used and what each goal still lacks.
  EventParams GetLevelEndContextData() const;

 private:
  Property<int> _movesCounter;
  Property<int> _movesAvailableInLevel;
  Property<int> _remainingGoals;
  Property<int> _orbValue;
  Property<int> _coinsEgpsDone;
  Property<int> _rvEgpsDone;
  LevelData _levelData;
  std::string _levelName;
  BoosterInfo _boosterInfo;
  bool _isRandomLevel = false;
  int _egpMoves = 0;
  int _coinsInLevel = 0;
  int _additionalMoves = 0;
  int _originalMoves = 0;
};
