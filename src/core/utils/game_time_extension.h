#pragma once

#include <cstdint>

#include "core/utils/date_time.h"

// Days and hours on the game clock. A "Delay" is a random whole hour of that day, from the minimum
// up to but not including the maximum. A local timestamp counts the local reading as if it were UTC,
// so it compares only with other local ones.
namespace GameTimeExtension {

DateTime CurrentLocalGameTime();
DateTime NextDayGameTime();
DateTime NextDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax);
DateTime NextLocalDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax);
DateTime CurrentDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax);
DateTime CurrentLocalDayGameTimeDelay(int hoursDelayMin, int hoursDelayMax);

int64_t GetUnixLocalTimestampSeconds(DateTime dateTime);
int64_t CurrentLocalGameTimeTimestamp();
int64_t NextDayGameTimeTimestamp();
int64_t NextLocalDayGameTimeTimestamp();
int64_t NextDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax);
int64_t NextLocalDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax);
int64_t CurrentDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax);
int64_t CurrentLocalDayGameTimeDelayTimestamp(int hoursDelayMin, int hoursDelayMax);

}  // namespace GameTimeExtension
