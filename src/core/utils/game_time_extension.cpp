/*
 * Derives local readings, coming midnights and random hours from the game clock, as DateTime
 * values and as whole seconds. The Delay functions choose a day and leave the hour to
 * AtRandomHour, and their Timestamp forms convert the result. Each call draws a new hour, so a
 * caller that needs a fixed moment must store the result and not ask again.
 */
#include "core/utils/game_time_extension.h"

#include "core/utils/game_time.h"
#include "engine/base/rng.h"

using Halvex::Nakama::Time::GameTime;

namespace GameTimeExtension {
namespace {

// Date() drops the time of day, so the hours count from midnight: 8 and 11 give 08:00, 09:00 or
// 10:00. Hours from 24 on fall on a later day.
DateTime AtRandomHour(DateTime day, int min, int max) {
  return day.Date() + std::chrono::hours(rng::Range(min, max));
}

}  // namespace

DateTime CurrentLocalGameTime() { return GameTime::CurrentGameTime().ToLocal(); }

// The coming midnight in UTC: at 13:40 on the 26th it is 00:00 on the 27th. At midnight exactly it
// is a full day ahead.
DateTime NextDayGameTime() { return GameTime::CurrentGameTime().Date() + std::chrono::days(1); }

DateTime NextDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax) {
  return AtRandomHour(NextDayGameTime(), hoursDelayMin, hoursDelayMax);
}

DateTime NextLocalDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax) {
  return AtRandomHour(NextDayGameTime().ToLocal(), hoursDelayMin, hoursDelayMax);
}

// The hour counts from today's midnight and not from now, so the result may already have passed.
// The local form below shares this.
DateTime CurrentDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax) {
  return AtRandomHour(GameTime::CurrentGameTime(), hoursDelayMin, hoursDelayMax);
}

DateTime CurrentLocalDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax) {
  return AtRandomHour(CurrentLocalGameTime(), hoursDelayMin, hoursDelayMax);
}

// Drops the fraction and applies no offset, just as GameTime::GetUnixTimestampSeconds does. The
// result is UTC or local as the argument was, which is why the UTC functions below can use it too.
int64_t GetUnixLocalTimestampSeconds(DateTime dateTime) { return static_cast<int64_t>(dateTime.seconds); }

int64_t CurrentLocalGameTimeTimestamp() { return GetUnixLocalTimestampSeconds(CurrentLocalGameTime()); }

int64_t NextDayGameTimeTimestamp() { return GameTime::GetUnixTimestampSeconds(NextDayGameTime()); }

int64_t NextLocalDayGameTimeTimestamp() {
  return GameTime::GetUnixTimestampSeconds(NextDayGameTime().ToLocal());
}

int64_t NextDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax) {
  return GetUnixLocalTimestampSeconds(NextDayGameTimeDelay(hoursDelayMin, hoursDelayMax));
}

int64_t NextLocalDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax) {
  return GetUnixLocalTimestampSeconds(NextLocalDayGameTimeDelay(hoursDelayMin, hoursDelayMax));
}

// A UTC stamp, to be compared with GameTime::CurrentGameTimeTimestamp.
int64_t CurrentDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax) {
  return GetUnixLocalTimestampSeconds(CurrentDayGameTimeDelay(hoursDelayMin, hoursDelayMax));
}

// A local stamp, to be compared with CurrentLocalGameTimeTimestamp.
int64_t CurrentLocalDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax) {
  return GetUnixLocalTimestampSeconds(CurrentLocalDayGameTimeDelay(hoursDelayMin, hoursDelayMax));
}

}  // namespace GameTimeExtension
