/*
 * Schedules local notifications for a running season and keeps the chain of milestone messages
 * moving. The saved data holds the chain's next step as the lowest milestone of the record that is
 * due, or -1 once the chain is over. When notifications are created, the time is stamped, the due
 * message is queued if its range holds the player's milestone count, and so are the reminders
 * whose moment is still ahead. On the return to the app, the time away is compared with the delay
 * of the message, and the step moves on if the delay has passed.
 */
#include "features/season_pass/season_pass_notifications.h"

#include "core/config/remote_settings_system.h"
#include "core/utils/game_time_extension.h"
#include "engine/ui/localization.h"
#include "features/season_pass/season_pass_system.h"
#include "features/sheets/feature_records.h"
#include "online/notifications/local_notifications_system.h"

namespace {

constexpr int64_t kDebugDelay = 60;

bool Holds(const SeasonPassLocalNotificationController::Record* record, int milestone) {
  return record && record->milestoneRangeMin <= milestone && milestone <= record->milestoneRangeMax;
}

// A step is named by the minimum of its record's range, so the minimums must differ: of two equal
// ones, just the earlier branch of the chain would run. A null record matches no step.
bool Is(const SeasonPassLocalNotificationController::Record* record, int next) {
  return record && record->milestoneRangeMin == next;
}

}  // namespace

SeasonPassLocalNotificationController::SeasonPassLocalNotificationController(
    SeasonPassSystem& seasonPassSystem, const RemoteSettingsSystem& remoteSettingsSystem)
    : _seasonPassSystem(seasonPassSystem) {
  const auto read = [&remoteSettingsSystem](std::string_view id) {
    return remoteSettingsSystem.GetConfigModel<Record>(id);
  };
  _seasonStarted = read("seasonStarted");
  _milestone10 = read("milestone10");
  _milestone20 = read("milestone20");
  _days3BeforeEnd = read("3daysBeforeEnd");
  _day1BeforeEnd = read("1dayBeforeEnd");
  _hours6BeforeEnd = read("6hoursBeforeEnd");
  _hour1BeforeEnd = read("1hourBeforeEnd");
  // The handler captures this, so the subscription must not outlive the controller. Deinit drops
  // it by assigning an empty one.
  _subscription = LocalNotificationsSystem::OnCreateNotifications().Subscribe(
      [this](const Ref<LocalNotificationsSystem>& system) {
        if (system) OnCreateNotifications(*system);
      });
}

void SeasonPassLocalNotificationController::OnCreateNotifications(
    LocalNotificationsSystem& notificationsSystem) {
  if (!_seasonPassSystem.IsSeasonPassAvailable()) return;
  SeasonPassData& data = *_seasonPassSystem.Data();
  // CheckNotificationsSent counts the absence from this stamp, so it is taken at the same moment
  // from which the delays below run.
  data.SetLastTimeWentBackground(GameTimeExtension::CurrentLocalGameTimeTimestamp());
  if (data.NextLocalNotificationToBeSent() != -1) AdvanceMilestoneChain(notificationsSystem);

  const int64_t remaining = data.GetRemainingTime();
  for (const Record* reminder : {_days3BeforeEnd, _day1BeforeEnd, _hours6BeforeEnd, _hour1BeforeEnd}) {
    // A reminder's time is its distance from the season's end. With 100000 left, a time of 86400
    // gives a delay of 13600, while a time of 259200 already lies behind and is skipped.
    if (reminder && remaining > reminder->time) {
      CreateTimeNotification(notificationsSystem, remaining - reminder->time, *reminder);
    }
  }
}

// Only the first record that matches the chain's next step runs.
void SeasonPassLocalNotificationController::AdvanceMilestoneChain(
    LocalNotificationsSystem& notificationsSystem) {
  SeasonPassData& data = *_seasonPassSystem.Data();
  const int milestone = _seasonPassSystem.RewardsMilestoneCount();
  const int next = data.NextLocalNotificationToBeSent();
  const std::string count = std::to_string(milestone);
  if (Is(_seasonStarted, next)) {
    if (Holds(_seasonStarted, milestone)) {
      CreateMilestoneNotification(notificationsSystem, *_seasonStarted,
                                  localization::Translate(_seasonStarted->type));
      data.SetFirstNotificationSent();
    } else if (milestone > _seasonStarted->milestoneRangeMax && _milestone10) {
      // The count has outgrown this range, so its message is dropped and the step moves on. The
      // next record is not tried in this pass but when notifications are next created.
      data.SetNextLocalNotificationToBeSent(_milestone10->milestoneRangeMin);
    }
  } else if (Is(_milestone10, next)) {
    if (Holds(_milestone10, milestone)) {
      CreateMilestoneNotification(notificationsSystem, *_milestone10,
                                  localization::Format(_milestone10->type, count));
    } else if (milestone > _milestone10->milestoneRangeMax && _milestone20) {
      data.SetNextLocalNotificationToBeSent(_milestone20->milestoneRangeMin);
    }
  } else if (Is(_milestone20, next)) {
    if (Holds(_milestone20, milestone)) {
      CreateMilestoneNotification(notificationsSystem, *_milestone20,
                                  localization::Format(_milestone20->type, count));
    } else if (milestone > _milestone20->milestoneRangeMax) {
      // With -1 stored, OnCreateNotifications passes over the chain and queues just the reminders.
      data.SetNextLocalNotificationToBeSent(-1);
    }
  }
}

void SeasonPassLocalNotificationController::CheckNotificationsSent() {
  SeasonPassData& data = *_seasonPassSystem.Data();
  if (!_seasonPassSystem.IsSeasonPassAvailable() || !data.FirstNotificationSent()) return;
  const int64_t away = GameTimeExtension::CurrentLocalGameTimeTimestamp() - data.LastTimeWentBackground();
  const int milestone = _seasonPassSystem.RewardsMilestoneCount();
  const int next = data.NextLocalNotificationToBeSent();
  if (Is(_seasonStarted, next) && _milestone10 && milestone >= next &&
      milestone < _milestone10->milestoneRangeMax) {
    // The message was queued with this same delay, so a longer absence means that its moment has
    // passed. With a time of 3600, an absence of 4000 moves the chain on, and one of 3000 leaves
    // the step as it is.
    if (away > GetTime(_seasonStarted->time))
      data.SetNextLocalNotificationToBeSent(_milestone10->milestoneRangeMin);
  } else if (Is(_milestone10, next) && _milestone20 && milestone >= next &&
             milestone < _milestone20->milestoneRangeMax) {
    if (away > GetTime(_milestone10->time))
      data.SetNextLocalNotificationToBeSent(_milestone20->milestoneRangeMin);
  } else if (Is(_milestone20, next) && milestone >= next) {
    if (away > GetTime(_milestone20->time)) data.SetNextLocalNotificationToBeSent(-1);
  }
}

void SeasonPassLocalNotificationController::CreateMilestoneNotification(
    LocalNotificationsSystem& notificationsSystem, const Record& notification, const std::string& text) {
  // A milestone record's time is a delay from now, unlike a reminder's, so it goes in without any
  // subtraction.
  notificationsSystem.CreateNotification(text, GetTime(notification.time), notification.Id());
}

void SeasonPassLocalNotificationController::CreateTimeNotification(
    LocalNotificationsSystem& notificationsSystem, int64_t time, const Record& notification) {
  notificationsSystem.CreateNotification(localization::Translate(notification.type), GetTime(time),
                                         notification.Id());
}

// The delays and the check of the absence both pass through here, so the debug delay changes them
// together.
int64_t SeasonPassLocalNotificationController::GetTime(int64_t time) const {
  return _seasonPassSystem.IsDebugLocalNotificationsEnabled() ? kDebugDelay : time;
}
