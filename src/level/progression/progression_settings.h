#pragma once

#include <string>

#include "core/player/level_list.h"
#include "engine/async/reactive.h"

class Archive;
class LevelsProgressionData;
class RemoteSettingsSystem;

// A tuning asset: which level list is played. Lists are tuning assets too and go by their names.
class ProgressionSettings final : public LevelList {
 public:
  bool blockProgressionLoading = false;  // Keeps the shipped list, whatever the sheets say.
  std::string currentLoadedProgressionUrl;

  // The list that the sheets name once it has loaded, else the shipped one; null if there is neither.
  const LevelsProgressionData* Progression() const;
  Subject<>& OnProgressionUpdated() override { return _onProgressionUpdated; }

  int LevelCount() const override;
  // The whole list repeats unless the sheets say otherwise.
  int StartCycleLevel() const override;
  LevelInfo LoadLevelInfo(int level, int levelToLoad) const override;

  // Loads the list that the sheets name.
  void CheckProgression(const RemoteSettingsSystem& remoteSettings);
  // An unknown name leaves the list as it is.
  void UpdateProgression(const std::string& path);

  void Fields(Archive& archive);

 private:
  std::string _progressionData;
  const LevelsProgressionData* _loadedProgression = nullptr;
  Subject<> _onProgressionUpdated;
};
