/*
 * Decides whether the player has used the game long enough for a rating prompt, by holding the
 * saved session data against the tuned thresholds.
 */
#include "online/tavik/app_rater.h"

#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "core/utils/time_utils.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"
#include "online/tracking/tracking_system.h"

bool AppRaterConditions::AreMet(int launches, int64_t secondsSinceFirstLaunch) const {
  // Both limits are inclusive. With 5 launches and 3 days, the delay is 259200 seconds: the fifth
  // launch passes at exactly that age and fails one second earlier.
  const int64_t delay = int64_t(daysUntilPrompt) * Halvex::Oskerle::Utils::TimeUtils::SecondsInADay;
  return launches >= launchesUntilPrompt && secondsSinceFirstLaunch >= delay;
}

void AppRaterConditions::Fields(Archive& archive) {
  archive("launchesUntilPrompt", launchesUntilPrompt);
  archive("daysUntilPrompt", daysUntilPrompt);
}

bool AppRaterConditions::Met() {
  const Ref<GameTrackingSystem> tracking = Orvalis::ServiceLocator::GetService<GameTrackingSystem>();
  // Without tracking there is no history to judge by, so the answer is no.
  if (!tracking) return false;
  const Orvalis::SessionData& sessions = tracking->GetTrackingSystem().GetTrackingData().GetSessionData();
  return tuning::Get<AppRaterConditions>("AppRaterConditions")
      .AreMet(sessions.SessionNumber(), sessions.TimeSinceFirstSession());
}
