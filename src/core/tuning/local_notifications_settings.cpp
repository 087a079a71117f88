/*
 * Reads the reminders' title, timing and text keys, and derives each reminder's id from its type.
 */
#include "core/tuning/local_notifications_settings.h"

#include "engine/data/archive.h"

void LocalNotificationsSettings::Fields(Archive& archive) {
  archive("_notificationTitle", _notificationTitle);
  archive("_timedNotificationDatas", _timedNotificationDatas);
}

std::string TimedNotificationData::NotificationId() const {
  using enum LocalNotificationsSettings::NotificationType;
  switch (_notificationType) {
    case Day1: return "Day1";
    case Day3: return "Day3";
    case Day7: return "Day7";
  }
  // Reached only by a value outside the three named types, which gets its number as its id: 5
  // gives "5".
  return std::to_string(static_cast<int>(_notificationType));
}

void TimedNotificationData::Fields(Archive& archive) {
  archive("_secondsToNotify", _secondsToNotify);
  archive("_delayMin", _delayMin);
  archive("_delayMax", _delayMax);
  archive("_notificationType", _notificationType);
  archive("_textKey", _textKey);
}
