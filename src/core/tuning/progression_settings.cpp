/*
 * Chooses the level progression in use: a tuning asset whose path came from the remote settings,
 * or until one has loaded, the asset named in this record's own data. CheckProgression fetches the
 * path, and UpdateProgression loads the asset and tells the subscribers.
 */
#include "core/tuning/progression_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/tuning/tuning.h"
#include "level/progression/levels_progression_data.h"
#include "level/sheets/level_records.h"

const LevelsProgressionData* ProgressionSettings::Progression() const {
  if (_loadedProgression) return _loadedProgression;
  return _progressionData.empty() ? nullptr : &tuning::Get<LevelsProgressionData>(_progressionData);
}

void ProgressionSettings::CheckProgression(const RemoteSettingsSystem& remoteSettings) {
  // Forgetting the last path lets an unchanged one pass UpdateProgression's comparison, so a check
  // can announce it again. The progression already loaded stays in use.
  currentLoadedProgressionUrl.clear();
  if (blockProgressionLoading) return;
  if (const auto* record = remoteSettings.GetConfigModel<rcm::RCM_LevelProgressionPath>()) {
    UpdateProgression(record->path);
  }
}

void ProgressionSettings::UpdateProgression(const std::string& path) {
  // The path comes from data, and tuning::Get ends the program on a missing file, hence the test
  // with Exists first.
  if (path.empty() || path == currentLoadedProgressionUrl || !tuning::Exists(path)) return;
  _loadedProgression = &tuning::Get<LevelsProgressionData>(path);
  currentLoadedProgressionUrl = path;
  _onProgressionUpdated.OnNext();
}

void ProgressionSettings::Fields(Archive& archive) {
  archive("_progressionData", _progressionData);
  archive("blockProgressionLoading", blockProgressionLoading);
}
