/*
 * Looks up boosters in the tuning list and keeps their product packages in step with the remote
 * settings. The first SyncWithRemote builds the packages and subscribes itself to later updates.
 */
#include "economy/boosters/pre_level_booster_settings.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "engine/base/rng.h"

PreLevelBoosterSettings& PreLevelBoosterSettings::Instance() {
  return tuning::Get<PreLevelBoosterSettings>("PreLevelBoosterSettings");
}

const PreLevelBoosterDef* PreLevelBoosterSettings::Find(PreLevelBoosterDef::PreLevelBoosterType type) const {
  const auto found = std::ranges::find(_preLevelBoosters, type, &PreLevelBoosterDef::Type);
  // Points into the list itself, so it holds only until the list is changed.
  return found == _preLevelBoosters.end() ? nullptr : &*found;
}

const PreLevelBoosterDef* PreLevelBoosterSettings::RvShooterRandomBooster() const {
  std::vector<const PreLevelBoosterDef*> offers;
  for (const PreLevelBoosterDef& booster : _preLevelBoosters) {
    // The SuperStar is never offered for a video.
    if (booster.Type() != PreLevelBoosterType::SuperStar) offers.push_back(&booster);
  }
  // Not from the board's dice: an offer must not change how a level plays.
  return offers.empty() ? nullptr : offers[rng::Cosmetic().Range(0, static_cast<int>(offers.size()))];
}

void PreLevelBoosterSettings::SyncWithRemote() {
  const auto remote = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>();
  for (PreLevelBoosterDef& booster : _preLevelBoosters) booster.CreateProductDefinition(*remote);
  // Subscribes once; as the handler is this same method, each update would otherwise add another
  // subscription.
  if (!_remoteUpdated)
    _remoteUpdated = remote->OnRemoteSettingsUpdated().Subscribe([this] { SyncWithRemote(); });
}

void PreLevelBoosterSettings::Fields(Archive& archive) {
  archive("_unlockLevel", _unlockLevel);
  archive("_preLevelBoosters", _preLevelBoosters);
}
