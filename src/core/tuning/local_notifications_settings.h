#pragma once

#include <string>
#include <vector>

class Archive;
class TimedNotificationData;

// A tuning asset: the reminders that a player gets who stays away.
class LocalNotificationsSettings {
 public:
  enum class NotificationType { Day1 = 0, Day3 = 1, Day7 = 2 };

  const std::string& NotificationTitle() const { return _notificationTitle; }
  const std::vector<TimedNotificationData>& TimedNotificationDatas() const { return _timedNotificationDatas; }
  void Fields(Archive& archive);

 private:
  std::string _notificationTitle = "Glimmerfold 2048";
  std::vector<TimedNotificationData> _timedNotificationDatas;
};

// One reminder. It fires after SecondsToNotify plus a random delay from DelayMin to below DelayMax.
class TimedNotificationData {
 public:
  int SecondsToNotify() const { return _secondsToNotify; }
  int DelayMin() const { return _delayMin; }
  int DelayMax() const { return _delayMax; }
  // The name of its type: "Day1".
  std::string NotificationId() const;
  const std::string& TextKey() const { return _textKey; }
  void Fields(Archive& archive);

 private:
  int _secondsToNotify = 0;
  int _delayMin = 0;
  int _delayMax = 0;
  LocalNotificationsSettings::NotificationType _notificationType{};
  std::string _textKey;
};
