#include "economy/boosters/pre_level_booster_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"

PreLevelBoosterSettings& PreLevelBoosterSettings::Instance() {
  return tuning::Get<PreLevelBoosterSettings>("PreLevelBoosterSettings");
}

void PreLevelBoosterSettings::SyncWithRemote() {
  const auto remote = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>();
  for (PreLevelBoosterDef& booster : _preLevelBoosters) booster.CreateProductDefinition(*remote);
  if (!_remoteUpdated)
    _remoteUpdated = remote->OnRemoteSettingsUpdated().Subscribe([this] { SyncWithRemote(); });
}

void PreLevelBoosterSettings::Fields(Archive& archive) {
  archive("_unlockLevel", _unlockLevel);
  archive("_preLevelBoosters", _preLevelBoosters);
}
