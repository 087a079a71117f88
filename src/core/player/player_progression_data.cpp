#include "core/player/player_progression_data.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_limits.h"
#include "core/services/service_locator.h"
#include "engine/data/archive.h"
#include "level/progression/levels_progression_data.h"
#include "level/progression/progression_settings.h"
#include "level/sheets/level_records.h"

namespace {

// The whole progression repeats unless the sheets say otherwise.
int StartCycleLevel() {
  const auto remoteSettings = Orvalis::ServiceLocator::TryGetService<RemoteSettingsSystem>();
  if (!remoteSettings || !remoteSettings->IsReady()) return 1;
  const auto* cycling = remoteSettings->GetConfigModel<rcm::RCM_LevelCyclingSetting>();
  return cycling ? cycling->startCycleLevel : 1;
}

}  // namespace

PlayerProgressionData::PlayerProgressionData(ProgressionSettings& levelsProgressionSettings)
    : _levelsProgressionSettings(levelsProgressionSettings),
      _progressionUpdated(
          levelsProgressionSettings.OnProgressionUpdated().Subscribe([this] { UpdatePlayLevel(); })) {}

void PlayerProgressionData::SetLevel(int level) {
  UpdatePlayLevel();
  Store(_currentLevel, player_limits::Bounded(level, 1, player_limits::kMaxLevel));
}

void PlayerProgressionData::UpdatePlayLevel() {
  _playLevelInfo.reset();
  _previousLevelInfo.reset();
}

const LevelInfo& PlayerProgressionData::PlayLevelInfo() {
  if (!_playLevelInfo) {
    _playLevelInfo =
        LoadLevelInfo(CurrentLevel(), CycledLevel(CurrentLevel(), LevelCount(), StartCycleLevel()));
  }
  return *_playLevelInfo;
}

void PlayerProgressionData::ReplacePlayLevel(std::shared_ptr<LevelDefinition> definition) {
  _playLevelInfo = {CurrentLevel(), std::move(definition), PlayLevelInfo().labeling};
}

const LevelInfo& PlayerProgressionData::PreviousLevelInfo() {
  if (!_previousLevelInfo) {
    const int level = std::clamp(CurrentLevel() - 1, 1, LevelCount() + 1);
    _previousLevelInfo = LoadLevelInfo(level, level);
  }
  return *_previousLevelInfo;
}

int PlayerProgressionData::CycledLevel(int level, int levelCount, int startCycleLevel) {
  if (level <= levelCount || levelCount < 1) return std::max(level, 1);
  const int start = std::clamp(startCycleLevel, 1, levelCount);
  return start + (level - levelCount - 1) % (levelCount - start + 1);
}

int PlayerProgressionData::LevelCount() const {
  const LevelsProgressionData* progression = _levelsProgressionSettings.Progression();
  return progression ? progression->GetAmountOfLevelsInProgression() : 0;
}

LevelInfo PlayerProgressionData::LoadLevelInfo(int level, int levelToLoad) const {
  const LevelsProgressionData* progression = _levelsProgressionSettings.Progression();
  if (!progression) return {.level = level};
  return {level, progression->LoadLevelDefByNumber(levelToLoad),
          progression->LoadLevelLabelingTypeByNumber(levelToLoad)};
}

void PlayerProgressionData::Fields(Archive& archive) {
  archive("_currentLevel", _currentLevel);
  if (archive.IsReading())
    _currentLevel.SetValue(player_limits::Bounded(_currentLevel.Value(), 1, player_limits::kMaxLevel));
}
