#pragma once

#include <cstdint>

#include "core/utils/date_time.h"

namespace Halvex::Nakama::Time {

// The clock of every timed feature: the device's UTC time at start plus the real time since, so that
// changing the device's clock during a run does not move it.
class GameTime {
 public:
  static DateTime CurrentGameTime();
  // Whole Unix seconds: what features store and compare.
  static int64_t CurrentGameTimeTimestamp();
  // Truncates toward zero and converts no time zone.
  static int64_t GetUnixTimestampSeconds(DateTime time);
  static void ResetToDevice();
};

}  // namespace Halvex::Nakama::Time
