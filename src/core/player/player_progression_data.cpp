/*
 * Holds the player's level and works out which level of the list is played for it. The infos of
 * the played and the previous level are loaded on demand and cached; a new level, a new list or a
 * finished load empties both caches. On reading, a level below 1 marks the record as lost, which
 * lets RecoverLostLevel raise it later.
 */
#include "core/player/player_progression_data.h"

#include "core/player/player_limits.h"
#include "engine/data/archive.h"

PlayerProgressionData::PlayerProgressionData(LevelList& levels)
    : _levels(levels),
      _progressionUpdated(levels.OnProgressionUpdated().Subscribe([this] { UpdatePlayLevel(); })) {}

void PlayerProgressionData::SetLevel(int level) {
  // The caches are emptied before the level is stored, so that a listener to the level who asks
  // for its info does not get the old one.
  UpdatePlayLevel();
  Store(_currentLevel, player_limits::Bounded(level, 1, player_limits::kMaxLevel));
}

void PlayerProgressionData::UpdatePlayLevel() {
  _playLevelInfo.reset();
  _previousLevelInfo.reset();
}

const LevelInfo& PlayerProgressionData::PlayLevelInfo() {
  if (!_playLevelInfo) {
    _playLevelInfo = _levels.LoadLevelInfo(
        CurrentLevel(), CycledLevel(CurrentLevel(), _levels.LevelCount(), _levels.StartCycleLevel()));
  }
  return *_playLevelInfo;
}

void PlayerProgressionData::ReplacePlayLevel(std::shared_ptr<LevelDefinition> definition) {
  // PlayLevelInfo is called for the labeling, so the level's own info is loaded first if it is not
  // cached.
  _playLevelInfo = {CurrentLevel(), std::move(definition), PlayLevelInfo().labeling};
}

const LevelInfo& PlayerProgressionData::PreviousLevelInfo() {
  if (!_previousLevelInfo) {
    // Level 1 gives itself. The upper bound is one past the list, which also keeps the range valid
    // for an empty list.
    const int level = std::clamp(CurrentLevel() - 1, 1, _levels.LevelCount() + 1);
    _previousLevelInfo = _levels.LoadLevelInfo(level, level);
  }
  return *_previousLevelInfo;
}

int PlayerProgressionData::CycledLevel(int level, int levelCount, int startCycleLevel) {
  if (level <= levelCount || levelCount < 1) return std::max(level, 1);
  const int start = std::clamp(startCycleLevel, 1, levelCount);
  // With 100 levels repeating from 41, the tail is 60 long: 101 gives 41, 160 gives 100 and 161
  // gives 41 again. The clamp above keeps the divisor at 1 or more.
  return start + (level - levelCount - 1) % (levelCount - start + 1);
}

void PlayerProgressionData::RecoverLostLevel(int witnessedLevel) {
  // The lost mark stays set, so several witnesses may come in any order and the highest wins.
  if (_levelWasLost && witnessedLevel > CurrentLevel()) SetLevel(witnessedLevel);
}

void PlayerProgressionData::Fields(Archive& archive) {
  if (!archive.IsReading()) return archive("_currentLevel", _currentLevel);
  // No level is below 1: a 0 left here is one that the file does not hold in a form that reads.
  Property<int> read{0};
  archive("_currentLevel", read);
  _levelWasLost = read.Value() < 1;
  if (!_levelWasLost)
    _currentLevel.SetValue(player_limits::Bounded(read.Value(), 1, player_limits::kMaxLevel));
}
