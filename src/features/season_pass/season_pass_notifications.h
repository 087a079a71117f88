#pragma once

#include <cstdint>
#include <string>

#include "engine/async/event.h"

class LocalNotificationsSystem;
class RemoteSettingsSystem;
class SeasonPassSystem;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_SeasonPassLocalNotifications;
}

// Schedules the season's notifications when the app leaves: one of a chain of milestone notifications, and
// the reminders before the season ends. When the app comes back it moves the chain on past a notification
// that must have been delivered meanwhile.
class SeasonPassLocalNotificationController {
 public:
  using Record = Halvex::Data::Remote::Config::Model::RCM_SeasonPassLocalNotifications;

  SeasonPassLocalNotificationController(SeasonPassSystem& seasonPassSystem,
                                        const RemoteSettingsSystem& remoteSettingsSystem);

  void OnCreateNotifications(LocalNotificationsSystem& notificationsSystem);
  void CheckNotificationsSent();
  void Deinit() { _subscription = {}; }

 private:
  void CreateMilestoneNotification(LocalNotificationsSystem& notificationsSystem, const Record& notification,
                                   const std::string& text);
  void CreateTimeNotification(LocalNotificationsSystem& notificationsSystem, int64_t time,
                              const Record& notification);
  int64_t GetTime(int64_t time) const;
  // Which records hold m, and where the chain goes on from them.
  void AdvanceMilestoneChain(LocalNotificationsSystem& notificationsSystem);

  SeasonPassSystem& _seasonPassSystem;  // Owns this.
  const Record* _seasonStarted = nullptr;
  const Record* _milestone10 = nullptr;
  const Record* _milestone20 = nullptr;
  const Record* _days3BeforeEnd = nullptr;
  const Record* _day1BeforeEnd = nullptr;
  const Record* _hours6BeforeEnd = nullptr;
  const Record* _hour1BeforeEnd = nullptr;
  Subscription _subscription;
};
