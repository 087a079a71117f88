#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using TimeSpan = std::chrono::duration<double>;

// A calendar reading without a time zone: whether it is UTC or local is for its holder to know.
struct DateTime {
  static DateTime UtcNow();
  static DateTime LocalNow();
  // Reads the default text, "2026-12-26 13:40:05".
  static std::optional<DateTime> Parse(std::string_view text);
  // Reads a UTC time as an HTTP "Date" header gives it, "Sat, 26 Dec 2026 13:40:05 GMT".
  static std::optional<DateTime> ParseHttpDate(const std::string& text);

  DateTime ToLocal() const;
  DateTime ToUtc() const;
  // Midnight of the same day.
  DateTime Date() const;
  std::chrono::year_month_day Calendar() const;
  // Replaces yyyy, MM, dd, HH, mm and ss in `format`.
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

  DateTime operator+(TimeSpan span) const { return {seconds + span.count()}; }
  DateTime operator-(TimeSpan span) const { return {seconds - span.count()}; }
  TimeSpan operator-(DateTime earlier) const { return TimeSpan(seconds - earlier.seconds); }
  auto operator<=>(const DateTime&) const = default;

  double seconds = 0;  // Since the reading 1970-01-01 00:00:00.
};
