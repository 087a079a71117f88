/*
 * Converts between seconds since 1970 and calendar readings, as dates and as text. Days are a
 * fixed 86400 seconds long, and Date is the base from which Calendar and ToString get the day.
 * ToLocal and ToUtc only shift the number, and nothing in the value tells which reading it holds,
 * so applying one of them twice shifts it twice.
 */
#include "core/utils/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/frame.h"

namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

DateTime DateTime::UtcNow() { return {wall_clock::UnixSeconds()}; }
DateTime DateTime::LocalNow() { return UtcNow().ToLocal(); }
// UtcOffset is given no date, so the shift does not depend on the reading being converted.
DateTime DateTime::ToLocal() const { return {seconds + wall_clock::UtcOffset()}; }
DateTime DateTime::ToUtc() const { return {seconds - wall_clock::UtcOffset()}; }
// Rounding down rather than toward zero keeps this right before 1970: -1 gives -86400, the
// midnight before it, and not 0.
DateTime DateTime::Date() const { return {std::floor(seconds / kSecondsPerDay) * kSecondsPerDay}; }

std::chrono::year_month_day DateTime::Calendar() const {
  return std::chrono::sys_days(std::chrono::days(int64_t(Date().seconds / kSecondsPerDay)));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int length = 0;
  // %n stores how many characters were read but is not counted as a field. Comparing it with the
  // size refuses trailing text. The widths are maxima, so "2026-1-5 7:00:00" is accepted.
  const int fields = std::sscanf(std::string(text).c_str(), "%4u-%2u-%2u %2u:%2u:%2u%n", &year, &month, &day,
                                 &hour, &minute, &second, &length);
  if (fields != 6 || size_t(length) != text.size()) return std::nullopt;
  const auto date = std::chrono::year(int(year)) / std::chrono::month(month) / std::chrono::day(day);
  // ok() refuses days that the month lacks, such as 30 February.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const double days = std::chrono::sys_days(date).time_since_epoch().count();
  return DateTime{days * kSecondsPerDay + hour * 3600 + minute * 60 + second};
}

std::string DateTime::ToString(std::string_view format) const {
  const auto date = Calendar();
  // Counted from that day's midnight, so it is not negative even before 1970; fractions of a
  // second are dropped.
  const int secondOfDay = int(seconds - Date().seconds);
  const std::pair<std::string_view, int> fields[] = {
      {"yyyy", int(date.year())}, {"MM", unsigned(date.month())}, {"dd", unsigned(date.day())},
      {"HH", secondOfDay / 3600}, {"mm", secondOfDay / 60 % 60},  {"ss", secondOfDay % 60}};
  std::string text(format);
  for (const auto& [name, value] : fields) {
    // Names are case-sensitive: MM is the month and mm the minute. The search can resume at the
    // same place, since the digits put there match no name. Values are padded to the name's
    // length, so month 3 becomes "03".
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), fmt::format("{:0{}}", value, name.size()));
    }
  }
  return text;
}

std::optional<DateTime> DateTime::ParseHttpDate(const std::string& text) {
  std::tm parts{};
  std::istringstream stream(text);
  // The classic locale has the English day and month names that the header uses, whatever the
  // global locale is.
  stream.imbue(std::locale::classic());
  stream >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
  if (stream.fail() || !text.ends_with("GMT")) return std::nullopt;
  // timegm takes the parts as UTC, where mktime would apply the device's time zone.
  return DateTime{double(timegm(&parts))};
}
