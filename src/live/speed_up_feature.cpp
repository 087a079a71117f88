/*
 * Swaps the time scale for the configured one and puts the earlier one back.
 */
#include "live/speed_up_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "engine/base/frame.h"
#include "live/live_records.h"

void SpeedUpFeature::Enable() {
  // Saved even without settings, because Disable restores it in either case.
  _originalTimeScale = frame::TimeScale();
  const auto* settings =
      Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_SpeedUp>();
  if (settings) frame::SetTimeScale(settings->speedValue);
}

void SpeedUpFeature::Disable() { frame::SetTimeScale(_originalTimeScale); }
