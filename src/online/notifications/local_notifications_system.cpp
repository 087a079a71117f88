/*
 * Schedules reminders when the app loses focus and clears them when it returns, once
 * OnAllSystemsReady has raised the flag that both directions need. On leaving, the full-lives
 * reminder comes first, then whatever subscribers add during OnCreateNotifications, then the timed
 * ones from the settings. All of them pass through CreateNotification, which does the filtering.
 * On start and on return, the id of the notification that opened the app is tracked and then
 * announced.
 */
#include "online/notifications/local_notifications_system.h"

#include "core/localization/script_localization.h"
#include "core/logging/log.h"
#include "core/tuning/local_notifications_settings.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "engine/ui/localization.h"
#include "level/rules/lives/lives_system.h"
#include "online/notifications/notification_center.h"
#include "online/tracking/game_tracking_system.h"

namespace {

// Held globally rather than in the system, so listeners can subscribe without having an instance.
struct Signals {
  Event<Ref<LocalNotificationsSystem>> create;
  Event<std::string> opened;
};

const LocalNotificationsSettings& Settings() {
  return tuning::Get<LocalNotificationsSettings>("LocalNotificationsSettings");
}

}  // namespace

Event<Ref<LocalNotificationsSystem>>& LocalNotificationsSystem::OnCreateNotifications() {
  return Global<Signals>().create;
}
Event<std::string>& LocalNotificationsSystem::OnAppOpenFromNotification() { return Global<Signals>().opened; }

void LocalNotificationsSystem::OnAllSystemsReady() {
  try {
    // Set before the initialization, so that if that throws, later focus changes are still
    // handled.
    _permissionsGranted = true;
    InitLocalNotifications();
  } catch (const std::exception& error) {
    logging::Error("LocalNotificationsSystem  OnAllSystemsReady {}", error.what());
  }
}

void LocalNotificationsSystem::OnAppFocusChanged(bool hasFocus) {
  if (!_permissionsGranted) return;
  if (hasFocus) {
    InitLocalNotifications();
  } else {
    CreateNotifications();
  }
}

void LocalNotificationsSystem::CreateNotification(const std::string& localizedText, int64_t delayInSeconds,
                                                  const std::string& notificationId) {
  // A countdown that has already run out, at 0 or below, is dropped here, so callers can pass it
  // unchecked.
  if (delayInSeconds <= 0 || !_permissionsGranted) return;
  // The id travels as the notification's custom data, which is what AppWasOpenFromNotification
  // gives back when the player taps it.
  NotificationCenter::Get().SendNotification(Settings().NotificationTitle(), localizedText,
                                             TimeSpan(delayInSeconds), notificationId);
}

void LocalNotificationsSystem::InitLocalNotifications() {
  // Cancelling here keeps reminders from piling up, since each loss of focus schedules the full
  // set again.
  NotificationCenter::Get().Initialize(/*cancelPendingNotifications=*/true);
  const std::string id = NotificationCenter::Get().AppWasOpenFromNotification();
  if (id.empty()) return;
  Orvalis::ServiceLocator::GetService<GameTrackingSystem>()->TrackLocalNotifications(id);
  OnAppOpenFromNotification().Fire(id);
}

void LocalNotificationsSystem::CreateNotifications() {
  BreadcrumbsLogger::Log("LocalNotificationsSystem::CreateNotifications");
  CreateFullLivesNotification();
  OnCreateNotifications().Fire(this);
  CreateTimedNotifications();
}

// The lives are the game's own, not a feature's, and come before the features' reminders.
void LocalNotificationsSystem::CreateFullLivesNotification() {
  // The lives system is optional here: without it only this reminder is left out, and the others
  // still follow.
  const auto lives = Orvalis::ServiceLocator::TryGetService<LivesSystem>();
  if (!lives) return;
  CreateNotification(ScriptLocalization::ID_LIVES_RECHARGED_LOCAL_NOTIFICATION(),
                     lives->SecondsUntilFullLives(), "FullLives");
}

// The cosmetic stream, so that switching windows does not change how a seed plays.
void LocalNotificationsSystem::CreateTimedNotifications() {
  for (const TimedNotificationData& reminder : Settings().TimedNotificationDatas()) {
    // Drawn anew at each scheduling, so the same reminder varies in time: 3600 seconds with a draw
    // of 120 gives 3720.
    const int extraDelay = rng::Cosmetic().Range(reminder.DelayMin(), reminder.DelayMax());
    CreateNotification(localization::Translate(reminder.TextKey()),
                       int64_t(reminder.SecondsToNotify()) + extraDelay, reminder.NotificationId());
  }
}
