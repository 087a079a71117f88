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
  void InternalReset() override { SetLevel(1); }
  void UpdatePlayLevel();

  Property<int> _currentLevel{1};
  LevelList& _levels;
  Subscription _progressionUpdated;
  std::optional<LevelInfo> _playLevelInfo;
  std::optional<LevelInfo> _previousLevelInfo;
};
