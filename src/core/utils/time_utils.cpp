/*
 * Keeps a clock that is the device's UTC time plus an adjustable offset, and turns time spans into
 * countdown texts. Now applies the offset, and the current timestamps and WaitForRealSeconds
 * follow from it, so a change of offset reaches them all at once. For countdowns,
 * GetLocalizedTimeWithTypes goes through the units in the given order, takes each one's share from
 * ComponentOf and writes it as a localized or a clock unit.
 */
#include "core/utils/time_utils.h"

#include "engine/async/waits.h"
#include "engine/base/global.h"

namespace Halvex::Oskerle::Utils::TimeUtils {
namespace {

struct Clock {
  TimeSpan offset{};
  Event<TimeSpan> offsetChanged;
};

TimeSpan LengthOf(TimeType type) {
  switch (type) {
    case TimeType::DAY: return std::chrono::days(1);
    case TimeType::HOUR: return std::chrono::hours(1);
    case TimeType::MIN: return std::chrono::minutes(1);
    case TimeType::SEC: break;
  }
  return std::chrono::seconds(1);
}

// What a clock would show for that unit.
int64_t ComponentOf(TimeSpan span, TimeType type) {
  // For 90061 seconds the units are 1 day, 1 hour, 1 minute and 1 second: 25 whole hours leave 1
  // after the remainder by 24. Days have no larger unit and stay whole.
  const auto whole = static_cast<int64_t>(span / LengthOf(type));
  if (type == TimeType::DAY) return whole;
  return whole % (type == TimeType::HOUR ? HoursInADay : 60);
}

const std::string& UnitText(TimeType type) {
  switch (type) {
    case TimeType::DAY: return Units().DayLocalized;
    case TimeType::HOUR: return Units().HourLocalized;
    case TimeType::MIN: return Units().MinLocalized;
    case TimeType::SEC: break;
  }
  return Units().SecLocalized;
}

std::string LocalizedUnit(int64_t value, TimeType type) {
  // Only seconds may show a zero; other units with nothing to show give an empty text.
  const bool hasText = value > 0 || (value == 0 && type == TimeType::SEC);
  return hasText ? fmt::format("{}{}", value, UnitText(type)) : "";
}

std::string ClockUnit(int64_t value, TimeType type, bool isFinal) {
  // Days take as many digits as they need, the rest at least two. The colon is left out after the
  // final unit.
  return fmt::format("{:0{}}{}", value, type == TimeType::DAY ? 1 : 2, isFinal ? "" : ":");
}

}  // namespace

UnitTexts& Units() { return Global<UnitTexts>(); }

TimeSpan Offset() { return Global<Clock>().offset; }

void SetOffset(TimeSpan offset) {
  // The new offset is stored before the event fires, so a listener that calls Offset() already
  // reads it. Setting the same value fires nothing.
  const TimeSpan previous = std::exchange(Global<Clock>().offset, offset);
  if (offset != previous) OffsetChanged().Fire(offset - previous);
}

Event<TimeSpan>& OffsetChanged() { return Global<Clock>().offsetChanged; }

int64_t SecondsOffset() { return GetTimestamp(Offset()); }

DateTime Now() { return DateTime::UtcNow() + Offset(); }

int64_t Timestamp() { return GetTimestamp(Now()); }

double TimestampDouble() { return GetTimestampDouble(Now()); }

int64_t TimestampMilliseconds() { return GetTimestampMilliseconds(Now()); }

int64_t GetTimestamp(TimeSpan span) { return static_cast<int64_t>(span.count()); }

int64_t GetTimestamp(DateTime dateTime) { return GetTimestamp(dateTime - Epoch); }

double GetTimestampDouble(DateTime dateTime) { return dateTime.seconds; }

int64_t GetTimestampMilliseconds(DateTime dateTime) { return static_cast<int64_t>(dateTime.seconds * 1000); }

DateTime ToUtcDateTime(int64_t seconds) { return Epoch + TimeSpan(seconds); }

DateTime ToDateTime(double seconds) { return DateTime{seconds}.ToLocal(); }

int GetSecondsUntilDay(DateTime dateTime, int amountOfDays) {
  return GetTimestamp(dateTime.Date() + std::chrono::days(amountOfDays) - dateTime);
}

Task<> WaitForRealSeconds(double seconds) {
  // The end is a reading of the shifted clock, so moving the offset forward by 10 seconds during
  // the wait ends it 10 seconds sooner.
  const double end = TimestampDouble() + seconds;
  co_await WaitUntil([end] { return TimestampDouble() >= end; });
}

std::string FormatTime(double seconds, int maxTypesToShow, bool showLocalizedStrings) {
  // Exactly one day reads "24h" or "24", not one day.
  if (seconds == SecondsInADay) {
    return fmt::format("{}{}", HoursInADay, showLocalizedStrings ? Units().HourLocalized : "");
  }
  if (!std::isfinite(seconds)) throw std::invalid_argument("A countdown must be a finite number");
  // Rounding to milliseconds absorbs floating-point error before the seconds are floored:
  // 2.9999999 shows as 3, while 2.999 still shows as 2.
  const TimeSpan span(std::round(seconds * 1000) / 1000);
  return GetLocalizedTimeWithTypes(span, kStandardTimeType, maxTypesToShow, showLocalizedStrings,
                                   RoundingMode::FLOOR);
}

std::string FormatTime(TimeSpan span, std::string_view formatString) {
  return fmt::format(fmt::runtime(formatString), ComponentOf(span, TimeType::DAY),
                     ComponentOf(span, TimeType::HOUR), ComponentOf(span, TimeType::MIN),
                     ComponentOf(span, TimeType::SEC));
}

std::string GetLocalizedTimeWithTypes(TimeSpan span, std::span<const TimeType> types, int maxTypesToShow,
                                      bool showLocalizedStrings, RoundingMode roundingMode) {
  if (span < TimeSpan::zero()) return "";
  std::string text;
  int shown = 0;
  for (const TimeType& type : types) {
    // Compares addresses, so `type` must stay a reference into the span; a copy would never be
    // recognized as the last.
    const bool isLast = &type == &types.back();
    const int64_t value = ComponentOf(isLast ? GetRoundingCorrection(span, type, roundingMode) : span, type);
    // Leading zero units are dropped. In clock style the seconds always appear: 65 gives "01:05"
    // and 5 gives "05". In localized style zero seconds appear only when nothing came before.
    const bool skipsZero = type == TimeType::SEC ? showLocalizedStrings && shown > 0 : shown == 0 && !isLast;
    if (value == 0 && skipsZero) continue;

    // `shown` is at least 1 here, so a maximum of 0 never matches and only the last type ends the
    // text.
    const bool isFinal = ++shown == maxTypesToShow || isLast;
    text += showLocalizedStrings ? LocalizedUnit(value, type) : ClockUnit(value, type, isFinal);
    if (isFinal) break;
    if (showLocalizedStrings) text += ' ';
  }
  return text;
}

TimeSpan GetRoundingCorrection(TimeSpan span, TimeType timeType, RoundingMode roundingMode) {
  const TimeSpan unit = LengthOf(timeType);
  // 90 seconds are 1.5 minutes, so CEIL gives 120 seconds and FLOOR 60.
  return unit * Round(span / unit, roundingMode);
}

double Round(double value, RoundingMode roundingMode) {
  switch (roundingMode) {
    case RoundingMode::CEIL: return std::ceil(value);
    case RoundingMode::ROUND: return std::nearbyint(value);
    case RoundingMode::FLOOR: return std::floor(value);
  }
  return value;
}

}  // namespace Halvex::Oskerle::Utils::TimeUtils
