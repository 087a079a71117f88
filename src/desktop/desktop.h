#pragma once

// What a phone would supply. The stand-ins keep their state in the player's folder, answer on a later
// frame, and send nothing off the machine unless a setting names a server. Their settings (--set):
//
//   network=off                      no connection
//   channel=test                     the publisher's test channel
//   video=watch|cancel|unavailable   rewarded videos play (the default), fail, or are never ready
//   interstitials=on                 a placeholder shows wherever an interstitial would
//   cohort=ID                        the A/B cohort
//   record=on                        analytics, statistics, ads and notifications go to events.jsonl
//   time_host, date_host, date_host_2, date_site   real hosts for the time sources
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Call before the boot scene is loaded.
void Install();

// The local notifications that the game has asked for since it last cancelled them all, oldest first.
struct ScheduledNotification {
  std::string id;  // The notification's custom data.
  int64_t delaySeconds = 0;
};
const std::vector<ScheduledNotification>& ScheduledNotifications();

}  // namespace desktop
