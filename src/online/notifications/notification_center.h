#pragma once

#include <string>

#include "core/utils/date_time.h"
#include "online/platform_slot.h"

// The device's local notifications. By default there are none.
class NotificationCenter : public PlatformSlot<NotificationCenter> {
 public:
  virtual ~NotificationCenter() = default;

  virtual void Initialize(bool /*cancelPendingNotifications*/) {}
  virtual void SendNotification(const std::string& /*title*/, const std::string& /*text*/, TimeSpan /*delay*/,
                                const std::string& /*customData*/) {}
  // The custom data of the notification that opened the app; empty if none did.
  virtual std::string AppWasOpenFromNotification() { return {}; }
};
