#pragma once

#include <optional>

#include "core/persistence/persistent_data.h"
#include "core/player/level_list.h"
#include "engine/async/reactive.h"

// The player's level, and which level of the progression is played for it.
class PlayerProgressionData : public PersistentBaseData {
 public:
  explicit PlayerProgressionData(LevelList& levels);

  // From 1.
  int CurrentLevel() const { return _currentLevel.Value(); }
  const Property<int>& CurrentLevelReactive() const { return _currentLevel; }
  void SetLevel(int level);
  void SetNextLevel() { SetLevel(CurrentLevel() + 1); }
  // Whether the file held a level that could not be read, or none at all: the level is then 1 until a sound
  // witness of it, such as the last level started or the server's copy, raises it, and it is no new
  // player's level 1.
  bool LevelWasLost() const { return _levelWasLost; }
  // Takes the level that another record shows was reached, if the file lost its own and it is higher.
  void RecoverLostLevel(int witnessedLevel);

  // Past the end of the progression its tail repeats, under the player's own level number. The level's file
  // is read on the first call, and the answer is good until the level or the progression changes.
  const LevelInfo& PlayLevelInfo();
  // For tools: plays that in place of the level's file, until the level changes.
  void ReplacePlayLevel(std::shared_ptr<LevelDefinition> definition);
  // Of the level before the current one, without cycling.
  const LevelInfo& PreviousLevelInfo();

  // The level of a progression of `levelCount` that stands in for `level` when its tail repeats from
  // `startCycleLevel` on.
  static int CycledLevel(int level, int levelCount, int startCycleLevel);

  void Fields(Archive& archive) override;
  void Loaded() override { UpdatePlayLevel(); }

 private:
  void InternalReset() override {
    _levelWasLost = false;
    SetLevel(1);
  }
  void UpdatePlayLevel();

  Property<int> _currentLevel{1};
  bool _levelWasLost = false;
  LevelList& _levels;
  Subscription _progressionUpdated;
  std::optional<LevelInfo> _playLevelInfo;
  std::optional<LevelInfo> _previousLevelInfo;
};
