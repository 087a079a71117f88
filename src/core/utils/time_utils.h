#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/utils/date_time.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

// The device's clock, timestamps counted from 1970, and the texts of countdowns.
namespace Halvex::Oskerle::Utils::TimeUtils {

enum class TimeType { DAY, HOUR, MIN, SEC };
enum class RoundingMode { CEIL, ROUND, FLOOR };

inline constexpr int SecondsInADay = 86400;
inline constexpr int HoursInADay = 24;
inline constexpr DateTime Epoch{};
inline constexpr std::array kStandardTimeType{TimeType::DAY, TimeType::HOUR, TimeType::MIN, TimeType::SEC};

// What follows each number in the localized style; the app translates them when the language changes.
struct UnitTexts {
  std::string DayLocalized = "d";
  std::string DaysLocalized = "d";
  std::string HourLocalized = "h";
  std::string MinLocalized = "m";
  std::string SecLocalized = "s";
};
UnitTexts& Units();

// Added to the device's UTC clock. The event carries the new offset minus the old.
TimeSpan Offset();
void SetOffset(TimeSpan offset);
Event<TimeSpan>& OffsetChanged();
int64_t SecondsOffset();

DateTime Now();
int64_t Timestamp();
double TimestampDouble();
int64_t TimestampMilliseconds();

// These truncate toward zero and convert no zone.
int64_t GetTimestamp(TimeSpan span);
int64_t GetTimestamp(DateTime dateTime);
double GetTimestampDouble(DateTime dateTime);
int64_t GetTimestampMilliseconds(DateTime dateTime);

// A timestamp as a reading in UTC, and in local time.
DateTime ToUtcDateTime(int64_t seconds);
DateTime ToDateTime(double seconds);

// With 1, the seconds left until the next midnight.
int GetSecondsUntilDay(DateTime dateTime, int amountOfDays);

Task<> WaitForRealSeconds(double seconds);

// A countdown of at most that many units (all, for 0): "1d 5h" when localized, else "01:05".
std::string FormatTime(double seconds, int maxTypesToShow, bool showLocalizedStrings);
// {0} to {3} are the days, hours, minutes and seconds.
std::string FormatTime(TimeSpan span, std::string_view formatString);
// Only the last of the types is rounded.
std::string GetLocalizedTimeWithTypes(TimeSpan span, std::span<const TimeType> types, int maxTypesToShow,
                                      bool showLocalizedStrings, RoundingMode roundingMode);
TimeSpan GetRoundingCorrection(TimeSpan span, TimeType timeType, RoundingMode roundingMode);
// ROUND takes halves to the even neighbour.
double Round(double value, RoundingMode roundingMode);

}  // namespace Halvex::Oskerle::Utils::TimeUtils
