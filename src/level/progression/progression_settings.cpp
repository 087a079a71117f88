/*
 * Decides which level list is in force and answers the player's progression from it.
 * CheckProgression reads a list's name from the remote sheets, and UpdateProgression switches to
 * it and tells the subscribers. Progression then prefers that list to the shipped one, and the
 * count and level lookups go through it. The GameSettings methods at the end reach the same
 * settings asset.
 */
#include "level/progression/progression_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/tuning.h"
#include "level/progression/levels_progression_data.h"
#include "level/sheets/level_records.h"

const LevelsProgressionData* ProgressionSettings::Progression() const {
  if (_loadedProgression) return _loadedProgression;
  return _progressionData.empty() ? nullptr : &tuning::Get<LevelsProgressionData>(_progressionData);
}

int ProgressionSettings::LevelCount() const {
  const LevelsProgressionData* progression = Progression();
  return progression ? progression->GetAmountOfLevelsInProgression() : 0;
}

int ProgressionSettings::StartCycleLevel() const {
  const auto remoteSettings = Orvalis::ServiceLocator::TryGetService<RemoteSettingsSystem>();
  // May be asked before the sheets are there, so a missing or unready service gives 1, the start
  // of the list.
  if (!remoteSettings || !remoteSettings->IsReady()) return 1;
  const auto* cycling = remoteSettings->GetConfigModel<rcm::RCM_LevelCyclingSetting>();
  return cycling ? cycling->startCycleLevel : 1;
}

LevelInfo ProgressionSettings::LoadLevelInfo(int level, int levelToLoad) const {
  const LevelsProgressionData* progression = Progression();
  // Without a list only the number is filled in, so the caller must expect no definition.
  if (!progression) return {.level = level};
  // The info keeps the player's own number but takes its content from the list's. With level 105
  // and levelToLoad 5, it says 105 and holds the fifth level.
  return {level, progression->LoadLevelDefByNumber(levelToLoad),
          progression->LoadLevelLabelingTypeByNumber(levelToLoad)};
}

void ProgressionSettings::CheckProgression(const RemoteSettingsSystem& remoteSettings) {
  // Forgetting the name lets UpdateProgression accept the same path again and notify again.
  currentLoadedProgressionUrl.clear();
  if (blockProgressionLoading) return;
  if (const auto* record = remoteSettings.GetConfigModel<rcm::RCM_LevelProgressionPath>()) {
    UpdateProgression(record->path);
  }
}

void ProgressionSettings::UpdateProgression(const std::string& path) {
  // An empty, current or unknown name changes nothing and notifies nobody.
  if (path.empty() || path == currentLoadedProgressionUrl || !tuning::Exists(path)) return;
  _loadedProgression = &tuning::Get<LevelsProgressionData>(path);
  currentLoadedProgressionUrl = path;
  // Comes last, so that subscribers who ask for the list already get the new one.
  _onProgressionUpdated.OnNext();
}

void ProgressionSettings::Fields(Archive& archive) {
  archive("_progressionData", _progressionData);
  archive("blockProgressionLoading", blockProgressionLoading);
}

// The settings' ways to the level list, beside the list, which core does not know.
ProgressionSettings& GameSettings::GetProgressionSettings() const {
  return tuning::Get<ProgressionSettings>(_progressionSettings);
}

const LevelsProgressionData* GameSettings::GetLevelsProgressionData() const {
  return GetProgressionSettings().Progression();
}

void GameSettings::CheckProgression() const {
  // Dereferences the remote settings service, so it must be registered by now.
  GetProgressionSettings().CheckProgression(*Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>());
}
