#pragma once

#include <cstdint>
#include <string>

#include "core/services/service_locator.h"
#include "engine/async/event.h"

// Schedules the device's notifications afresh whenever the app loses focus, and cancels them all when
// it comes back. Features keep no schedule: they answer OnCreateNotifications.
class LocalNotificationsSystem : public AssetSystem, public Orvalis::IAppFocusListener {
 public:
  static Event<Ref<LocalNotificationsSystem>>& OnCreateNotifications();
  // Carries the id of the notification that opened the app.
  static Event<std::string>& OnAppOpenFromNotification();

  void OnAllSystemsReady() override;
  void OnAppFocusChanged(bool hasFocus) override;

  // Does nothing unless the delay is positive.
  void CreateNotification(const std::string& localizedText, int64_t delayInSeconds,
                          const std::string& notificationId);

 private:
  void InitLocalNotifications();
  void CreateNotifications();
  void CreateFullLivesNotification();
  void CreateTimedNotifications();

  bool _permissionsGranted = false;
};
