#pragma once

#include <cstdint>
#include <string>

#include "core/utils/date_time.h"
#include "engine/scene/component.h"

namespace Halvex::Utils {

// The device's time until the maker's time server has answered, then the server's. It counts game time
// between two answers, so it falls behind while the game is paused.
class TrustedTime : public Component {
 public:
  static constexpr float ServerRefreshInSec = 14400;

  static int64_t Timestamp();
  static int64_t TimestampFromNow(int64_t seconds);
  static int64_t TimestampFromNow(TimeSpan span);
  static bool IsExpired(int64_t futureTimestamp);
  static std::string ToString(int64_t timestamp, std::string_view format);
  // Wraps as a time of day does.
  static std::string GetRemainingTimeFormatted(int64_t futureTime, std::string_view format);

  static bool Trusted();
  static bool DebugUsed();
  // Back to the device's time, untrusted; the next frame asks the server.
  static void ResetTime();

  static void DEBUG_addTime(TimeSpan span);
  static void DEBUG_addHours(int hours);
  static void DEBUG_resetTime();

  void OnCreated() override;
  void OnFrame() override;

 private:
  std::string ServerEndpoint;
};

}  // namespace Halvex::Utils
