/*
 * Puts local implementations behind the service interfaces that the game calls, with notification
 * requests and analytics events turned into records instead of being delivered.
 */
#include "desktop/desktop.h"

#include "desktop/local_connection.h"
#include "desktop/maker_sdk.h"
#include "desktop/publisher_sdk.h"
#include "desktop/recorder.h"
#include "online/notifications/notification_center.h"
#include "online/tracking/trackers.h"

namespace desktop {
namespace {

std::vector<ScheduledNotification>& Scheduled() {
  // Created on first use and shared by the notification centre, which fills it, and the accessor
  // that lends it out read-only.
  static std::vector<ScheduledNotification> scheduled;
  return scheduled;
}

// Nothing would be running to show a notification when it falls due, so they are only recorded.
class RecordedNotifications : public NotificationCenter {
 public:
  void Initialize(bool cancelPendingNotifications) override {
    // Without the cancel flag, what was scheduled earlier stays in the list and nothing is
    // recorded.
    if (!cancelPendingNotifications) return;
    Scheduled().clear();
    Record("notification", "cancelAll");
  }
  void SendNotification(const std::string& title, const std::string& text, TimeSpan delay,
                        const std::string& customData) override {
    Scheduled().push_back({customData, int64_t(delay.count())});
    Record("notification", customData,
           Json::Object({{"title", title}, {"text", text}, {"delay", int64_t(delay.count())}}));
  }
};

// The platform's analytics, for when its tracker is switched on.
class RecordedAnalytics : public EngineAnalytics {
 public:
  bool Send(const std::string& eventName, const EventParams& parameters) override {
    Record("platform", eventName, parameters.ToJson());
    // Reported as sent, although the event only goes to the record.
    return true;
  }
};

}  // namespace

const std::vector<ScheduledNotification>& ScheduledNotifications() { return Scheduled(); }

void Install() {
  // The list is static, so a second call in the same process would otherwise still show the
  // notifications from before it.
  Scheduled().clear();
  Halvex::Network::Connection::Install(std::make_unique<LocalConnection>());
  Kx::AndroidBridge::Install(std::make_unique<PublisherSdk>());
  TavikSdk::Install(std::make_unique<MakerSdk>());
  NotificationCenter::Install(std::make_unique<RecordedNotifications>());
  EngineAnalytics::Install(std::make_unique<RecordedAnalytics>());
}

}  // namespace desktop
